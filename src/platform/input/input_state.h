// The input of one frame: held keys and buttons, what was pressed and
// released this frame, the mouse, typed characters and this frame's event
// records. Real SDL events and scripted input both arrive through the same
// operations, in logical coordinates and virtual-key codes.
#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "platform/hge.h"

namespace platform {

class InputState {
 public:
  // Starts a frame: forgets the previous frame's presses, releases, wheel,
  // last key, last character and events (held keys stay held).
  void BeginFrame();

  // A keyboard key went down (repeat: held down by auto-repeat) or up.
  // Backspace, Tab, Enter and Escape presses also type their control
  // character, as a text field expects.
  void Key(int key, bool down, bool repeat = false);
  // HGEK_LBUTTON, HGEK_RBUTTON or HGEK_MBUTTON at the current position.
  void MouseButton(int key, bool down);
  void MouseMove(float x, float y);
  // Moves the mouse without an event (the program placed it).
  void SetMousePos(float x, float y) {
    mouse_x_ = x;
    mouse_y_ = y;
  }
  void Wheel(int notches);
  // A typed character (UTF-32).
  void Char(int code);
  void SetMouseOver(bool over) { mouse_over_ = over; }
  // Caps, num and scroll lock flags (HGEINP_*) the platform reports.
  void SetLockFlags(int flags) { lock_flags_ = flags; }
  void SetButtonsOff(bool off) { buttons_off_ = off; }
  void SetRightButtonOff(bool off) { right_button_off_ = off; }
  bool ButtonsOff() const { return buttons_off_; }
  bool RightButtonOff() const { return right_button_off_; }
  // Lets go of every held key and button without events (focus lost).
  void ReleaseAll();

  bool KeyDown(int key) const { return Valid(key) && pressed_[key]; }
  bool KeyUp(int key) const { return Valid(key) && released_[key]; }
  bool KeyState(int key) const { return Valid(key) && held_[key]; }
  int LastKey() const { return last_key_; }
  int LastChar() const { return last_char_; }
  int WheelNotches() const { return wheel_; }
  float MouseX() const { return mouse_x_; }
  float MouseY() const { return mouse_y_; }
  bool MouseOver() const { return mouse_over_; }

  // Takes the oldest unread event of this frame; false when none is left.
  bool PopEvent(hgeInputEvent* event);
  // This frame's events as a linked list, nullptr when there were none.
  const hgeInputEventList* FrameEvents();

 private:
  static bool Valid(int key) { return key > 0 && key < 256; }
  int Flags() const;
  void Add(int type, int key, int chr, int wheel, int extra_flags = 0);

  std::bitset<256> held_, pressed_, released_;
  int last_key_ = 0;
  int last_char_ = 0;
  int wheel_ = 0;
  float mouse_x_ = 0.0f;
  float mouse_y_ = 0.0f;
  bool mouse_over_ = false;
  int lock_flags_ = 0;
  bool buttons_off_ = false;
  bool right_button_off_ = false;
  std::vector<hgeInputEventList> events_;
  std::size_t next_unread_ = 0;
  bool links_stale_ = false;
};

}  // namespace platform
