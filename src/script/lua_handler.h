// A named, optional script callback, as a rule read from a script table
// ("on_click", "on_fade_in", ...). Copyable like LuaFunction.
#pragma once

#include <string>

#include "script/lua_function.h"

class LuaHandler {
 public:
  LuaHandler() = default;
  // A handler of the global function `function_name`, named "unknown".
  LuaHandler(lua_State* L, const std::string& function_name);
  LuaHandler(const LuaHandler&) = default;
  LuaHandler& operator=(const LuaHandler&) = default;
  virtual ~LuaHandler() = default;

  // Reads field `key` of the table at the top of the stack. A missing field
  // leaves the handler invalid, or is the fatal error "handler : " + key +
  // " not found" when `mandatory`.
  void Load(lua_State* L, const std::string& key, bool mandatory);

  // Calls the function (LuaFunction::Call_va grammar). Every failure becomes
  // the fatal error "error in call lua function: " + ToString of the
  // function + " cause: " + the cause. False when the handler is invalid.
  bool Call(const char* format, ...);

  bool IsValid() const { return function_.IsValid(); }
  std::string ToString() const;
  const std::string& name() const { return name_; }
  const LuaFunction& function() const { return function_; }

 private:
  lua_State* L_ = nullptr;
  std::string name_;
  LuaFunction function_;
};
