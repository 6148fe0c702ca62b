// Mini-game functions of the `hge` library: starting the current round and
// its appearance, playing it again, completing it, choosing the round, and
// its named properties. Each acts on the current screen, which must be a
// mini-game.
#include <memory>
#include <string>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/mini_game_screen.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// Every function in this file goes through this helper, so a call while any other screen type is
// current is fatal with the same message.
std::shared_ptr<MiniGameScreen> required_mini_game() {
  auto screen = std::dynamic_pointer_cast<MiniGameScreen>(
      AGameWindow::GetCurrentScreen());
  if (!screen) CRUSH("Current screen is not MiniGame Screen.");
  return screen;
}

int hge_start_current_subgame(lua_State*) {
  required_mini_game()->ResetAppearance();
  return 0;
}

int hge_start_current_subgame_appeare(lua_State*) {
  // "appeared" is written through the same SetParam store that mini_game_set_property uses, so
  // these flags are ordinary named properties.
  required_mini_game()->SetParam("appeared", 1.0f);
  return 0;
}

int hge_reload_mini_game_part(lua_State*) {
  required_mini_game()->ReloadCurrentSubGame();
  return 0;
}

int hge_complete_mini_game_part(lua_State*) {
  // Like start_current_subgame_appeare, this only sets a property to 1.0f. Its effect depends on
  // how the screen reads "complete".
  required_mini_game()->SetParam("complete", 1.0f);
  return 0;
}

int hge_set_current_game_part_index(lua_State* L) {
  const int part = script::arg_int(L, 1);
  // Scripts count rounds from 1 and SelectSubGame counts from 0. An argument of 1 selects index 0,
  // and 3 selects index 2.
  required_mini_game()->SelectSubGame(part - 1);
  return 0;
}

int hge_mini_game_set_property(lua_State* L) {
  const std::string name = script::arg_string(L, 1, "mini_game_set_property");
  // The Lua number is narrowed to float for the store. mini_game_get_property pushes it back as a
  // Lua number.
  const float value = static_cast<float>(script::arg_number(L, 2));
  required_mini_game()->SetParam(name, value);
  return 0;
}

int hge_mini_game_get_property(lua_State* L) {
  const std::string name = script::arg_string(L, 1, "mini_game_get_property");
  lua_pushnumber(L, required_mini_game()->GetParam(name));
  return 1;
}

}  // namespace

const luaL_Reg kHgeMiniGamesFunctions[] = {
    HGE_SCRIPT_FUNCTION("start_current_subgame", hge_start_current_subgame),
    HGE_SCRIPT_FUNCTION("start_current_subgame_appeare",
                        hge_start_current_subgame_appeare),
    HGE_SCRIPT_FUNCTION("reload_mini_game_part", hge_reload_mini_game_part),
    HGE_SCRIPT_FUNCTION("complete_mini_game_part", hge_complete_mini_game_part),
    HGE_SCRIPT_FUNCTION("set_current_game_part_index",
                        hge_set_current_game_part_index),
    HGE_SCRIPT_FUNCTION("mini_game_set_property", hge_mini_game_set_property),
    HGE_SCRIPT_FUNCTION("mini_game_get_property", hge_mini_game_get_property),
    {nullptr, nullptr},
};
