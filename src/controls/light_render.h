// Darkens its rectangle except for a circle of light that follows the
// mouse: four shade bands around the circle's square and the circle
// picture, which darkens the square's corners itself.
//
// The light is as wide and as tall as its picture, so a tall picture lights
// a band. With "sweep_time" (seconds, above 0) the light leaves the mouse
// and sweeps on its own from "sweep_from" to "sweep_to" and back again,
// easing at both ends; the sweep advances with the control's update, so it
// is the same at the same game time.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"

class hgeSprite;

namespace Controls {

class LightRender : public AControl {
 public:
  LightRender();
  ~LightRender() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;
  // Also the shade's colour, alpha included.
  void SetColor(uint32_t new_color) override;

  // The circle sprite is required.
  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;

  // Half the light's width, and half its height.
  float GetRadius() const { return radius_; }
  float GetRadiusY() const { return radius_y_; }
  bool IsSweeping() const { return sweep_time_ > 0.0f; }
  uint32_t GetShadeColor() const;

 private:
  // Where the light is: the sweep's point, or the mouse without a sweep.
  void LightCentre(float* x, float* y) const;

  float radius_ = 0.0f;
  float radius_y_ = 0.0f;
  float sweep_time_ = 0.0f;
  float sweep_elapsed_ = 0.0f;
  float sweep_from_x_ = 0.0f, sweep_from_y_ = 0.0f;
  float sweep_to_x_ = 0.0f, sweep_to_y_ = 0.0f;
  std::shared_ptr<hgeSprite> circle_;
  std::shared_ptr<hgeSprite> shade_;
};

}  // namespace Controls
