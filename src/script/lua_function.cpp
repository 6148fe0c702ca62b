/*
 * Holds a script function by global name or registry reference and calls it with the shared call
 * grammar. Loading pops the value it reads. A call pushes the function, by name first, then hands
 * the arguments and results to script::call_function_va.
 */
#include "script/lua_function.h"

#include "app/crush_exception.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"

LuaFunction::LuaFunction(lua_State* L, const std::string& name)
    : L_(L), name_(name) {}

// The registry reference may be shared with copies, so it is kept.
LuaFunction::~LuaFunction() { ref_ = -1; }

// luaL_ref pops the function itself, so both branches leave the value off the stack. Loading a
// string keeps any earlier reference, but in calls the name then wins.
void LuaFunction::LoadFromLua(lua_State* L) {
  L_ = L;
  if (lua_type(L, -1) == LUA_TSTRING) {
    name_ = lua_tostring(L, -1);
    lua_pop(L, 1);
  } else if (lua_isfunction(L, -1)) {
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    CRUSH("Unknow type. Function can be string or function.");
  }
}

bool LuaFunction::LoadFromField(lua_State* L, const char* key) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, key);
  // The guard pops the nil here; after LoadFromLua it has nothing left to pop, since that call
  // already removed the value.
  if (lua_isnil(L, -1)) return false;
  LoadFromLua(L);
  return true;
}

std::string LuaFunction::ToString() const {
  if (!IsValid()) return "Invalid function";
  if (name_.empty()) return "Lua function (refId)=" + std::to_string(ref_);
  return "Lua function (func)=" + name_;
}

bool LuaFunction::Call_va(const char* format, ...) {
  va_list args;
  va_start(args, format);
  script::VaListEnd end_args(args);
  return Call_va_list(format, args);
}

bool LuaFunction::Call_va_list(const char* format, va_list args) {
  if (!IsValid()) return false;
  if (!name_.empty()) {
    lua_getglobal(L_, name_.c_str());
    if (!lua_isfunction(L_, -1)) {
      lua_pop(L_, 1);
      CRUSH("can't find global function by name:" + name_);
    }
  } else {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_);
    if (!lua_isfunction(L_, -1)) {
      lua_pop(L_, 1);
      CRUSH("can't find function by ref");
    }
  }
  script::CallStyle style{ToString(), true, " ", "LuaFunction::Call_va"};
  script::call_function_va(L_, style, format, args);
  return true;
}
