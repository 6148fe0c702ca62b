// Fuzzes the item parts of a location table: the common data and the
// entries of search items with their pieces, coins, marks, bonus items,
// casual items and bandits (the first byte chooses the kind), built as
// script tables from the input with the real keys and values of any type.
// Whatever a table holds, reading it ends in a bounded time with a location
// item or a fatal error, never a crash.
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "fuzz/support/fuzz_script_state.h"
#include "fuzz/support/lua_table_input.h"
#include "items/bandit.h"
#include "items/bonus_item.h"
#include "items/casual_item.h"
#include "items/collectible_items.h"
#include "items/search_item.h"

namespace {

const char* const kKeys[] = {
    "peace_particles",
    "peace_effect_start",
    "peace_effect_finish",
    "search_item_particles",
    "search_item_render_count",
    "search_item_on_screen_position",
    "search_item_free_space",
    "search_item_on_screen_position_caption_mode_aligment",
    "id",
    "name",
    "sprite",
    "sequences",
    "enable",
    "price",
    "name_offset",
    "pieces",
    "full_sprite",
    "cut_sprite",
    "position",
    "rotation",
    "scale",
    "layer",
    "route",
    "hint_offset",
    "custom_font",
    "caption_font",
    "particle_system",
    "destenation_position",
    "coin_fly_animation",
    "mark_fly_animation",
    "on_panel_found_spr",
    "on_panel_not_found_spr",
    "field_offset",
    "moving_speed",
    "on_click",
    "on_event",
    "handler",
    "param",
    "on_over_effect",
    "click_event_name",
    "gun_load_anim",
    "gun_shoot_anim",
    "highlight",
    "highlight_pos",
    "wait_time",
    "visible_time"};

using fuzz::Input;

void PushValue(lua_State* L, Input& in, int depth) {
  fuzz::PushValue(L, in, depth, kKeys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptState state;
  lua_State* L = state.get();
  Input in(data, size);
  try {
    const int kind = in.Byte() % 6;
    PushValue(L, in, 4);
    if (lua_istable(L, -1)) {
      switch (kind) {
        case 0:
          SearchItem::LoadCommon(L);
          break;
        case 1:
          CoinItem::LoadCommon(L);
          break;
        case 2:
          MarkItem::LoadCommon(L);
          break;
        case 3:
          CasualItem::LoadCommon(L);
          break;
        case 4:
          Bandit::LoadCommon(L);
          break;
        default:
          break;
      }
    }
    lua_pop(L, 1);
    for (int index = 1; !in.Empty(); ++index) {
      PushValue(L, in, 4);
      if (lua_istable(L, -1)) {
        switch (kind) {
          case 0:
            SearchItem(L, nullptr);
            break;
          case 1:
            if (CoinItem::IsWanted(L)) CoinItem(L, nullptr, index);
            break;
          case 2:
            MarkItem(L, nullptr, index);
            break;
          case 3:
            CasualItem(L, nullptr);
            break;
          case 4:
            Bandit(true, true).Load(L, "fuzz");
            break;
          default:
            BonusItem(L, nullptr);
            break;
        }
      }
      lua_pop(L, 1);
    }
  } catch (const crush_exception&) {
    // Bad tables are fatal by design.
  }
  return 0;
}
