// Diagnostics functions of the `hge` library: the log, developer mode and
// the loaded-texture list.
#include <cstdio>
#include <string>

#include "app/debug.h"
#include "app/globals.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// One value as the log shows it.
std::string log_text(lua_State* L, int index) {
  // Only the listed Lua types get their own text; full userdata, threads and any other type fall
  // to "unknown".
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TSTRING:
      return lua_tostring(L, index);
    case LUA_TNUMBER: {
      char text[32];
      // Six significant digits: 3.14159265 logs as 3.14159, 2 as 2, and 1e20 as 1e+20.
      std::snprintf(text, sizeof text, "%.6g", lua_tonumber(L, index));
      return text;
    }
    case LUA_TTABLE:
      return "some table";
    case LUA_TFUNCTION:
      return "some function";
    case LUA_TLIGHTUSERDATA:
      return "some lightuserdata";
    case LUA_TNIL:
    case LUA_TNONE:
      return "nil";
    default:
      return "unknown";
  }
}

int hge_log(lua_State* L) {
  std::string line;
  // Each value is followed by one space, so log(1, true) writes "1 true " with a trailing space.
  for (int i = 1, count = script::arg_count(L); i <= count; ++i)
    line += log_text(L, i) + " ";
  // Passing the line as a %s argument keeps a % in script text from being read as a format
  // directive.
  if (g_hge) g_hge->System_Log("%s", line.c_str());
  return 0;
}

int hge_is_debug(lua_State* L) {
  // The answer is always false; nothing is read from the arguments.
  lua_pushboolean(L, false);
  return 1;
}

int hge_set_developer_mode(lua_State* L) {
  SetDeveloperMode(script::arg_bool(L, 1));
  return 0;
}

int hge_write_loaded_textures_to_log(lua_State* L) {
  std::string order =
      script::arg_count(L) >= 1
          ? script::arg_string(L, 1, "write_loaded_textures_to_log")
          : "name";
  // Two one-byte flags: "size" gives {1, 0}, "ugly_size" gives {0, 1}, and "name" or any other
  // text gives {0, 0}.
  const char flags[2] = {order == "size", order == "ugly_size"};
  if (g_hge) g_hge->System_SetState(HGE_TEXTURELIST, flags);
  return 0;
}

}  // namespace

const luaL_Reg kHgeDebugFunctions[] = {
    HGE_SCRIPT_FUNCTION("log", hge_log),
    HGE_SCRIPT_FUNCTION("is_debug", hge_is_debug),
    HGE_SCRIPT_FUNCTION("set_developer_mode", hge_set_developer_mode),
    HGE_SCRIPT_FUNCTION("write_loaded_textures_to_log",
                        hge_write_loaded_textures_to_log),
    {nullptr, nullptr}};
