/*
 * Keeps one frame of input. Each Key, MouseButton, MouseMove, Wheel and Char call updates the
 * held, pressed and released bit sets or the mouse and wheel fields, then appends an event record
 * stamped with the current modifier flags and mouse position. BeginFrame must run before a frame's
 * input arrives, since it clears everything except held keys, the mouse position and the settings.
 * Readers take the records either one at a time through PopEvent or all at once through
 * FrameEvents.
 */
#include "input/input_state.h"

#include <algorithm>
#include <climits>

namespace platform {

void InputState::BeginFrame() {
  pressed_.reset();
  released_.reset();
  last_key_ = 0;
  last_char_ = 0;
  wheel_ = 0;
  events_.clear();
  // The read position must go back to 0 along with the cleared vector, or PopEvent would compare
  // against an index from the previous frame.
  next_unread_ = 0;
  links_stale_ = false;
}

// Lock flags come from the platform, while Shift, Ctrl and Alt are read from held keys. Key marks
// a key held before calling Add, so a Shift key-down already carries HGEINP_SHIFT and its key-up
// no longer does.
int InputState::Flags() const {
  int flags = lock_flags_;
  if (held_[HGEK_SHIFT]) flags |= HGEINP_SHIFT;
  if (held_[HGEK_CTRL]) flags |= HGEINP_CTRL;
  if (held_[HGEK_ALT]) flags |= HGEINP_ALT;
  return flags;
}

void InputState::Add(int type, int key, int chr, int wheel, int extra_flags) {
  hgeInputEventList item{};
  item.event.type = type;
  item.event.key = key;
  item.event.flags = Flags() | extra_flags;
  item.event.chr = chr;
  item.event.wheel = wheel;
  item.event.x = mouse_x_;
  item.event.y = mouse_y_;
  events_.push_back(item);
  // push_back may reallocate the vector and move its records, so the next pointers are rebuilt on
  // the next FrameEvents call instead of here.
  links_stale_ = true;
}

void InputState::Key(int key, bool down, bool repeat) {
  if (!Valid(key)) return;
  if (down) {
    // An auto-repeat keeps the key held and records an event, but KeyDown does not count it as a
    // new press.
    if (!repeat) pressed_[key] = true;
    held_[key] = true;
    last_key_ = key;
    Add(INPUT_KEYDOWN, key, 0, 0, repeat ? HGEINP_REPEAT : 0);
    if (key == HGEK_BACKSPACE || key == HGEK_TAB || key == HGEK_ENTER ||
        key == HGEK_ESCAPE) {
      Char(key);
    }
  } else {
    if (!held_[key]) return;  // its press was not seen (focus, buttons off)
    held_[key] = false;
    released_[key] = true;
    Add(INPUT_KEYUP, key, 0, 0);
  }
}

void InputState::MouseButton(int key, bool down) {
  // A disabled button changes neither held nor pressed, so if it is released after being enabled
  // again, the held check below drops that release too.
  if (buttons_off_ || (right_button_off_ && key == HGEK_RBUTTON)) return;
  if (down) {
    pressed_[key] = true;
    held_[key] = true;
    Add(INPUT_MBUTTONDOWN, key, 0, 0);
  } else {
    if (!held_[key]) return;
    held_[key] = false;
    released_[key] = true;
    Add(INPUT_MBUTTONUP, key, 0, 0);
  }
}

void InputState::MouseMove(float x, float y) {
  mouse_x_ = x;
  mouse_y_ = y;
  mouse_over_ = true;
  Add(INPUT_MOUSEMOVE, 0, 0, 0);
}

void InputState::Wheel(int notches) {
  if (notches == 0) return;
  // Summed without overflow however long the wheel turns one way.
  wheel_ = static_cast<int>(std::clamp<long long>(
      static_cast<long long>(wheel_) + notches, INT_MIN, INT_MAX));
  Add(INPUT_MOUSEWHEEL, 0, 0, notches);
}

void InputState::Char(int code) {
  if (code <= 0) return;
  last_char_ = code;
  // The typed character is the record's value as well as its chr.
  Add(INPUT_CHAR, code, code, 0);
}

// Pressed and released bits stay set, so KeyDown and KeyUp answers for this frame are unchanged.
void InputState::ReleaseAll() { held_.reset(); }

bool InputState::PopEvent(hgeInputEvent* event) {
  if (next_unread_ >= events_.size()) return false;
  if (event) *event = events_[next_unread_].event;
  ++next_unread_;
  return true;
}

const hgeInputEventList* InputState::FrameEvents() {
  if (events_.empty()) return nullptr;
  if (links_stale_) {
    // Links each record to the following one; for three records that is 0 to 1 to 2, and the last
    // gets nullptr.
    for (std::size_t i = 0; i < events_.size(); ++i)
      events_[i].next = i + 1 < events_.size() ? &events_[i + 1] : nullptr;
    links_stale_ = false;
  }
  return events_.data();
}

}  // namespace platform
