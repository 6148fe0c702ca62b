// Fuzzes the tables of a mini-game's fire round: the screen's
// "fire_common_data" and "star_common_data", then the round's own table
// with its bandits, built as script tables from the input with the real
// keys and values of any type. Whatever they hold, reading them ends in a
// bounded time with a round or a fatal error, never a crash.
#include <cstddef>
#include <cstdint>
#include <lua.hpp>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "fuzz/support/fuzz_script_state.h"
#include "fuzz/support/lua_table_input.h"
#include "screens/mini_game/sub_game_bandits_fire.h"

namespace {

const char* const kKeys[] = {"fire_common_data",
                             "star_common_data",
                             "gun_pistols_count",
                             "kills_to_max",
                             "probability",
                             "wait_time_min",
                             "wait_time_max",
                             "visible_time_min",
                             "visible_time_max",
                             "hint_offset",
                             "field_offset",
                             "gun_recharge_offset",
                             "gun_shoot_effect",
                             "appear_effect",
                             "particle_system",
                             "hint_particle",
                             "gun_load_anim",
                             "gun_shoot_anim",
                             "gun_recharge_anim",
                             "on_bandit_kill",
                             "on_gun_update_pistols_count",
                             "coin_fly_animation",
                             "destenation_position",
                             "round_time",
                             "appere_time",
                             "show_star",
                             "gun_rect",
                             "bandits",
                             "id",
                             "sprite",
                             "highlight",
                             "highlight_pos",
                             "is_citizen",
                             "position"};

using Fire = MiniGameScreen::SubGameBanditsFire;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptState state;
  lua_State* L = state.get();
  fuzz::Input in(data, size);
  {
    Fire fire(nullptr, 1);
    try {
      fuzz::PushValue(L, in, 4, kKeys);
      if (lua_istable(L, -1)) Fire::LoadCommon(L, -1, "fuzz");
    } catch (const crush_exception&) {
      // Bad tables are fatal by design.
    }
    lua_settop(L, 0);
    try {
      fuzz::PushValue(L, in, 4, kKeys);
      if (lua_istable(L, -1)) fire.LoadFromLua(L, "fuzz");
    } catch (const crush_exception&) {
    }
    lua_settop(L, 0);
  }
  return 0;
}
