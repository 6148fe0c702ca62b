// A piecewise cubic function of one variable, kept as one flat table:
// [0] = its size 5n - 1, [1] = 3 (the degree), [2] = n, then the n knots,
// then four coefficients c0..c3 for each of the n - 1 segments. A table
// without segments is a constant. Built by the cubic spline builder. The
// table holds doubles: knots very close together give coefficients far
// beyond the range of a float.
#pragma once

#include <cstddef>
#include <vector>

class CubicTable {
 public:
  // The constant 0.
  CubicTable() = default;
  explicit CubicTable(float constant) : constant_(constant) {}

  // The cubic spline through (knots[i], values[i]); knots strictly
  // ascending, as many values as knots. One knot gives a constant, none the
  // constant 0. Slopes come from a tridiagonal system: with three or more
  // knots each end segment is a parabola, with two the spline is the
  // straight line between them.
  static CubicTable Spline(const std::vector<float>& knots,
                           const std::vector<float>& values);

  // The value at t; outside the knots the first or last segment's cubic
  // goes on. The segment found last is remembered, so moving forward along
  // t costs a constant number of comparisons, a jump a binary search.
  float operator()(float t) const;

  size_t GetKnotCount() const { return knots_; }
  size_t GetSegmentCount() const { return knots_ > 0 ? knots_ - 1 : 0; }

 private:
  double Knot(size_t i) const { return table_[3 + i]; }
  const double* Coefficients(size_t segment) const {
    return &table_[knots_ + 4 * segment + 3];
  }
  size_t FindSegment(double t) const;

  std::vector<double> table_;
  size_t knots_ = 0;  // table_[2], kept as a count
  float constant_ = 0.0f;
  mutable size_t segment_ = 0;
};
