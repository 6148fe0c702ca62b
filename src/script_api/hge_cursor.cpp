// Cursor functions of the `hge` library: named cursors, hiding, the system
// cursor, the mouse buttons and position, and what the cursor carries.
// Before the cursor manager exists (the first script runs earlier) the
// do-nothing manager answers.
#include "app/agame_window.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "items/interactive_item.h"
#include "managers/cursor_manager.h"
#include "managers/resourse_manager.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// cursor_add(name, animation, replay_time): a time of 0 replays on clicks.
int hge_cursor_add(lua_State* L) {
  std::string name = script::arg_string(L, 1, "cursor_add");
  std::string animation_name = script::arg_string(L, 2, "cursor_add");
  float time = static_cast<float>(script::arg_number(L, 3));
  // Only an exact 0 is swapped for the manager's constant; any other number, negative or
  // fractional, goes to Add unchanged.
  if (time == 0.0f) time = Helpers::Cursor::kReplayOnClick;
  // When no resource manager exists the pointer stays null, and the cursor is still added under
  // its name with that null animation.
  std::shared_ptr<hgeAnimation> animation;
  if (g_resource_manager)
    animation = g_resource_manager->GetAnimation(animation_name);
  g_cursor_manager->Add(name, animation, time);
  return 0;
}

int hge_cursor_select(lua_State* L) {
  std::string name = script::arg_string(L, 1, "cursor_select");
  // The name goes to the manager unchecked; what an unknown name does is decided inside Select.
  g_cursor_manager->Select(name);
  return 0;
}

int hge_cursor_hide(lua_State* L) {
  g_cursor_manager->SetHidden(script::arg_bool(L, 1), true);
  return 0;
}

int hge_cursor_show_system(lua_State* L) {
  g_cursor_manager->SetSystem(script::arg_bool(L, 1), false);
  return 0;
}

int hge_cursor_disable_buttons(lua_State* L) {
  g_cursor_manager->DisableButtons(script::arg_bool(L, 1));
  return 0;
}

int hge_cursor_disable_right_button(lua_State* L) {
  g_cursor_manager->DisableRightButton(script::arg_bool(L, 1));
  return 0;
}

int hge_cursor_get_pos(lua_State* L) {
  // Both coordinates start at 0, so scripts always receive two numbers, and those are (0, 0) when
  // the engine does not exist yet.
  float x = 0.0f, y = 0.0f;
  if (g_hge) g_hge->Input_GetMousePos(&x, &y);
  lua_pushnumber(L, x);
  lua_pushnumber(L, y);
  return 2;
}

int hge_cursor_set_pos(lua_State* L) {
  // Without the engine nothing happens, and arguments 1 and 2 are not even read, so missing
  // coordinates raise no error.
  if (g_hge)
    g_hge->Input_SetMousePos(static_cast<float>(script::arg_number(L, 1)),
                             static_cast<float>(script::arg_number(L, 2)));
  return 0;
}

int hge_cursor_is_over_screen(lua_State* L) {
  // The && short-circuits, so with no engine the answer is false and Input_IsMouseOver is never
  // called.
  lua_pushboolean(L, g_hge && g_hge->Input_IsMouseOver());
  return 1;
}

int hge_cursor_detach_ge(lua_State*) {
  g_cursor_manager->DropEntity();
  return 0;
}

int hge_cursor_get_ge_id(lua_State* L) {
  std::string id = g_cursor_manager->GetCarriedEntityId();
  script::push_text(L, id);
  return 1;
}

// The cursor carries the inventory item; an unknown id is reported.
int hge_cursor_attach_interactive_item(lua_State* L) {
  std::string id = script::arg_string(L, 1, "cursor_attach_interactive_item");
  // Only the kInteractive family is searched; an item of another family with the same id is not
  // found here.
  if (auto item = InteractiveItem::Find(InteractiveItem::kInteractive, id)) {
    g_cursor_manager->CarryEntity(item);
    return 0;
  }
  // A missing item is not fatal: a warning is logged when the engine exists, and the cursor's
  // carried entity is left as it was.
  if (g_hge)
    g_hge->System_Log(
        "WARNING: can't find interactive item with id: '%s' to attach to "
        "the cursor.",
        id.c_str());
  return 0;
}

int hge_set_render_interactive_item_over_cursor(lua_State* L) {
  // This is a static call on the window class; argument 1, read as a boolean, is its only input.
  AGameWindow::SetItemOverCursor(script::arg_bool(L, 1));
  return 0;
}

}  // namespace

// The table ends with the {nullptr, nullptr} sentinel, so any new entry has to go above it.
const luaL_Reg kHgeCursorFunctions[] = {
    HGE_SCRIPT_FUNCTION("cursor_add", hge_cursor_add),
    HGE_SCRIPT_FUNCTION("cursor_select", hge_cursor_select),
    HGE_SCRIPT_FUNCTION("cursor_hide", hge_cursor_hide),
    HGE_SCRIPT_FUNCTION("cursor_show_system", hge_cursor_show_system),
    HGE_SCRIPT_FUNCTION("cursor_disable_buttons", hge_cursor_disable_buttons),
    HGE_SCRIPT_FUNCTION("cursor_disable_right_button",
                        hge_cursor_disable_right_button),
    HGE_SCRIPT_FUNCTION("cursor_get_pos", hge_cursor_get_pos),
    HGE_SCRIPT_FUNCTION("cursor_set_pos", hge_cursor_set_pos),
    HGE_SCRIPT_FUNCTION("cursor_is_over_screen", hge_cursor_is_over_screen),
    HGE_SCRIPT_FUNCTION("cursor_detach_ge", hge_cursor_detach_ge),
    HGE_SCRIPT_FUNCTION("cursor_get_ge_id", hge_cursor_get_ge_id),
    HGE_SCRIPT_FUNCTION("cursor_attach_interactive_item",
                        hge_cursor_attach_interactive_item),
    HGE_SCRIPT_FUNCTION("set_render_interactive_item_over_cursor",
                        hge_set_render_interactive_item_over_cursor),
    {nullptr, nullptr}};
