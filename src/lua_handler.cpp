/*
 * Wraps a named Lua function as a handler. Load fetches the field named by key from the table on
 * top of the Lua stack into the wrapped function. Call passes a printf-style argument list to it
 * and turns any exception into a fatal crush that names the function.
 */
#include "lua_handler.h"

#include <cstdarg>
#include <exception>

#include "crush_exception.h"

LuaHandler::LuaHandler(lua_State* L, const std::string& function_name)
    : L_(L), name_("unknown"), function_(L, function_name) {}

void LuaHandler::Load(lua_State* L, const std::string& key, bool mandatory) {
  L_ = L;
  name_ = key;
  lua_getfield(L, -1, key.c_str());
  if (!lua_isnil(L, -1)) {
    function_.LoadFromLua(L);
    return;
  }
  // A nil field is popped so the table stays on top; a missing handler is fatal only when it is
  // mandatory.
  lua_pop(L, 1);
  if (mandatory) CRUSH("handler : " + key + " not found");
}

bool LuaHandler::Call(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string cause;
  bool standard = true;
  bool called = false;
  try {
    called = function_.Call_va_list(format, args);
    va_end(args);
    return called;
  } catch (const std::exception& error) {
    cause = error.what();
  } catch (...) {
    standard = false;
  }
  va_end(args);
  std::string message = "error in call lua function: " + function_.ToString();
  if (standard) message += " cause: " + cause;
  CRUSH(message);
}

std::string LuaHandler::ToString() const {
  return name_ + " = " + function_.ToString();
}
