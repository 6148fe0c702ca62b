// Fuzzes the inventory's tables: the common data and the list of the
// inventory and the evidence, the items lying on a location with their
// common data, and usable items and doors with theirs, built as script
// tables from the input with the real keys and values of any type (the
// extended front animation, the back animation and the entity keys too).
// Whatever a table holds, reading it ends with items or a fatal error, never a
// crash, and the inventory never holds two items with one id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <memory>
#include <set>
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "fuzz/support/fuzz_script_state.h"
#include "fuzz/support/lua_table_input.h"
#include "items/door_item.h"
#include "items/interactive_item.h"
#include "items/interactive_item_on_location.h"
#include "items/usable_item.h"

namespace {

const char* const kKeys[] = {"position_columns_pairs",
                             "position_vertical_step",
                             "back_sprite",
                             "hilight_sprite",
                             "speed_move_to_panel",
                             "visibility_rect",
                             "id",
                             "contur_sprite",
                             "founded_sprite",
                             "loc_id",
                             "check",
                             "use_back_sprite",
                             "particle_system",
                             "item_moving_speed",
                             "full_sprite",
                             "position",
                             "start_scale",
                             "rotation",
                             "layer",
                             "usable_item_id",
                             "interact_on_id",
                             "on_click_handler",
                             "state",
                             "front_anim",
                             "highlight",
                             "highlight_pos",
                             "hidden_item_id",
                             "hidden_item_idies",
                             "prev_click_on_items",
                             "particles_offset",
                             "location",
                             "highlight_opened",
                             "time_for_blink",
                             "blink_factor",
                             "gears_for_cursor_anim",
                             "front_anim_ex",
                             "sequences",
                             "name",
                             "hge_anim",
                             "back_anim",
                             "back_layer",
                             "font",
                             "text",
                             "properties"};

using fuzz::Input;

void PushValue(lua_State* L, Input& in, int depth) {
  fuzz::PushValue(L, in, depth, kKeys);
}

// Reads the pushed value with `read` when it is a table, then pops it.
template <typename Read>
void ReadTable(lua_State* L, Input& in, Read read) {
  PushValue(L, in, 4);
  try {
    if (lua_istable(L, -1)) read();
  } catch (const crush_exception&) {
    // Bad tables are fatal by design.
  }
  lua_settop(L, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptState state;
  lua_State* L = state.get();
  Input in(data, size);
  while (!in.Empty()) {
    const InteractiveItem::Kind kind = in.Byte() % 2
                                           ? InteractiveItem::kEvidence
                                           : InteractiveItem::kInteractive;
    switch (in.Byte() % 5) {
      case 0:
        ReadTable(L, in, [&] { InteractiveItem::LoadCommon(L, kind); });
        break;
      case 1:
        ReadTable(L, in, [&] { InteractiveItem::LoadList(L, kind); });
        break;
      case 2:
        ReadTable(L, in, [&] {
          InteractiveItemOnLocation::LoadCommon(L, kind);
          InteractiveItemOnLocation item(L, kind, nullptr);
          item.OnClick(-1, -1, true);
          item.Update(0.5f);
        });
        break;
      case 3:
        ReadTable(L, in, [&] { UsableItem::LoadCommon(L, kind); });
        break;
      default:
        ReadTable(L, in, [&] {
          std::unique_ptr<UsableItem> item;
          if (kind == InteractiveItem::kEvidence)
            item = std::make_unique<DoorItem>(nullptr);
          else
            item = std::make_unique<UsableItem>(nullptr);
          item->LoadFromLuaTable(L);
          item->OnClick(0, 0, true);
          item->Update(0.5f);
        });
    }
    std::set<std::string> ids;
    for (const auto& item : InteractiveItem::items(kind))
      if (!ids.insert(item->GetName()).second) std::abort();
  }
  InteractiveItem::ClearAll();
  UsableItem::ResetCommon();
  return 0;
}
