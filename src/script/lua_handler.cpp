/*
 * Wraps a LuaFunction with the name of the table field it came from, and turns any exception
 * raised while calling it into one fatal error.
 */
#include "script/lua_handler.h"

#include <cstdarg>
#include <exception>

#include "app/crush_exception.h"
#include "script/lua_support.h"

LuaHandler::LuaHandler(lua_State* L, const std::string& function_name)
    : L_(L), name_("unknown"), function_(L, function_name) {}

void LuaHandler::Load(lua_State* L, const std::string& key, bool mandatory) {
  L_ = L;
  name_ = key;
  if (!function_.LoadFromField(L, key.c_str()) && mandatory)
    CRUSH("handler : " + key + " not found");
}

// Only an exception leaves the try block without returning. A crush_exception is also sent to the
// debug output, and an exception of unknown kind gives the message without a cause.
bool LuaHandler::Call(const char* format, ...) {
  va_list args;
  va_start(args, format);
  script::VaListEnd end_args(args);
  std::string cause;
  bool standard = true;
  try {
    return function_.Call_va_list(format, args);
  } catch (const crush_exception& error) {
    SendToDebugOutput(error);
    cause = error.what();
  } catch (const std::exception& error) {
    cause = error.what();
  } catch (...) {
    standard = false;
  }
  std::string message = "error in call lua function: " + function_.ToString();
  if (standard) message += " cause: " + cause;
  CRUSH(message);
}

std::string LuaHandler::ToString() const {
  return name_ + " = " + function_.ToString();
}
