// System functions of the `hge` library: where the player's files live.
#include <string>

#include "app/game_config.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

int hge_get_path_to_user_data(lua_State* L) {
  script::push_text(L, GameConfig::user_folder);
  return 1;
}

}  // namespace

const luaL_Reg kHgeSystemFunctions[] = {
    HGE_SCRIPT_FUNCTION("get_path_to_user_data", hge_get_path_to_user_data),
    {nullptr, nullptr}};
