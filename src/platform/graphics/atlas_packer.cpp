#include "graphics/atlas_packer.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace platform {

AtlasPacker::AtlasPacker(int width, int height)
    : width_(width), height_(height) {}

void AtlasPacker::Grow(int width, int height) {
  // Shelves run from the left and stack from the top: more width is more
  // room on every shelf, more height room for new shelves.
  width_ = std::max(width_, width);
  height_ = std::max(height_, height);
}

bool AtlasPacker::Place(int w, int h, Rect* rect) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  // A shelf much taller than the rectangle would waste its height; half as
  // tall again is the most it may be.
  auto fits_height = [&](int shelf_h) {
    return shelf_h >= h && shelf_h - h <= h / 2 + 2;
  };
  // A free slot first, the one that wastes least; then room at the end of
  // the lowest fitting shelf; then a new shelf.
  Shelf* best_shelf = nullptr;
  Slot* best_slot = nullptr;
  long best_waste = LONG_MAX;
  for (Shelf& shelf : shelves_) {
    if (!fits_height(shelf.h)) continue;
    for (Slot& slot : shelf.slots) {
      if (slot.used || slot.w < w) continue;
      const long waste =
          static_cast<long>(slot.w) * shelf.h - static_cast<long>(w) * h;
      if (waste < best_waste) {
        best_waste = waste;
        best_shelf = &shelf;
        best_slot = &slot;
      }
    }
  }
  if (best_slot) {
    const Slot taken{best_slot->x, w, true};
    const Slot rest{best_slot->x + w, best_slot->w - w, false};
    *best_slot = taken;
    // What the rectangle leaves of the slot stays free for another.
    if (rest.w > 0)
      best_shelf->slots.insert(best_shelf->slots.begin() +
                                   (best_slot - best_shelf->slots.data()) + 1,
                               rest);
    ++used_;
    *rect = {taken.x, best_shelf->y, w, h};
    return true;
  }
  Shelf* target = nullptr;
  for (Shelf& shelf : shelves_)
    if (fits_height(shelf.h) && width_ - shelf.end >= w &&
        (!target || shelf.h < target->h))
      target = &shelf;
  if (!target) {
    if (height_ - bottom_ < h) return false;
    Shelf shelf;
    shelf.y = bottom_;
    shelf.h = h;
    bottom_ += h;
    shelves_.push_back(shelf);
    target = &shelves_.back();
  }
  Slot slot;
  slot.x = target->end;
  slot.w = w;
  slot.used = true;
  target->end += w;
  target->slots.push_back(slot);
  ++used_;
  *rect = {slot.x, target->y, w, h};
  return true;
}

void AtlasPacker::Remove(const Rect& rect) {
  for (Shelf& shelf : shelves_) {
    if (shelf.y != rect.y) continue;
    std::vector<Slot>& slots = shelf.slots;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].x != rect.x || !slots[i].used) continue;
      slots[i].used = false;
      --used_;
      // Free neighbours become one slot; free room at the shelf's end
      // goes back to the shelf.
      if (i + 1 < slots.size() && !slots[i + 1].used) {
        slots[i].w += slots[i + 1].w;
        slots.erase(slots.begin() + i + 1);
      }
      if (i > 0 && !slots[i - 1].used) {
        slots[i - 1].w += slots[i].w;
        slots.erase(slots.begin() + i);
        --i;
      }
      if (i + 1 == slots.size()) {
        shelf.end = slots[i].x;
        slots.pop_back();
      }
      // Empty shelves at the bottom give their height back.
      while (!shelves_.empty() && shelves_.back().slots.empty()) {
        bottom_ = shelves_.back().y;
        shelves_.pop_back();
      }
      return;
    }
  }
}

}  // namespace platform
