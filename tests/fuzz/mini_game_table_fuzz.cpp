// Fuzzes the sub-games of a mini-game screen table: a screen table built
// from the input with the real keys (its "sub_games" list, the usable
// items' shared settings, each round's time and hot spots), values of any
// type, and game types the input chooses. Whatever a table holds, reading
// it ends with sub-games that can be played, reset and completed, or with
// a fatal error, never a crash.
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <memory>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "fuzz/support/fuzz_script_state.h"
#include "fuzz/support/lua_table_input.h"
#include "items/usable_item.h"
#include "screens/mini_game/sub_game.h"
#include "screens/mini_game_screen.h"

namespace {

const char* const kKeys[] = {"sub_games",
                             "usable_items_common_data",
                             "usable_items",
                             "game_type",
                             "round_time",
                             "layer_step",
                             "id",
                             "position",
                             "layer",
                             "interact_on_id",
                             "highlight",
                             "highlight_pos",
                             "state",
                             "particles",
                             "hover_particles",
                             "time_for_blink",
                             "time_before_next_blink",
                             "blink_factor",
                             "hidden_item_idies",
                             "prev_click_on_items",
                             "lua_call_back_handler",
                             "on_click_handler"};

// Rounds kept per input: the list may be long, a few show every fault.
constexpr int kMaxSubGames = 8;

void Play(MiniGameScreen::SubGame& game) {
  game.SyncWithUserData();
  game.LoadResources(0.0f);
  game.SetParam("appeared", 1.0f);
  game.Update(0.5f, false);
  game.OnClick(10, 0.0f, 0.0f);
  game.OnClick(13, 0.0f, 0.0f);
  game.Complete();
  game.Update(0.5f, false);
  game.Reset();
  game.SetParam("timeleft", -1.0f);
  game.FreeResources(0.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptState state;
  lua_State* L = state.get();
  fuzz::Input in(data, size);
  fuzz::PushValue(L, in, 5, kKeys);
  const int screen = lua_gettop(L);
  if (lua_istable(L, screen)) {
    lua_getfield(L, screen, "sub_games");
    const int list = lua_gettop(L);
    const int count =
        lua_istable(L, list) ? static_cast<int>(lua_objlen(L, list)) : 0;
    for (int i = 1; i <= count && i <= kMaxSubGames; ++i) {
      lua_rawgeti(L, list, i);
      if (lua_istable(L, -1)) {
        // The input's texts are short: the known types come from a byte.
        // Fire rounds need a screen for their controls and are left out.
        if (in.Byte() % 2) {
          lua_pushstring(L, "search");
          lua_setfield(L, -2, "game_type");
        }
        try {
          std::shared_ptr<MiniGameScreen::SubGame> game =
              MiniGameScreen::CreateSubGame(L, screen, nullptr, i, "fuzz");
          Play(*game);
        } catch (const crush_exception&) {
          // Bad tables are fatal by design.
        }
      }
      lua_settop(L, list);
    }
  }
  UsableItem::ResetCommon();
  return 0;
}
