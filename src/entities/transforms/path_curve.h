// The smooth path of a curved motion: a cubic spline through the control
// points, parameterised by chord length, with a map from arc length back to
// that parameter so the path can be travelled at constant speed.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/transforms/cubic_table.h"

class PathCurve {
 public:
  // Two neighbouring arc-length steps may differ by this fraction before
  // the map starts a new straight piece.
  static constexpr float kDefaultTolerance = 0.05f;
  static constexpr float kMinTolerance = 0.001f;
  // The arc-length walk takes at most this many steps, however long the
  // path (a step is otherwise 2 to 8 pixels).
  static constexpr double kMaxWalkSteps = 100000.0;

  // A path that stays at (0, 0).
  PathCurve() = default;
  // Repeated points count once; points that are not finite numbers are
  // left out. Fewer than two distinct points make a path that stays at the
  // first one, of length 0.
  explicit PathCurve(const std::vector<hgeVector>& points,
                     float tolerance = kDefaultTolerance);

  // The arc length from the first point to the last.
  float GetLength() const { return length_; }
  // The point at fraction u (clamped to 0..1) of the arc length. The piece
  // found last is remembered: moving forward costs a constant number of
  // comparisons, a jump a binary search over the pieces.
  hgeVector PointAt(float u) const;
  // The distinct control points the spline passes through.
  const std::vector<hgeVector>& GetPoints() const { return points_; }
  // Straight pieces of the arc-length map.
  size_t GetSegmentCount() const { return segments_.size(); }

 private:
  // One straight piece of the arc-length map: from arc length `start` on,
  // the chord parameter is intercept + arc length × slope.
  struct Segment {
    float start;
    float slope;
    float intercept;
  };

  hgeVector CurveAt(float s) const { return {x_(s), y_(s)}; }
  void CloseSegment(double start_s, double start_arc, double end_s,
                    double end_arc);
  size_t FindSegment(float arc) const;

  std::vector<hgeVector> points_;
  float tolerance_ = kDefaultTolerance;
  CubicTable x_, y_;
  std::vector<Segment> segments_;
  float length_ = 0.0f;
  mutable size_t segment_ = 0;
};
