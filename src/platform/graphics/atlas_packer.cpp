/*
 * Hands out rectangles inside a width by height area and takes them back, keeping the unused room
 * as a list of free rectangles that may overlap one another. Place takes the free rectangle
 * highest up, then leftmost, that fits, puts the new rectangle at its corner, splits each free
 * rectangle it overlaps into up to four remainders and drops any free rectangle inside another.
 * Remove forgets a placed rectangle; the last one removed resets the free list to the whole area,
 * otherwise AddFree merges the room with aligned free neighbours. used_ lists what is placed and
 * bottom_ the lowest edge reached so far.
 */
#include "graphics/atlas_packer.h"

#include <algorithm>

namespace platform {
namespace {

// Strict comparisons make touching edges not overlap: {0,0,4,4} and {4,0,2,2} share only a border.
bool Overlap(const AtlasPacker::Rect& a, const AtlasPacker::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

bool Contains(const AtlasPacker::Rect& outer, const AtlasPacker::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

AtlasPacker::AtlasPacker(int width, int height)
    : width_(width), height_(height) {
  // A zero or negative size leaves no free room, so every Place fails.
  if (width_ > 0 && height_ > 0) free_.push_back({0, 0, width_, height_});
}

bool AtlasPacker::Place(int w, int h, Rect* rect) {
  if (w <= 0 || h <= 0) return false;
  const Rect* best = nullptr;
  for (const Rect& f : free_) {
    if (f.w < w || f.h < h) continue;
    // Picks the smallest y and, on equal y, the smallest x; h is added to both sides and does not
    // change the outcome.
    if (!best || f.y + h < best->y + h || (f.y == best->y && f.x < best->x))
      best = &f;
  }
  if (!best) return false;
  // Copied now because best points into free_, which the loop below changes.
  const Rect placed{best->x, best->y, w, h};
  // Every free rectangle the new one cuts gives way to what is left of it
  // on each side.
  std::vector<Rect> cut;
  for (size_t i = 0; i < free_.size();) {
    const Rect f = free_[i];
    if (!Overlap(f, placed)) {
      ++i;
      continue;
    }
    // Swap-and-pop removal; i stays put so the moved rectangle is checked too.
    free_[i] = free_.back();
    free_.pop_back();
    // Free {0,0,10,10} cut by placed {0,0,4,3} leaves the right part {4,0,6,10} and the part below
    // {0,3,10,7}; the pieces overlap each other on purpose.
    if (placed.x > f.x) cut.push_back({f.x, f.y, placed.x - f.x, f.h});
    if (placed.x + placed.w < f.x + f.w)
      cut.push_back(
          {placed.x + placed.w, f.y, f.x + f.w - placed.x - placed.w, f.h});
    if (placed.y > f.y) cut.push_back({f.x, f.y, f.w, placed.y - f.y});
    if (placed.y + placed.h < f.y + f.h)
      cut.push_back(
          {f.x, placed.y + placed.h, f.w, f.y + f.h - placed.y - placed.h});
  }
  // The pieces are added after the loop, so they are never cut again in this pass.
  free_.insert(free_.end(), cut.begin(), cut.end());
  DropContained();
  used_.push_back(placed);
  bottom_ = std::max(bottom_, placed.y + placed.h);
  *rect = placed;
  return true;
}

void AtlasPacker::Remove(const Rect& rect) {
  auto it = std::find_if(used_.begin(), used_.end(), [&](const Rect& r) {
    return r.x == rect.x && r.y == rect.y && r.w == rect.w && r.h == rect.h;
  });
  // Only an exact match of position and size is removed; anything else is ignored.
  if (it == used_.end()) return;
  used_.erase(it);
  if (used_.empty()) {
    free_.assign(1, {0, 0, width_, height_});
    return;
  }
  AddFree(rect);
}

void AtlasPacker::AddFree(const Rect& rect) {
  // The freed room joins free neighbours of the same height or width, so
  // that it can take a larger rectangle again; the rest stays as it is.
  Rect joined = rect;
  bool grew = true;
  while (grew) {
    grew = false;
    // After each growth the scan starts over, since the larger rectangle may now line up with
    // other free rectangles.
    for (const Rect& f : free_) {
      if (f.y == joined.y && f.h == joined.h &&
          (f.x + f.w == joined.x || joined.x + joined.w == f.x)) {
        joined = {std::min(f.x, joined.x), f.y, f.w + joined.w, f.h};
        grew = true;
      } else if (f.x == joined.x && f.w == joined.w &&
                 (f.y + f.h == joined.y || joined.y + joined.h == f.y)) {
        joined = {f.x, std::min(f.y, joined.y), f.w, f.h + joined.h};
        grew = true;
      }
      if (grew) break;
    }
  }
  // Neighbours that were merged stay in free_ until DropContained removes them as contained in the
  // joined rectangle.
  free_.push_back(joined);
  DropContained();
}

void AtlasPacker::DropContained() {
  for (size_t i = 0; i < free_.size(); ++i)
    for (size_t j = 0; j < free_.size(); ++j) {
      // Two equal rectangles contain each other; once one is erased the other has no twin left, so
      // exactly one remains.
      if (i == j || !Contains(free_[j], free_[i])) continue;
      free_.erase(free_.begin() + i);
      --i;
      break;
    }
}

}  // namespace platform
