/*
 * Implements the holder on top of its own entity manager, which advances, draws and reorders the
 * held entities. Loading rebuilds the manager's list from the control's entities_, and a left
 * click raises either the entity under the mouse or the carried entity before the
 * on_mouse_l_button script callback hears of it.
 */
#include "controls/entity_holder.h"

#include "app/debug.h"
#include "app/globals.h"
#include "managers/cursor_manager.h"
#include "script/lua_support.h"

namespace Controls {

EntityHolder::EntityHolder() : EntityHolder("entity_holder") {}

EntityHolder::EntityHolder(std::string kind) : AControl(std::move(kind)) {
  // Enabled and not static so that mouse input reaches it; the loader then reads static from the
  // table, with false as its default.
  bEnabled = true;
  bStatic = false;
}

EntityHolder::~EntityHolder() = default;

void EntityHolder::LoadFromLuaTableSpecial(lua_State* L,
                                           const std::string& screen_name,
                                           AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  bStatic = lua_get_bool(L, "static", false);
  on_mouse_l_button_.LoadFromField(L, "on_mouse_l_button");
  // A loader that runs again starts from the table's entities.
  while (!manager_.GetEntities().empty())
    manager_.Remove(manager_.GetEntities().front().get());
  // The list was emptied just above, so each entity of entities_ is in the manager exactly once,
  // however often the loader runs.
  for (const auto& entity : entities_) manager_.Add(entity);
}

void EntityHolder::Update(float dt) { manager_.Update(dt); }

void EntityHolder::Render() { manager_.Render(); }

void EntityHolder::SetRenderOffset(const hgeRect& offset) {
  manager_.SetDrawOffset(offset.x1, offset.y1);
}

bool EntityHolder::MouseLButton(bool down) {
  // In developer mode clicks are neither reordered nor reported.
  if (IsDeveloperMode()) return false;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  std::shared_ptr<Entity> entity = manager_.GetEntityAt(x, y);
  if (entity) {
    manager_.MoveToTop(entity.get());
    // The callback gets the holder's name, the entity's name and 1 for a press or 0 for a release.
    on_mouse_l_button_.Call_va("ssb", GetName().c_str(),
                               entity->GetName().c_str(), down ? 1 : 0);
  } else {
    // A dropped entity comes to the top of its holder.
    std::shared_ptr<Entity> carried = g_cursor_manager->GetCarriedEntity();
    if (carried) manager_.MoveToTop(carried.get());
    // An empty entity name tells the script that no held entity was under the mouse.
    on_mouse_l_button_.Call_va("ssb", GetName().c_str(), "", down ? 1 : 0);
  }
  return false;
}

}  // namespace Controls
