// Places rectangles on one atlas page and takes them back, keeping the
// page's free room as the largest free rectangles ("maximal rectangles").
// Each rectangle goes where its bottom edge is highest up, so the rows in
// use grow from the top and the owner need only keep the page as high as
// Bottom(). Once every rectangle is given back the page is empty and its
// owner releases it. Only the bookkeeping: no pixels, no GL.
#pragma once

#include <vector>

namespace platform {

class AtlasPacker {
 public:
  struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };

  AtlasPacker(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A place of w x h, or false when the page has none.
  bool Place(int w, int h, Rect* rect);
  // Gives back a rectangle Place returned; nothing for any other.
  void Remove(const Rect& rect);
  // The first row below every rectangle placed so far.
  int Bottom() const { return bottom_; }
  // Rectangles placed and not given back.
  int Used() const { return static_cast<int>(used_.size()); }
  bool Empty() const { return used_.empty(); }

 private:
  void AddFree(const Rect& rect);
  void DropContained();

  int width_;
  int height_;
  int bottom_ = 0;
  std::vector<Rect> free_;
  std::vector<Rect> used_;
};

}  // namespace platform
