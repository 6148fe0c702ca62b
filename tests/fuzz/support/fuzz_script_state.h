// A fresh script state for one fuzz input, installed as the game's own with
// an empty "g_user_data", and closed (the previous one back) at the end.
#pragma once

#include <lua.hpp>

#include "app/globals.h"

namespace fuzz {

class ScriptState {
 public:
  ScriptState() : L_(luaL_newstate()), previous_(g_lua_state) {
    g_lua_state = L_;
    lua_newtable(L_);
    lua_setglobal(L_, "g_user_data");
  }
  ~ScriptState() {
    g_lua_state = previous_;
    lua_close(L_);
  }
  ScriptState(const ScriptState&) = delete;
  ScriptState& operator=(const ScriptState&) = delete;

  lua_State* get() const { return L_; }

 private:
  lua_State* L_;
  lua_State* previous_;
};

}  // namespace fuzz
