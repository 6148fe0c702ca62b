#include "controls/light_render.h"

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
  shade_->SetVertexColor(color & 0xFF000000u);
  circle_.reset();
  radius_ = 0.0f;
  std::shared_ptr<hgeSprite> circle = lua_get_sprite(L, "sprite", false);
  if (!circle)
    CRUSH("can't find circle sprite in for control with id: '" + GetName() +
          "'.");
  circle_ = std::make_shared<hgeSprite>(*circle);
  radius_ = circle_->GetWidth() / 2.0f;
}

uint32_t LightRender::GetShadeColor() const { return shade_->GetVertexColor(); }

void LightRender::SetColor(uint32_t new_color) {
  AControl::SetColor(new_color);
  shade_->SetVertexColor(new_color);
}

void LightRender::Render() {
  float mx = 0.0f, my = 0.0f;
  g_hge->Input_GetMousePos(&mx, &my);
  const float r = radius_;
  if (!rect.TestPoint(mx, my) || !circle_) {
    shade_->DrawStretched(rect.x1, rect.y1, rect.x2, rect.y2);
  } else {
    shade_->DrawStretched(rect.x1, rect.y1, rect.x2, my - r);
    shade_->DrawStretched(rect.x1, my - r, mx - r, rect.y2);
    shade_->DrawStretched(mx - r, my + r, rect.x2, rect.y2);
    shade_->DrawStretched(mx + r, my - r, rect.x2, my + r);
    circle_->Draw(mx - r, my - r);
  }
  RenderCommon();
}

}  // namespace Controls
