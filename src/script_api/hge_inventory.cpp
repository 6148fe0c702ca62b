// Inventory functions of the `hge` library: loading the inventory and the
// evidence items, dragging and releasing, the location's usable items and
// doors with their states, and the hot spots left to use.
#include <memory>
#include <string>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/globals.h"
#include "items/door_item.h"
#include "items/interactive_item.h"
#include "items/interactive_items_panel.h"
#include "items/usable_item.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/stack_guard.h"
#include "script_api/binding.h"
#include "script_api/location_args.h"
#include "script_api/script_families.h"

namespace {

using script::current_location;
using script::location_arg;

// Runs `load` with argument 1 on top of the stack; fatal when no table.
template <typename Load>
int with_table_arg(lua_State* L, const std::string& message, Load load) {
  // The check runs before the guard is made, so a non-table argument never reaches a loader. The
  // message names the script function that was called.
  if (!lua_istable(L, 1)) CRUSH(message);
  script::StackGuard guard(L);
  // A copy of argument 1 is pushed because the loaders take no stack index and read the table from
  // the top. When a script passes extra arguments, index 1 is not the top.
  lua_pushvalue(L, 1);
  load();
  return 0;
}

// The four loaders differ only in the call they make and the kind they pass. The call is
// LoadCommon or LoadList, and the kind is kInteractive or kEvidence. with_table_arg supplies the
// table check and the stack handling.
int hge_load_interactive_items_common(lua_State* L) {
  return with_table_arg(L, "not table. load_interactive_items_common.", [L] {
    InteractiveItem::LoadCommon(L, InteractiveItem::kInteractive);
  });
}

int hge_load_interactive_items(lua_State* L) {
  return with_table_arg(L, "not table. load_interactive_items.", [L] {
    InteractiveItem::LoadList(L, InteractiveItem::kInteractive);
  });
}

int hge_load_evidence_items_common(lua_State* L) {
  return with_table_arg(L, "not table. load_evidence_items_common.", [L] {
    InteractiveItem::LoadCommon(L, InteractiveItem::kEvidence);
  });
}

int hge_load_evidence_items(lua_State* L) {
  return with_table_arg(L, "not table. load_evidence_items.", [L] {
    InteractiveItem::LoadList(L, InteractiveItem::kEvidence);
  });
}

// Marks every interactive item kFounded, including items whose state is their DeletedState().
// location_found_all_interactives below skips those items.
int hge_set_state_interactive_items(lua_State*) {
  for (const auto& item : InteractiveItem::items(InteractiveItem::kInteractive))
    item->SetState(InteractiveItem::kFounded);
  return 0;
}

// Unlike set_state_interactive_items, this leaves alone each item whose current state equals its
// own DeletedState(). Only the other items become kFounded.
int hge_location_found_all_interactives(lua_State*) {
  for (const auto& item : InteractiveItem::items(InteractiveItem::kInteractive))
    if (item->GetState() != item->DeletedState())
      item->SetState(InteractiveItem::kFounded);
  return 0;
}

int hge_finish_dragging_interactive_item(lua_State* L) {
  // location_arg gets 1, the number of arguments this function reads itself; the flag is argument
  // 1. Without a location the flag is still read, but nothing is released.
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "finish_dragging_interactive_item");
  const bool accepted = script::arg_bool(L, 1);
  if (location) location->ReleaseDraggedItem(accepted);
  return 0;
}

int hge_location_release_interactive_item(lua_State* L) {
  // FirstHeld's result is only tested for truth. The same bool is returned to the script, so the
  // caller learns whether ReturnSelected ran.
  const bool held = static_cast<bool>(
      InteractiveItem::FirstHeld(InteractiveItem::kInteractive));
  if (held) InteractiveItem::ReturnSelected();
  lua_pushboolean(L, held);
  return 1;
}

int hge_location_interactive_items_update(lua_State* L) {
  script::find_control_arg<InteractiveItemsPanel>(
      L, "location_interactive_items_update")
      ->Refresh();
  return 0;
}

// The point of an is_over function: its arguments, else the mouse.
void point_arg(lua_State* L, float* x, float* y) {
  // With two or more arguments, arguments 1 and 2 give the point, read as integers and widened to
  // float. For example, (120, 45) tests 120.0, 45.0 wherever the mouse is. With fewer arguments
  // the mouse position is used.
  if (script::arg_count(L) >= 2) {
    *x = static_cast<float>(script::arg_int(L, 1));
    *y = static_cast<float>(script::arg_int(L, 2));
  } else if (g_hge) {
    // Without the engine object the caller's values are kept, and both is_over functions start x
    // and y at 0.
    g_hge->Input_GetMousePos(x, y);
  }
}

int hge_location_is_over_ii(lua_State* L) {
  float x = 0.0f, y = 0.0f;
  point_arg(L, &x, &y);
  std::shared_ptr<LocationScreen> location = current_location();
  // This is false without a current location, and then IsOverInventoryItem is not called.
  lua_pushboolean(L, location && location->IsOverInventoryItem(x, y));
  return 1;
}

int hge_location_is_over_ui(lua_State* L) {
  float x = 0.0f, y = 0.0f;
  point_arg(L, &x, &y);
  std::shared_ptr<LocationScreen> location = current_location();
  // This is the same rule as location_is_over_ii, tested against usable items instead.
  lua_pushboolean(L, location && location->IsOverUsableItem(x, y));
  return 1;
}

// The lookup is by id on the given location. A missing item is fatal with the id in the message,
// so callers never get null back.
std::shared_ptr<UsableItem> usable_of(const LocationScreen& location,
                                      const std::string& id) {
  std::shared_ptr<UsableItem> item = location.FindUsableItem(id);
  if (!item) CRUSH("can't find usable item with id:'" + id + "'.");
  return item;
}

// This is the door counterpart of usable_of: it looks up by id and is fatal with the id in the
// message, so the result is never null.
std::shared_ptr<DoorItem> door_of(const LocationScreen& location,
                                  const std::string& id) {
  std::shared_ptr<DoorItem> door = location.FindDoorItem(id);
  if (!door) CRUSH("can't find door item with id:'" + id + "'.");
  return door;
}

int hge_location_usable_blink(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "location_usable_blink");
  // The id is read before the location check, so a missing id argument is reported before a wrong
  // screen type.
  const std::string id = script::arg_string(L, 1, "location_usable_blink");
  // Here a missing location is fatal, while the get_state and set_state functions below quietly do
  // nothing without one.
  if (!location) CRUSH("Screen type is not Location");
  usable_of(*location, id)->Blink();
  return 0;
}

int hge_location_door_blink(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "location_door_blink");
  const std::string id = script::arg_string(L, 1, "location_door_blink");
  if (!location) CRUSH("Screen type is not Location");
  door_of(*location, id)->Blink();
  return 0;
}

int hge_location_open_waiting_door(lua_State* L) {
  // This works on the current location only. It reads just the id, and location_arg is not used.
  const std::string id = script::arg_string(L, 1, "location_open_waiting_door");
  std::shared_ptr<LocationScreen> location = current_location();
  if (!location) CRUSH("Could not open Door. Screen type is not Location");
  door_of(*location, id)->OpenWaiting();
  return 0;
}

int hge_location_open_usable_item(lua_State* L) {
  const std::string id = script::arg_string(L, 1, "location_open_usable_item");
  std::shared_ptr<LocationScreen> location = current_location();
  if (!location) CRUSH("Could not open Door. Screen type is not Location");
  usable_of(*location, id)->Open();
  return 0;
}

int hge_door_item_get_state(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "door_item_get_state");
  const std::string id = script::arg_string(L, 1, "door_item_get_state");
  // With no location it returns no values, which the script sees as nil. A location without that
  // door is still fatal through door_of.
  if (!location) return 0;
  // The state reaches the script as an integer, and door_item_set_state takes it back with
  // arg_int.
  lua_pushinteger(L, door_of(*location, id)->GetState());
  return 1;
}

int hge_door_item_set_state(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 2, "door_item_set_state");
  const std::string id = script::arg_string(L, 1, "door_item_set_state");
  const int state = script::arg_int(L, 2);
  // Without a location nothing is set and no error is raised. An unknown id on a location is
  // fatal.
  if (location) door_of(*location, id)->SetState(state);
  return 0;
}

int hge_usable_item_get_state(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "usable_item_get_state");
  const std::string id = script::arg_string(L, 1, "usable_item_get_state");
  // As with doors, no location yields nil to the script, while an unknown id is fatal through
  // usable_of.
  if (!location) return 0;
  lua_pushinteger(L, usable_of(*location, id)->GetState());
  return 1;
}

int hge_usable_item_set_state(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 2, "usable_item_set_state");
  const std::string id = script::arg_string(L, 1, "usable_item_set_state");
  const int state = script::arg_int(L, 2);
  // Without a location this is silent, like door_item_set_state.
  if (location) usable_of(*location, id)->SetState(state);
  return 0;
}

int hge_screen_get_ui_rest(lua_State* L) {
  const std::string id = script::arg_string(L, 1, "screen_get_ui_rest");
  // The screen is looked up by id rather than taken from the current screen, so a script can ask
  // about a location it is not on. A missing screen, or one that is not a LocationScreen, is
  // fatal.
  auto location = std::dynamic_pointer_cast<LocationScreen>(
      AGameWindow::FindScreenById(id));
  if (!location) CRUSH("can't find screen by id: " + id);
  lua_pushinteger(L, location->CountUsableItemsLeft());
  return 1;
}

}  // namespace

// Lua stops reading the list at the {nullptr, nullptr} entry, so it must stay last. The strings
// are the names scripts call.
const luaL_Reg kHgeInventoryFunctions[] = {
    HGE_SCRIPT_FUNCTION("load_interactive_items_common",
                        hge_load_interactive_items_common),
    HGE_SCRIPT_FUNCTION("load_interactive_items", hge_load_interactive_items),
    HGE_SCRIPT_FUNCTION("set_state_interactive_items",
                        hge_set_state_interactive_items),
    HGE_SCRIPT_FUNCTION("load_evidence_items_common",
                        hge_load_evidence_items_common),
    HGE_SCRIPT_FUNCTION("load_evidence_items", hge_load_evidence_items),
    HGE_SCRIPT_FUNCTION("location_found_all_interactives",
                        hge_location_found_all_interactives),
    HGE_SCRIPT_FUNCTION("finish_dragging_interactive_item",
                        hge_finish_dragging_interactive_item),
    HGE_SCRIPT_FUNCTION("location_release_interactive_item",
                        hge_location_release_interactive_item),
    HGE_SCRIPT_FUNCTION("location_interactive_items_update",
                        hge_location_interactive_items_update),
    HGE_SCRIPT_FUNCTION("location_is_over_ii", hge_location_is_over_ii),
    HGE_SCRIPT_FUNCTION("location_is_over_ui", hge_location_is_over_ui),
    HGE_SCRIPT_FUNCTION("location_usable_blink", hge_location_usable_blink),
    HGE_SCRIPT_FUNCTION("location_door_blink", hge_location_door_blink),
    HGE_SCRIPT_FUNCTION("location_open_waiting_door",
                        hge_location_open_waiting_door),
    HGE_SCRIPT_FUNCTION("location_open_usable_item",
                        hge_location_open_usable_item),
    HGE_SCRIPT_FUNCTION("door_item_get_state", hge_door_item_get_state),
    HGE_SCRIPT_FUNCTION("door_item_set_state", hge_door_item_set_state),
    HGE_SCRIPT_FUNCTION("usable_item_get_state", hge_usable_item_get_state),
    HGE_SCRIPT_FUNCTION("usable_item_set_state", hge_usable_item_set_state),
    HGE_SCRIPT_FUNCTION("screen_get_ui_rest", hge_screen_get_ui_rest),
    {nullptr, nullptr},
};
