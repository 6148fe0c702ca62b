/*
 * Loads a light control from its Lua table: the kind must be "light_render", a circle sprite is
 * required and copied, and an optional sweep is read and checked. Update advances the sweep clock.
 * Render asks LightCentre where the light is, either the sweep's eased point or the mouse. When
 * that point is outside the rectangle, the whole rectangle is shaded; otherwise four bands
 * surround the light's box and the circle picture fills it. The untextured shade sprite takes its
 * colour from the control's alpha on load and from SetColor later.
 */
#include "controls/light_render.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "script/lua_support.h"

namespace Controls {

LightRender::LightRender()
    : AControl("light_render"),
      shade_(std::make_shared<hgeSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f)) {}

LightRender::~LightRender() = default;

void LightRender::LoadFromLuaTableSpecial(lua_State* L,
                                          const std::string& screen_name,
                                          AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  lua_getfield(L, -1, "kind");
  const bool has_kind = lua_isstring(L, -1) != 0;
  const std::string kind = has_kind ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  if (!has_kind) CRUSH("Light Render control: No 'kind' element.");
  if (kind != "light_render") CRUSH("kind is not 'light_render'.");
  // Only the alpha of the control's colour survives, so the shade starts black at that opacity.
  shade_->SetVertexColor(color & 0xFF000000u);
  circle_.reset();
  radius_ = 0.0f;
  std::shared_ptr<hgeSprite> circle = lua_get_sprite(L, "sprite", false);
  if (!circle)
    CRUSH("can't find circle sprite in for control with id: '" + GetName() +
          "'.");
  circle_ = std::make_shared<hgeSprite>(*circle);
  // Half-sizes of the picture: a 128 by 64 circle gives 64 and 32.
  radius_ = circle_->GetWidth() / 2.0f;
  radius_y_ = circle_->GetHeight() / 2.0f;

  sweep_time_ = lua_get_float(L, "sweep_time", 0.0f);
  sweep_elapsed_ = 0.0f;
  const hgeVector from = lua_get_vector(L, "sweep_from", hgeVector(0, 0));
  const hgeVector to = lua_get_vector(L, "sweep_to", hgeVector(0, 0));
  sweep_from_x_ = from.x;
  sweep_from_y_ = from.y;
  sweep_to_x_ = to.x;
  sweep_to_y_ = to.y;
  // A sweep the light could not follow (no time, or points at infinity)
  // leaves the light with the mouse.
  const bool finite = std::isfinite(sweep_time_) && std::isfinite(from.x) &&
                      std::isfinite(from.y) && std::isfinite(to.x) &&
                      std::isfinite(to.y);
  if (!finite) {
    g_hge->System_Log(
        "WARNING: light_render %s: sweep ignored, its time or points are not "
        "numbers",
        GetName().c_str());
    sweep_time_ = 0.0f;
  } else if (sweep_time_ < 0.0f) {
    sweep_time_ = 0.0f;
  }
}

void LightRender::Update(float dt) {
  AControl::Update(dt);
  // No sweep, or a zero, negative or NaN step, leaves the clock unchanged.
  if (sweep_time_ <= 0.0f || !(dt > 0.0f)) return;
  // One period is there and back; the remainder keeps the float small over
  // a long stay.
  sweep_elapsed_ = std::fmod(sweep_elapsed_ + dt, 2.0f * sweep_time_);
}

void LightRender::LightCentre(float* x, float* y) const {
  if (sweep_time_ <= 0.0f) {
    g_hge->Input_GetMousePos(x, y);
    return;
  }
  // 0 at the start, 1 at the far end after sweep_time, 0 again after twice
  // that; a cosine eases the turns.
  const float f =
      0.5f - 0.5f * std::cos(3.14159265f * sweep_elapsed_ / sweep_time_);
  *x = sweep_from_x_ + (sweep_to_x_ - sweep_from_x_) * f;
  *y = sweep_from_y_ + (sweep_to_y_ - sweep_from_y_) * f;
}

uint32_t LightRender::GetShadeColor() const { return shade_->GetVertexColor(); }

void LightRender::SetColor(uint32_t new_color) {
  AControl::SetColor(new_color);
  shade_->SetVertexColor(new_color);
}

void LightRender::Render() {
  float mx = 0.0f, my = 0.0f;
  LightCentre(&mx, &my);
  const float r = radius_;
  const float ry = radius_y_;
  // A light outside the rectangle, or no circle, shades all of it.
  if (!rect.TestPoint(mx, my) || !circle_) {
    shade_->DrawStretched(rect.x1, rect.y1, rect.x2, rect.y2);
  } else {
    // The bands tile the rectangle around the light's box without overlapping. The top band spans
    // the full width above the box, the left band runs from the box's top down to the bottom, the
    // bottom band runs from the box's left edge to the right, and the right band lies between the
    // box's top and bottom.
    shade_->DrawStretched(rect.x1, rect.y1, rect.x2, my - ry);
    shade_->DrawStretched(rect.x1, my - ry, mx - r, rect.y2);
    shade_->DrawStretched(mx - r, my + ry, rect.x2, rect.y2);
    shade_->DrawStretched(mx + r, my - ry, rect.x2, my + ry);
    circle_->Draw(mx - r, my - ry);
  }
  RenderCommon();
}

}  // namespace Controls
