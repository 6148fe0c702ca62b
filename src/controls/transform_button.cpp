#include "controls/transform_button.h"

#include <cmath>

#include "app/globals.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

TransformButton::TransformButton() : Button("transform_button") {}

void TransformButton::LoadFromLuaTableSpecial(lua_State* L,
                                              const std::string& screen_name,
                                              AScreen* screen) {
  Button::LoadFromLuaTableSpecial(L, screen_name, screen);
  angle_ = lua_get_float(L, "angle", 0.0f) * kRadiansPerDegree;
  scale_ = lua_get_float(L, "scale", 1.0f);
  hot_spot_offset_ =
      lua_get_vector(L, "hot_spot_offset", hgeVector(0.0f, 0.0f));
}

void TransformButton::Render() {
  if (angle_ == 0.0f && scale_ == 1.0f) {
    Button::Render();
    return;
  }
  g_hge->Gfx_SetTransform(rect.x1 + hot_spot_offset_.x,
                          rect.y1 + hot_spot_offset_.y, 0.0f, 0.0f, angle_,
                          scale_, scale_);
  Button::Render();
  // All zeros is the identity.
  g_hge->Gfx_SetTransform(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

bool TransformButton::TestPoint(float x, float y) {
  if (!HasHitSprite()) return Button::TestPoint(x, y);
  // Undo the turn the engine's transform draws with (it turns (x, y) to
  // (x cos - y sin, x sin + y cos)), so the mask lies where it is seen.
  const float px = x - rect.x1, py = y - rect.y1;
  const float c = std::cos(angle_), s = std::sin(angle_);
  return TestHitSprite(px * c + py * s, -px * s + py * c);
}

}  // namespace Controls
