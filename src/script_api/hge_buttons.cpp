// Button functions of the `hge` library: the state, caption and hit test of
// a button of the current screen.
#include <memory>
#include <string>

#include "controls/button.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

using Controls::Button;

// Looked up with find_control_direct, so a missing button is a fatal error, whereas setting the
// state and the hit test use find_control and raise a script error.
int hge_button_get_state(lua_State* L) {
  auto button = script::find_control_arg_direct<Button>(L, "button_get_state");
  lua_pushinteger(L, button->GetState());
  return 1;
}

int hge_button_set_state(lua_State* L) {
  auto button = script::find_control_arg<Button>(L, "button_set_state");
  button->SetState(script::arg_int(L, 2));
  return 0;
}

int hge_button_set_text(lua_State* L) {
  // Both arguments are read before the lookup, so a bad text argument is reported before a missing
  // button.
  std::string id = script::arg_string(L, 1, "button_set_text");
  std::string text = script::arg_string(L, 2, "button_set_text");
  find_control_direct<Button>(id)->SetText(text);
  return 0;
}

int hge_button_test_point(lua_State* L) {
  auto button = script::find_control_arg<Button>(L, "button_test_point");
  // Both coordinates are narrowed from script numbers to float, and the hit result is pushed as a
  // boolean.
  lua_pushboolean(
      L, button->TestPoint(static_cast<float>(script::arg_number(L, 2)),
                           static_cast<float>(script::arg_number(L, 3))));
  return 1;
}

}  // namespace

const luaL_Reg kHgeButtonsFunctions[] = {
    HGE_SCRIPT_FUNCTION("button_get_state", hge_button_get_state),
    HGE_SCRIPT_FUNCTION("button_set_state", hge_button_set_state),
    HGE_SCRIPT_FUNCTION("button_set_text", hge_button_set_text),
    HGE_SCRIPT_FUNCTION("button_test_point", hge_button_test_point),
    {nullptr, nullptr}};
