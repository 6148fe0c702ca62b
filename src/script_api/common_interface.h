// The `hge` script library: the registration table of every native function,
// gathered from the families under script_api/.
#pragma once

#include <lua.hpp>

// The null-terminated list of (script name, function) pairs of the `hge`
// library; also used for name completion in the developer console.
const luaL_Reg* hge_library_functions();

// Creates the global table `hge`, records it as a loaded module and pops it.
void register_hge_library(lua_State* L);
