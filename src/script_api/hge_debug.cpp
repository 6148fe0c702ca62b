// Diagnostics functions of the `hge` library.
#include "debug.h"
#include "script_api/script_families.h"
#include "script_api/script_function.h"

namespace {

int hge_set_developer_mode(lua_State* L) {
  SetDeveloperMode(lua_arg_bool(L, 1));
  return 0;
}

}  // namespace

const luaL_Reg kHgeDebugFunctions[] = {
    HGE_SCRIPT_FUNCTION("set_developer_mode", hge_set_developer_mode),
    {nullptr, nullptr}};
