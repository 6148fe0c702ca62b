// A two-state box toggled by a left click, with a check mark drawn over it
// while checked; the box picture is also the hit mask.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "script/lua_function.h"

class hgeSprite;

namespace Controls {

class Check : public AControl {
 public:
  Check();
  ~Check() override;

  // hgeGUIObject
  void Render() override;
  bool MouseLButton(bool down) override;
  bool MouseRButton(bool down) override;
  bool TestPoint(float x, float y) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The event handler's answer is the new value; on_click is not called.
  void OnEvent(const Event& event) override;

  bool GetValue() const { return value_; }
  // Stores the flag without calling on_click.
  void SetValue(bool value) { value_ = value; }

 private:
  std::shared_ptr<hgeSprite> back_;
  std::shared_ptr<hgeSprite> pin_;
  bool value_ = false;
  LuaFunction on_click_;
  LuaFunction on_mouse_r_button_;
};

}  // namespace Controls
