// The smooth path of curved motions: the cubic spline tables, the arc
// length of the curve and its constant-speed parameter.
#include "entities/transforms/path_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "entities/transforms/cubic_table.h"

namespace {

float Distance(const hgeVector& a, const hgeVector& b) {
  return (a - b).Length();
}

TEST(CubicTableTest, SplineThroughAParabolaIsThatParabola) {
  // The end segments are parabolas, so t² on even knots comes back exactly,
  // also beyond the knots, whatever order the table is read in.
  const CubicTable table = CubicTable::Spline({0, 1, 2, 3}, {0, 1, 4, 9});
  EXPECT_EQ(table.GetKnotCount(), 4u);
  EXPECT_EQ(table.GetSegmentCount(), 3u);
  for (float t : {0.5f, 2.5f, 1.0f, 1.5f, -1.0f, 3.5f, 0.0f, 2.9f, 0.1f})
    EXPECT_NEAR(table(t), t * t, 1e-4) << t;
}

TEST(CubicTableTest, KnotCountsAndUnevenKnots) {
  // Two knots: the straight line, even outside.
  const CubicTable line = CubicTable::Spline({2, 6}, {10, 30});
  for (float t : {2.0f, 3.0f, 6.0f, 8.0f}) EXPECT_NEAR(line(t), 5 * t, 1e-4);
  // One knot: a constant; none: zero.
  EXPECT_EQ(CubicTable::Spline({4}, {7})(100), 7);
  EXPECT_EQ(CubicTable::Spline({}, {})(1), 0);
  // Uneven knots: the spline passes through every value, and is smooth
  // (equal slopes from both sides) at the inner knots.
  const std::vector<float> knots = {0, 0.5f, 3, 3.2f, 10};
  const std::vector<float> values = {5, -2, 8, 8, 1};
  const CubicTable spline = CubicTable::Spline(knots, values);
  for (size_t i = 0; i < knots.size(); ++i)
    EXPECT_NEAR(spline(knots[i]), values[i], 1e-4) << i;
  for (size_t i = 1; i + 1 < knots.size(); ++i) {
    const float e = 1e-3f;
    const float left = (spline(knots[i]) - spline(knots[i] - e)) / e;
    const float right = (spline(knots[i] + e) - spline(knots[i])) / e;
    EXPECT_NEAR(left, right, 0.05f * std::max(1.0f, std::fabs(left))) << i;
  }
}

TEST(PathCurveTest, TwoPointsMakeTheStraightSegment) {
  const PathCurve curve({{0, 0}, {300, 400}});
  EXPECT_NEAR(curve.GetLength(), 500, 0.01);
  EXPECT_EQ(curve.GetSegmentCount(), 1u);
  for (float u : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    const hgeVector p = curve.PointAt(u);
    EXPECT_NEAR(p.x, 300 * u, 0.01) << u;
    EXPECT_NEAR(p.y, 400 * u, 0.01) << u;
  }
  // Out of range and not-a-number stay on the path.
  EXPECT_NEAR(curve.PointAt(2.0f).x, 300, 0.01);
  EXPECT_NEAR(curve.PointAt(-1.0f).x, 0, 0.01);
  EXPECT_NEAR(curve.PointAt(std::nanf("")).x, 0, 0.01);
}

TEST(PathCurveTest, RepeatsCountOnceAndFewPointsStandStill) {
  const PathCurve with_repeats({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {20, 0}});
  EXPECT_EQ(with_repeats.GetPoints().size(), 3u);
  EXPECT_NEAR(with_repeats.GetLength(), 20, 0.01);

  struct Case {
    std::vector<hgeVector> points;
    hgeVector stays_at;
  } cases[] = {
      {{}, {0, 0}},
      {{{5, 6}}, {5, 6}},
      {{{5, 6}, {5, 6}, {5, 6}}, {5, 6}},
      {{{std::nanf(""), 1}, {7, 8}}, {7, 8}},
  };
  for (const Case& c : cases) {
    const PathCurve curve(c.points);
    EXPECT_EQ(curve.GetLength(), 0);
    EXPECT_EQ(curve.PointAt(0), c.stays_at);
    EXPECT_EQ(curve.PointAt(1), c.stays_at);
  }
}

// Points every 15 degrees on a half circle of radius 200 about (300, 300).
std::vector<hgeVector> HalfCircle() {
  std::vector<hgeVector> points;
  for (int degrees = 0; degrees <= 180; degrees += 15) {
    const double a = degrees * M_PI / 180;
    points.emplace_back(static_cast<float>(300 + 200 * std::cos(a)),
                        static_cast<float>(300 - 200 * std::sin(a)));
  }
  return points;
}

// Lengths of `steps` equal steps of u along the curve.
std::vector<float> StepLengths(const PathCurve& curve, int steps) {
  std::vector<float> lengths;
  hgeVector previous = curve.PointAt(0);
  for (int i = 1; i <= steps; ++i) {
    const hgeVector p = curve.PointAt(static_cast<float>(i) / steps);
    lengths.push_back(Distance(p, previous));
    previous = p;
  }
  return lengths;
}

TEST(PathCurveTest, CurveThroughAHalfCircleHasItsLengthAndEvenSpeed) {
  const std::vector<hgeVector> points = HalfCircle();
  const PathCurve curve(points);
  EXPECT_NEAR(curve.GetLength(), M_PI * 200, 0.005 * M_PI * 200);
  // The path passes through every control point: some point of 400 even
  // steps lies within half a step of each.
  const int steps = 400;
  const float mean = curve.GetLength() / steps;
  for (size_t k = 0; k < points.size(); ++k) {
    float nearest = 1e9f;
    for (int i = 0; i <= steps; ++i)
      nearest = std::min(
          nearest,
          Distance(curve.PointAt(static_cast<float>(i) / steps), points[k]));
    EXPECT_LT(nearest, 0.55f * mean) << "control point " << k;
  }
  EXPECT_LT(Distance(curve.PointAt(1), points.back()), 0.01f);
}

TEST(PathCurveTest, EqualStepsOfUCoverEqualLengthsOnBentPaths) {
  // The spline's own speed varies along these; the arc-length map evens it
  // out within its tolerance.
  const std::vector<hgeVector> paths[] = {
      HalfCircle(),
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
      {{0, 0}, {10, 0}, {400, 300}, {420, 300}, {20, 600}},
  };
  for (const auto& points : paths) {
    const PathCurve curve(points);
    const int steps = 300;
    const float mean = curve.GetLength() / steps;
    for (float length : StepLengths(curve, steps))
      ASSERT_NEAR(length, mean, 0.06f * mean) << points.size();
  }
  EXPECT_GT(PathCurve(paths[2]).GetSegmentCount(), 1u);

  // A path too long for steps of 8 px walks in longer steps: each bend still
  // gets its pieces, and the speed stays even within what floats hold at a
  // million pixels.
  std::vector<hgeVector> zigzag;
  for (int i = 0; i < 5000; ++i)
    zigzag.emplace_back(i * 200.0f, (i % 2) ? 100.0f : 0.0f);
  const PathCurve long_curve(zigzag);
  ASSERT_GT(long_curve.GetLength(), 8 * PathCurve::kMaxWalkSteps);
  EXPECT_GT(long_curve.GetSegmentCount(), zigzag.size());
  const int steps = 200000;
  const float mean = long_curve.GetLength() / steps;
  for (float length : StepLengths(long_curve, steps))
    ASSERT_NEAR(length, mean, 0.1f * mean);
}

TEST(PathCurveTest, LookupIsTheSameForwardBackwardAndByJumps) {
  const PathCurve curve(HalfCircle());
  std::vector<float> us;
  for (int i = 0; i <= 100; ++i) us.push_back(i / 100.0f);
  std::vector<hgeVector> forward;
  for (float u : us) forward.push_back(curve.PointAt(u));
  std::vector<size_t> order(us.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (size_t i : order) EXPECT_EQ(curve.PointAt(us[i]), forward[i]) << i;
  for (size_t i = us.size(); i-- > 0;)
    EXPECT_EQ(curve.PointAt(us[i]), forward[i]) << i;
}

TEST(PathCurveTest, NearlyEqualPointsKeepTheCurveFiniteAndItsLengthSound) {
  // Knots a hair apart make huge spline coefficients; the curve must still
  // be finite, end at the last point and be about as long as its path (a
  // kink at such a point makes the spline bulge a little).
  const std::vector<hgeVector> paths[] = {
      {{0, 0}, {1e-30f, 0}, {30, 40}},
      {{5, 5}, {5, 5.000001f}, {50, 5}},
      {{0, 0}, {100, 0}, {100, 1e-20f}},
  };
  const float lengths[] = {50, 45, 100};
  for (size_t i = 0; i < 3; ++i) {
    const PathCurve curve(paths[i]);
    EXPECT_GE(curve.GetLength(), 0.99f * lengths[i]) << i;
    EXPECT_LE(curve.GetLength(), 1.5f * lengths[i]) << i;
    for (float u = 0; u <= 1.0f; u += 0.0625f) {
      const hgeVector p = curve.PointAt(u);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
    }
    EXPECT_LT(Distance(curve.PointAt(1), paths[i].back()), 0.01f) << i;
  }
}

TEST(PathCurveTest, AnyPathEndsWithFinitePointsAndBoundedWork) {
  // Random paths, from tiny wiggles to screen-sized zigzags and far-flung
  // points: the walk stays bounded and every point is a finite number.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float scales[] = {1e-3f, 1.0f, 1000.0f, 1e7f, 1e30f};
  for (int path = 0; path < 100; ++path) {
    const float scale = scales[path % 5];
    std::vector<hgeVector> points(2 + path % 9);
    for (hgeVector& p : points)
      p = {unit(random) * scale, unit(random) * scale};
    const PathCurve curve(points);
    ASSERT_TRUE(std::isfinite(curve.GetLength())) << path;
    EXPECT_LE(curve.GetSegmentCount(), PathCurve::kMaxWalkSteps + 1);
    for (float u = 0; u <= 1.0f; u += 0.125f) {
      const hgeVector p = curve.PointAt(u);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << path;
    }
  }
}

}  // namespace
