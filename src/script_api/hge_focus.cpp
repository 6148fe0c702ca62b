// Keyboard focus among the current screen's controls, for scripts.
#include <memory>
#include <string>

#include "agame_window.h"
#include "ascreen.h"
#include "lua_support.h"
#include "script_api/script_families.h"
#include "script_api/script_function.h"

namespace {

int hge_control_set_focus(lua_State* L) {
  std::string id = lua_arg_string(L, 1, "set_input_focus");
  auto screen =
      std::dynamic_pointer_cast<AScreen>(AGameWindow::GetCurrentScreen());
  // An unknown id (GUI id -1) names no object and so clears the focus.
  if (screen) screen->GetGui()->SetFocus(screen->GetControlId(id));
  return 0;
}

}  // namespace

const luaL_Reg kHgeFocusFunctions[] = {
    HGE_SCRIPT_FUNCTION("control_set_focus", hge_control_set_focus),
    {nullptr, nullptr}};
