// One widget of an hgeGUI list: a rectangle with flags that draws itself and
// answers the mouse and keyboard input the list routes to it. The list owns
// its objects; `gui` is set when the object is added.
#pragma once

#include <cstdint>

#include "engine/hge_rect.h"

class hgeGUI;
struct hgeInputEvent;

class hgeGUIObject {
 public:
  hgeGUIObject() = default;
  hgeGUIObject(const hgeGUIObject&) = delete;
  hgeGUIObject& operator=(const hgeGUIObject&) = delete;
  virtual ~hgeGUIObject() = default;

  virtual void Render() = 0;
  virtual void Update(float /*dt*/) {}
  // Start the enter / leave animation; IsDone reports it finished.
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual bool IsDone() { return true; }
  virtual void Focus(bool /*focused*/) {}
  virtual void MouseOver(bool /*over*/) {}
  // The mouse handlers return true when the list should report the
  // object's id as clicked. MouseMove gets object-local coordinates.
  virtual bool MouseMove(float /*x*/, float /*y*/) { return false; }
  virtual bool MouseLButton(bool /*down*/) { return false; }
  virtual bool MouseRButton(bool /*down*/) { return false; }
  virtual bool MouseWheel(int /*notches*/) { return false; }
  virtual bool KeyClick(int /*key*/, int /*chr*/) { return false; }
  // One keyboard event (key down/up or character) for the focused object.
  virtual void CharInput(const hgeInputEvent& /*event*/) {}
  virtual void SetColor(uint32_t new_color) { color = new_color; }
  virtual bool TestPoint(float x, float y) { return rect.TestPoint(x, y); }

  int id = 0;
  // A static object never takes the keyboard focus.
  bool bStatic = true;
  // Invisible objects are neither updated nor drawn by the list.
  bool bVisible = true;
  // Only enabled objects can be hovered and get mouse input.
  bool bEnabled = false;
  hgeRect rect;
  uint32_t color = 0xFFFFFFFF;
  hgeGUI* gui = nullptr;
};
