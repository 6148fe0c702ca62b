// Input that a test sets frame by frame, for the GUI list and the controls:
// an engine whose mouse, buttons, wheel and keyboard the test drives and
// that keeps the log lines written to it, made the process engine while it
// lives.
#pragma once

#include <gtest/gtest.h>

#include <bitset>
#include <vector>

#include "app/globals.h"
#include "support/logging_hge.h"

class ScriptedInputHge : public LoggingHge {
 public:
  ScriptedInputHge() : previous_(g_hge) { g_hge = this; }
  ~ScriptedInputHge() override { g_hge = previous_; }

  // Starts a frame: forgets the last frame's presses, releases, wheel and
  // keyboard events; held buttons and keys stay held.
  void NextFrame() {
    pressed_.reset();
    released_.reset();
    wheel_ = 0;
    last_key_ = last_char_ = 0;
    events_.clear();
  }
  void MoveTo(float x, float y) {
    x_ = x;
    y_ = y;
  }
  // A mouse button (HGEK_LBUTTON, HGEK_RBUTTON) or a key goes down or up.
  void Press(int key) {
    pressed_[key] = held_[key] = true;
    if (key > HGEK_RBUTTON) {
      last_key_ = key;
      Add(INPUT_KEYDOWN, key, 0);
    }
  }
  void Release(int key) {
    held_[key] = false;
    released_[key] = true;
    if (key > HGEK_RBUTTON) Add(INPUT_KEYUP, key, 0);
  }
  void Wheel(int notches) { wheel_ += notches; }
  void Type(int chr) {
    last_char_ = chr;
    Add(INPUT_CHAR, 0, chr);
  }
  // Flags (HGEINP_*) of the keyboard events that follow.
  void SetFlags(int flags) { flags_ = flags; }

  void Input_GetMousePos(float* x, float* y) override {
    *x = x_;
    *y = y_;
  }
  int Input_GetMouseWheel() override { return wheel_; }
  bool Input_KeyDown(int key) override { return pressed_[key]; }
  bool Input_KeyUp(int key) override { return released_[key]; }
  bool Input_GetKeyState(int key) override { return held_[key]; }
  int Input_GetKey() override { return last_key_; }
  int Input_GetChar() override { return last_char_; }
  const hgeInputEventList* Input_GetFrameEvents() override {
    for (size_t i = 0; i < events_.size(); ++i)
      events_[i].next = i + 1 < events_.size() ? &events_[i + 1] : nullptr;
    return events_.empty() ? nullptr : &events_[0];
  }

 private:
  void Add(int type, int key, int chr) {
    hgeInputEventList item{};
    item.event.type = type;
    item.event.key = key;
    item.event.chr = chr;
    item.event.flags = flags_;
    item.event.x = x_;
    item.event.y = y_;
    events_.push_back(item);
  }

  HGE* previous_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  std::bitset<256> held_, pressed_, released_;
  int wheel_ = 0;
  int last_key_ = 0;
  int last_char_ = 0;
  int flags_ = 0;
  std::vector<hgeInputEventList> events_;
};
