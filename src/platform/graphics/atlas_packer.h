// Places rectangles on one atlas page, which may grow, in shelves (rows of one
// height, filled left to right), and takes them back. A rectangle that is
// given back leaves a free slot that a later one of at most its size
// reuses; shelves are never merged, so a page fills up over time, but
// once every slot is free the page is empty and its owner releases it.
// Only the bookkeeping: no pixels, no GL.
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
  // Where the next new shelf would start.
  int Bottom() const { return bottom_; }
  // Makes the page larger (never smaller); placed rectangles stay put.
  void Grow(int width, int height);
  // A place of at least w x h, or false when the page has none.
  bool Place(int w, int h, Rect* rect);
  // Gives back a rectangle Place returned (the same x and y).
  void Remove(const Rect& rect);
  // Rectangles placed and not given back.
  int Used() const { return used_; }
  bool Empty() const { return used_ == 0; }

 private:
  struct Slot {
    int x = 0;
    int w = 0;
    bool used = false;
  };
  struct Shelf {
    int y = 0;
    int h = 0;
    int end = 0;  // first x after the last slot
    std::vector<Slot> slots;
  };

  int width_;
  int height_;
  int bottom_ = 0;  // first y after the last shelf
  int used_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace platform
