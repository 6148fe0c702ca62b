#include "entities/transforms/path_curve.h"

#include <algorithm>
#include <cmath>

PathCurve::PathCurve(const std::vector<hgeVector>& points, float tolerance)
    : tolerance_(std::max(tolerance, kMinTolerance)) {
  // Chord parameter: the length of the polyline up to each point. A point
  // that does not lengthen it (a repeat) would make two equal knots.
  std::vector<float> s, xs, ys;
  for (const hgeVector& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const float next =
        points_.empty() ? 0.0f : s.back() + (p - points_.back()).Length();
    if (!points_.empty() && !(next > s.back())) continue;
    points_.push_back(p);
    s.push_back(next);
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  if (points_.empty()) return;
  const float total_s = s.back();
  if (points_.size() < 2 || !std::isfinite(total_s)) {
    x_ = CubicTable(points_[0].x);
    y_ = CubicTable(points_[0].y);
    points_.resize(1);
    return;
  }
  x_ = CubicTable::Spline(s, xs);
  y_ = CubicTable::Spline(s, ys);

  // Walk the curve in small steps of the parameter, measuring each step's
  // length. While those lengths stay within the tolerance of each other
  // the parameter grows evenly with the arc length, so one straight piece
  // of the map covers them; a bend starts the next piece.
  double step = std::min(std::max(2.0, total_s / 100.0), 8.0);
  step = std::max(step, total_s / kMaxWalkSteps);
  double h = 0.0, arc = 0.0, step_length = 0.0;
  double start_h = 0.0, start_arc = 0.0;
  double smallest = 0.0, largest = 0.0;
  bool fresh = true;
  hgeVector previous = CurveAt(0.0f);
  while (h < total_s) {
    // The last step ends at the end of the curve, never beyond it: past
    // its last knot a cubic can run off far.
    const bool whole_step = h + step <= total_s;
    const double end = whole_step ? h + step : total_s;
    const hgeVector q = CurveAt(static_cast<float>(end));
    step_length = (q - previous).Length();
    if (fresh) {
      smallest = largest = step_length;
      fresh = false;
    } else if (whole_step) {
      smallest = std::min(smallest, step_length);
      largest = std::max(largest, step_length);
    }
    const double sum = largest + smallest;
    if (sum > 0.0 && (largest - smallest) * 2.0 / sum > tolerance_) {
      CloseSegment(start_h, start_arc, h, arc);
      start_h = h;
      start_arc = arc;
      smallest = largest = step_length;
    }
    h = end;
    arc += step_length;
    previous = q;
  }
  length_ = static_cast<float>(arc);
  CloseSegment(start_h, start_arc, total_s, length_);
}

void PathCurve::CloseSegment(double start_s, double start_arc, double end_s,
                             double end_arc) {
  // A piece without length (the curve stood still) keeps its start.
  const double slope =
      end_arc > start_arc ? (end_s - start_s) / (end_arc - start_arc) : 0.0;
  segments_.push_back({static_cast<float>(start_arc), static_cast<float>(slope),
                       static_cast<float>(start_s - start_arc * slope)});
}

size_t PathCurve::FindSegment(float arc) const {
  const size_t count = segments_.size();
  size_t s = segment_ < count ? segment_ : 0;
  auto start = [this](size_t i) { return segments_[i].start; };
  if (arc < start(s)) {
    if (s == 0) return 0;
    if (arc >= start(s - 1)) return s - 1;
  } else if (s + 1 >= count || arc < start(s + 1)) {
    return s;
  } else if (s + 2 >= count || arc < start(s + 2)) {
    return s + 1;
  }
  const auto later = std::upper_bound(
      segments_.begin(), segments_.end(), arc,
      [](float a, const Segment& segment) { return a < segment.start; });
  return later == segments_.begin()
             ? 0
             : static_cast<size_t>(later - segments_.begin()) - 1;
}

hgeVector PathCurve::PointAt(float u) const {
  if (!(u >= 0.0f)) u = 0.0f;  // also NaN
  if (u > 1.0f) u = 1.0f;
  if (segments_.empty()) return CurveAt(0.0f);
  const float arc = u * length_;
  segment_ = FindSegment(arc);
  const Segment& segment = segments_[segment_];
  return CurveAt(segment.intercept + arc * segment.slope);
}
