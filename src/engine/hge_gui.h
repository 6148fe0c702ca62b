// The GUI list of one screen: owns its objects in drawing order, updates
// and draws the visible ones, and routes the engine's mouse and keyboard
// input to them (hover, capture, focus, Tab focus movement). Objects are
// shared so that script lookups can hold them. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/hge_gui_object.h"

class HGE;

class hgeGUI {
 public:
  explicit hgeGUI(HGE* hge);
  hgeGUI(const hgeGUI&) = delete;
  hgeGUI& operator=(const hgeGUI&) = delete;
  ~hgeGUI();

  // Appends: drawn above, and hit-tested before, every earlier object.
  void AddCtrl(std::shared_ptr<hgeGUIObject> object);
  // Removes the first object with this id (focus, hover and capture
  // forget it).
  void DelCtrl(int id);
  void Clear();
  // The first object with this id, or null.
  hgeGUIObject* GetCtrl(int id) const;
  std::shared_ptr<hgeGUIObject> GetCtrlShared(int id) const;
  const std::vector<std::shared_ptr<hgeGUIObject>>& GetCtrls() const {
    return objects_;
  }

  // Focus goes to a visible, enabled, non-static object; an id that names
  // none takes the focus away from every object.
  void SetFocus(int id);
  // Id of the focused object, 0 for none.
  int GetFocus() const;
  // The mouse no longer stays with the object it pressed (a dialog that
  // opens takes the input from under it).
  void ReleaseCapture() { captured_ = nullptr; }
  // The object under the mouse after the last update, or null.
  hgeGUIObject* GetHovered() const { return hovered_; }

  // Every object's Enter / Leave; the list is entering / leaving until
  // every object reports IsDone.
  void Enter();
  void Leave();
  bool IsEntering() const { return mode_ == Mode::kEntering; }
  bool IsLeaving() const { return mode_ == Mode::kLeaving; }

  // While suspended, Update still advances the objects but routes no input.
  void SetInputSuspended(bool suspended) { input_suspended_ = suspended; }
  bool IsInputSuspended() const { return input_suspended_; }

  // Updates the visible objects and, unless entering, leaving or
  // suspended, routes this frame's input: the mouse to the captured or
  // hovered object, every key and character event (CharInput) and then
  // the frame's key (KeyClick) to the focused one. Returns the id of an
  // object that reported a click, -1 once a leave animation has finished,
  // else 0.
  int Update(float dt);
  // Draws the visible objects in list order.
  void Render();

 private:
  enum class Mode { kIdle, kEntering, kLeaving };

  int FinishStageWhenDone();
  void UpdateHover(float x, float y);
  int RouteMouse();
  int RouteKeyboard();
  void MoveFocus(bool backwards);
  void ChangeFocus(hgeGUIObject* object) {
    Switch(&focused_, object, &hgeGUIObject::Focus);
  }
  // Points `slot` at `object`, telling the old object false and the new one
  // true through `notify`.
  void Switch(hgeGUIObject** slot, hgeGUIObject* object,
              void (hgeGUIObject::*notify)(bool));
  static bool CanFocus(const hgeGUIObject& object);
  void Forget(const hgeGUIObject* object);
  bool IsListed(const hgeGUIObject* object) const;
  // Keeps an object alive across a callback that may remove it.
  std::shared_ptr<hgeGUIObject> Share(const hgeGUIObject* object) const;

  HGE* hge_;
  std::vector<std::shared_ptr<hgeGUIObject>> objects_;
  hgeGUIObject* hovered_ = nullptr;
  hgeGUIObject* captured_ = nullptr;
  hgeGUIObject* focused_ = nullptr;
  Mode mode_ = Mode::kIdle;
  bool input_suspended_ = false;
  float mouse_x_ = 0.0f;
  float mouse_y_ = 0.0f;
  // Counts changes of the list, so that an update over a snapshot only
  // searches the list when a callback changed it.
  unsigned changes_ = 0;
};
