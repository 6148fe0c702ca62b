// An axis-aligned rectangle (x1, y1)-(x2, y2) that starts "clean" (empty)
// and grows to contain the points given to Encapsulate.
#pragma once

class hgeRect {
 public:
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;

  hgeRect() = default;
  hgeRect(float left, float top, float right, float bottom)
      : x1(left), y1(top), x2(right), y2(bottom), clean_(false) {}

  void Clear() { clean_ = true; }
  bool IsClean() const { return clean_; }
  void Set(float left, float top, float right, float bottom) {
    x1 = left;
    y1 = top;
    x2 = right;
    y2 = bottom;
    clean_ = false;
  }
  void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }
  // Widens the rectangle to contain (x, y); a clean one becomes that point.
  void Encapsulate(float x, float y) {
    if (clean_) {
      Set(x, y, x, y);
      return;
    }
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
  }
  bool TestPoint(float x, float y) const {
    return !clean_ && x >= x1 && x < x2 && y >= y1 && y < y2;
  }
  bool Intersect(const hgeRect& other) const {
    return !clean_ && !other.clean_ && x1 < other.x2 && other.x1 < x2 &&
           y1 < other.y2 && other.y1 < y2;
  }

 private:
  bool clean_ = true;
};
