// System functions of the `hge` library: where the player's files live and
// how the scripts store them.
#include <string>

#include "app/game_config.h"
#include "app/user_folder.h"
#include "platform/atomic_file.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

int hge_get_path_to_user_data(lua_State* L) {
  script::push_text(L, GameConfig::user_folder);
  return 1;
}

// write_user_file(name, text [, keep_backup]) -> true | nil, reason
// Replaces the file `name` of the player's folder so that a full disk or a
// crash never costs the old copy; keep_backup first stores the old copy as
// name .. ".bak".
int hge_write_user_file(lua_State* L) {
  std::string name = script::arg_string(L, 1, "write_user_file");
  size_t size = 0;
  const char* text = lua_tolstring(L, 2, &size);
  bool keep_backup = script::arg_bool(L, 3);
  std::string reason;
  if (!UserFolder::IsPlainFileName(name)) {
    reason = "not a plain file name: " + name;
  } else if (!text) {
    reason = "no text to write";
  } else if (GameConfig::user_folder.empty()) {
    reason = "no user folder";
  } else {
    std::string path = GameConfig::user_folder + name;
    if (platform::WriteFileAtomically(path, std::string(text, size), &reason,
                                      keep_backup ? path + ".bak" : "")) {
      lua_pushboolean(L, 1);
      return 1;
    }
  }
  lua_pushnil(L);
  script::push_text(L, reason);
  return 2;
}

}  // namespace

const luaL_Reg kHgeSystemFunctions[] = {
    HGE_SCRIPT_FUNCTION("get_path_to_user_data", hge_get_path_to_user_data),
    HGE_SCRIPT_FUNCTION("write_user_file", hge_write_user_file),
    {nullptr, nullptr}};
