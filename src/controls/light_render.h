// Darkens its rectangle except for a circle of light that follows the
// mouse: four shade bands around the circle's square and the circle
// picture, which darkens the square's corners itself.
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
  // Also the shade's colour, alpha included.
  void SetColor(uint32_t new_color) override;

  // The circle sprite is required.
  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;

  float GetRadius() const { return radius_; }
  uint32_t GetShadeColor() const;

 private:
  float radius_ = 0.0f;
  std::shared_ptr<hgeSprite> circle_;
  std::shared_ptr<hgeSprite> shade_;
};

}  // namespace Controls
