// A transparent or pictured region that reports every mouse event to
// script functions; a picture mask makes its hit test pixel-exact.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "script/lua_function.h"

class hgeSprite;

namespace Controls {

class InteractiveArea : public AControl {
 public:
  InteractiveArea();
  ~InteractiveArea() override;

  // hgeGUIObject. The mouse handlers only report: they return false, so
  // the GUI list never reports an area's id.
  void Render() override;
  void Reset() override {}
  void MouseOver(bool over) override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;
  bool MouseRButton(bool down) override;
  bool MouseWheel(int notches) override;
  bool TestPoint(float x, float y) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;

  const std::string& GetSpriteName() const { return sprite_name_; }
  // A sprite resource by name, copied; an empty name removes the picture,
  // an unknown one is fatal.
  void SetSprite(const std::string& name);
  const std::string& GetState() const { return state_; }
  void SetState(const std::string& state) { state_ = state; }

 private:
  std::string state_;
  std::string sprite_name_;
  std::shared_ptr<hgeSprite> sprite_;
  std::shared_ptr<hgeSprite> hit_;
  LuaFunction on_mouse_over_;
  LuaFunction on_mouse_move_;
  LuaFunction on_mouse_l_button_;
  LuaFunction on_mouse_r_button_;
  LuaFunction on_mouse_wheel_;
};

}  // namespace Controls
