// What every family file of the `hge` library binds with: the native-function
// wall and the argument readers (script_function.h), the control lookup, and
// the helpers below. A family file includes this header and
// script_families.h, and nothing of the runtime's own stack handling.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

#include "script/control_lookup.h"
#include "script_api/script_function.h"

class AScreen;

namespace script {

// Pushes a text with its length.
void push_text(lua_State* L, const std::string& text);

// The current screen when it is a standard screen, else null.
std::shared_ptr<AScreen> current_screen();
// The current screen for a function that acts on it; without one, the fatal
// error `function` + ": there is no current screen".
std::shared_ptr<AScreen> require_current_screen(const char* function);

// The control whose id is argument 1 (read as arg_string under
// `reporting_name`), found with find_control: a script error when missing.
template <typename Control>
std::shared_ptr<Control> find_control_arg(lua_State* L,
                                          const char* reporting_name) {
  return find_control<Control>(arg_string(L, 1, reporting_name));
}
// The same, found with find_control_direct: a fatal error when missing.
template <typename Control>
std::shared_ptr<Control> find_control_arg_direct(lua_State* L,
                                                 const char* reporting_name) {
  return find_control_direct<Control>(arg_string(L, 1, reporting_name));
}

}  // namespace script
