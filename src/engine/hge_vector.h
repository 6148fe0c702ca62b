// A 2D vector of floats for particle and motion arithmetic.
#pragma once

#include <cmath>

struct hgeVector {
  float x = 0.0f, y = 0.0f;

  hgeVector() = default;
  hgeVector(float vx, float vy) : x(vx), y(vy) {}

  hgeVector operator+(const hgeVector& v) const { return {x + v.x, y + v.y}; }
  hgeVector operator-(const hgeVector& v) const { return {x - v.x, y - v.y}; }
  hgeVector operator*(float s) const { return {x * s, y * s}; }
  hgeVector& operator+=(const hgeVector& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  hgeVector& operator-=(const hgeVector& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  bool operator==(const hgeVector& v) const { return x == v.x && y == v.y; }
  bool operator!=(const hgeVector& v) const { return !(*this == v); }

  float Length() const { return std::sqrt(x * x + y * y); }
  // Angle of the vector in radians (atan2 of y over x).
  float Angle() const { return std::atan2(y, x); }
};
