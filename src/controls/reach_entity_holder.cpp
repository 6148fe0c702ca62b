#include "controls/reach_entity_holder.h"

#include <algorithm>

#include "app/debug.h"
#include "app/globals.h"
#include "script/lua_support.h"

namespace Controls {

ReachEntityHolder::ReachEntityHolder() : EntityHolder("reach_entity_holder") {}

ReachEntityHolder::~ReachEntityHolder() = default;

void ReachEntityHolder::LoadFromLuaTableSpecial(lua_State* L,
                                                const std::string& screen_name,
                                                AScreen* screen) {
  EntityHolder::LoadFromLuaTableSpecial(L, screen_name, screen);
  on_mouse_over_.LoadFromField(L, "on_mouse_over");
  on_mouse_ge_over_.LoadFromField(L, "on_mouse_ge_over");
}

void ReachEntityHolder::MouseOver(bool over) {
  over_ = over;
  on_mouse_over_.Call_va("sb", GetName().c_str(), over ? 1 : 0);
  if (IsDeveloperMode()) AControl::MouseOver(over);
}

void ReachEntityHolder::Update(float dt) {
  // The common update advances the table's entities; the manager then
  // advances only those added to it alone, so none moves twice a frame.
  AControl::Update(dt);
  const std::vector<std::shared_ptr<Entity>> held = manager_.GetEntities();
  for (const auto& entity : held) {
    if (std::find(entities_.begin(), entities_.end(), entity) ==
        entities_.end())
      entity->Update(dt);
  }
  if (!bEnabled) return;

  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  std::shared_ptr<Entity> entity = manager_.GetEntityAt(x, y);
  // Copies: the callbacks may change what the holder hovers.
  const std::string name = GetName();
  if (!hovering_ && entity) {
    hovering_ = true;
    hovered_name_ = entity->GetName();
    on_mouse_ge_over_.Call_va("ssb", name.c_str(), hovered_name_.c_str(), 1);
  } else if (hovering_ && entity && entity->GetName() != hovered_name_) {
    const std::string left = hovered_name_;
    hovered_name_ = entity->GetName();
    on_mouse_ge_over_.Call_va("ssb", name.c_str(), left.c_str(), 0);
    on_mouse_ge_over_.Call_va("ssb", name.c_str(), hovered_name_.c_str(), 1);
  } else if (hovering_ && !entity) {
    const std::string left = hovered_name_;
    hovering_ = false;
    hovered_name_.clear();
    on_mouse_ge_over_.Call_va("ssb", name.c_str(), left.c_str(), 0);
  }
}

void ReachEntityHolder::Render() {
  EntityHolder::Render();
  // The common drawing ends with the attached effects: drawn once either
  // way.
  if (IsDeveloperMode()) {
    RenderCommon();
    return;
  }
  for (const auto& effect : effects_) effect->Render();
}

}  // namespace Controls
