/*
 * Builds the spline table by solving for the knot slopes, turns each segment's Hermite data into
 * power coefficients, and evaluates by finding the segment near the one used last.
 */
#include "entities/transforms/cubic_table.h"

#include <algorithm>

CubicTable CubicTable::Spline(const std::vector<float>& knots,
                              const std::vector<float>& values) {
  // Knots or values beyond the shorter list are ignored.
  const size_t n = std::min(knots.size(), values.size());
  if (n == 0) return CubicTable();
  if (n == 1) return CubicTable(values[0]);

  // Slopes m of the Hermite cubics, by the Thomas algorithm on rows
  // a[i]·m[i-1] + b[i]·m[i] + c[i]·m[i+1] = r[i]. The pivots stay positive:
  // every interior row outweighs its neighbours.
  const auto& t = knots;
  const auto& y = values;
  std::vector<double> a(n), b(n), c(n), r(n);
  // With two knots, the rows 2m0 + m1 = 3s and m0 + 2m1 = 3s give m0 = m1 = s, the slope of the
  // straight line.
  if (n == 2) {
    const double slope3 = 3.0 * (y[1] - y[0]) / (t[1] - t[0]);
    b[0] = 2.0, c[0] = 1.0, r[0] = slope3;
    a[1] = 1.0, b[1] = 2.0, r[1] = slope3;
  } else {
    // m0 + m1 = 2·(y1 − y0)/h is exactly the condition for the segment's c3 to be zero, which
    // makes the end segment a parabola.
    b[0] = 1.0, c[0] = 1.0, r[0] = 2.0 * (y[1] - y[0]) / (t[1] - t[0]);
    // Each interior row makes the second derivatives of the two segments that meet at knot i
    // equal.
    for (size_t i = 1; i + 1 < n; ++i) {
      const double h_before = t[i] - t[i - 1];
      const double h_after = t[i + 1] - t[i];
      a[i] = h_after;
      b[i] = 2.0 * (t[i + 1] - t[i - 1]);
      c[i] = h_before;
      r[i] = 3.0 * (h_after * (y[i] - y[i - 1]) / h_before +
                    h_before * (y[i + 1] - y[i]) / h_after);
    }
    a[n - 1] = 1.0, b[n - 1] = 1.0;
    r[n - 1] = 2.0 * (y[n - 1] - y[n - 2]) / (t[n - 1] - t[n - 2]);
  }
  // Forward elimination removes each row's sub-diagonal term; back substitution then gives the
  // slopes from the last one down.
  for (size_t i = 1; i < n; ++i) {
    const double w = a[i] / b[i - 1];
    b[i] -= w * c[i - 1];
    r[i] -= w * r[i - 1];
  }
  std::vector<double> m(n);
  m[n - 1] = r[n - 1] / b[n - 1];
  for (size_t i = n - 1; i-- > 0;) m[i] = (r[i] - c[i] * m[i + 1]) / b[i];

  CubicTable table;
  // 5n − 1 cells are 3 header cells, n knots and 4(n − 1) coefficients; for example, n = 3 gives
  // 14.
  table.table_.resize(5 * n - 1);
  table.table_[0] = static_cast<double>(5 * n - 1);
  table.table_[1] = 3.0;
  table.table_[2] = static_cast<double>(n);
  table.knots_ = n;
  std::copy(t.begin(), t.begin() + n, table.table_.begin() + 3);
  // The coefficients are in powers of dx = t − t_i; c0 and c1 are the value and slope at the
  // segment's left knot.
  for (size_t i = 0; i + 1 < n; ++i) {
    const double h = t[i + 1] - t[i];
    double* c_i = &table.table_[n + 4 * i + 3];
    c_i[0] = y[i];
    c_i[1] = m[i];
    c_i[2] =
        (3.0 * (y[i + 1] - y[i]) - 2.0 * h * m[i] - h * m[i + 1]) / (h * h);
    c_i[3] = (h * m[i] + h * m[i + 1] + 2.0 * (y[i] - y[i + 1])) / (h * h * h);
  }
  return table;
}

// Checks the remembered segment, the one before it and the next two before falling back to a
// search; a remembered index past the end restarts at 0.
size_t CubicTable::FindSegment(double t) const {
  const size_t segments = GetSegmentCount();
  size_t s = segment_ < segments ? segment_ : 0;
  if (t < Knot(s)) {
    if (s == 0) return 0;
    if (t >= Knot(s - 1)) return s - 1;
  } else if (s + 1 >= segments || t < Knot(s + 1)) {
    return s;
  } else if (s + 2 >= segments || t < Knot(s + 2)) {
    return s + 1;
  }
  // A jump: the last segment that starts at or before t.
  const double* starts = &table_[3];
  const size_t later = static_cast<size_t>(
      std::upper_bound(starts, starts + segments, t) - starts);
  // A t before the first knot gives segment 0; a t at or past the last knot gives the last
  // segment.
  return later == 0 ? 0 : later - 1;
}

// Evaluates by Horner's rule and stores the segment it found, so the next call starts from there.
float CubicTable::operator()(float t) const {
  if (GetSegmentCount() == 0) return constant_;
  segment_ = FindSegment(t);
  const double* c = Coefficients(segment_);
  const double dx = t - Knot(segment_);
  return static_cast<float>(((c[3] * dx + c[2]) * dx + c[1]) * dx + c[0]);
}
