/*
 * Thin helpers for location items over the global particle manager, audio manager, Lua state and
 * player. Effects are checked by name before use, the script lookups leave the Lua stack as they
 * found it, and the held-item helpers go through the "mouse_selection_type" entry of the player's
 * data.
 */
#include "items/location_support.h"

#include <lua.hpp>

#include "app/agame_window.h"
#include "app/globals.h"
#include "entities/entity.h"
#include "events/event.h"
#include "events/player.h"
#include "items/interactive_item.h"
#include "managers/iaudio_manager.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles.h"
#include "particles/magic_particles_manager.h"
#include "platform/hge.h"
#include "screens/ascreen.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

// An empty name or a missing manager gives false with no log; only a name the library lacks is
// logged, once per call.
bool known(const std::string& name) {
  if (!g_magic_particles_manager || name.empty()) return false;
  if (g_magic_particles_manager->GetLibrary().Find(name)) return true;
  if (g_hge)
    g_hge->System_Log("WARNING: no particle effect named '%s' for a location",
                      name.c_str());
  return false;
}

}  // namespace

void load_entity_extras(lua_State* L, Entity* entity) {
  const std::string font = lua_get_string(L, "font", "");
  if (!font.empty() && g_resource_manager)
    entity->SetFont(g_resource_manager->GetFont(font));
  // Text is set only when the key is present, so an entity keeps its text when the table has none.
  if (script::field_type(L, "text") != LUA_TNIL)
    entity->SetText(lua_get_string(L, "text", ""));
  entity->LoadPropertiesFromLuaTable(L);
}

std::shared_ptr<MagicParticles> start_location_effect(const std::string& name,
                                                      float x, float y,
                                                      bool loop) {
  if (!known(name)) return nullptr;
  return g_magic_particles_manager->Create(name, x, y, loop, "");
}

void fire_location_effect(const std::string& name, float x, float y) {
  if (known(name)) g_magic_particles_manager->Fire(name, x, y, "");
}

void play_location_sound(const std::string& name) {
  if (!name.empty()) g_audio_manager->PlayEffect(name, false);
}

std::string user_data_text(const std::string& key) {
  lua_State* L = g_lua_state;
  if (!L) return {};
  // The guard pops the table and the field on every return path.
  script::StackGuard guard(L);
  lua_getglobal(L, UserDataLuaTableWrapper::kTableName);
  if (!lua_istable(L, -1)) return {};
  lua_getfield(L, -1, key.c_str());
  // lua_isstring is also true for numbers, which come back in their text form.
  return lua_isstring(L, -1) ? lua_tostring(L, -1) : std::string();
}

void fire_location_event(const std::string& name, const std::string& param,
                         void* sender) {
  if (Player* player = Player::Get())
    player->DispatchEvent(Event(name, param, sender));
}

// Only a function value counts; a table or string under that name gives false.
bool script_function_exists(const std::string& name) {
  lua_State* L = g_lua_state;
  if (!L || name.empty()) return false;
  script::StackGuard guard(L);
  lua_getglobal(L, name.c_str());
  return lua_isfunction(L, -1);
}

bool current_screen_has_open_dialog() {
  auto screen =
      std::dynamic_pointer_cast<AScreen>(AGameWindow::GetCurrentScreen());
  return screen && screen->HasOpenDialog("");
}

bool interactive_item_held() {
  return !user_data_text("mouse_selection_type").empty();
}

// The item is sent back before both selection entries are cleared, so interactive_item_held is
// false afterwards.
void return_held_interactive_item() {
  InteractiveItem::ReturnSelected();
  UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
  UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
}
