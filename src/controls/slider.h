// A value from 0 to 1 set by dragging a thumb along a horizontal or vertical
// track, or by pressing on the track; scripts follow the drag through
// callbacks and may answer events with a new value.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "script/lua_function.h"

class hgeSprite;

namespace Controls {

class Slider : public AControl {
 public:
  Slider();
  ~Slider() override;

  // hgeGUIObject
  void Render() override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The event handler's answer is the new value.
  void OnEvent(const Event& event) override;

  float GetValue() const { return value_; }
  // Clamped to 0..1; NaN leaves the value as it is.
  void SetValue(float value);
  bool IsVertical() const { return is_vertical_; }
  bool IsDragging() const { return dragging_; }

 private:
  // The value for a coordinate along the track, relative to the rectangle.
  float ValueAt(float local) const;

  std::shared_ptr<hgeSprite> back_;
  std::shared_ptr<hgeSprite> thumb_;
  float padding_ = 0.0f;
  float value_ = 0.0f;
  bool dragging_ = false;
  LuaFunction on_move_;
  LuaFunction on_mouse_l_button_;
  bool is_vertical_ = false;
};

}  // namespace Controls
