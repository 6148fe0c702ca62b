// File functions of the `hge` library: the current folder, file and folder
// listings, the open-file dialog, opening a game folder on the desktop and
// the byte cipher of a file. Paths from scripts stay inside the game's
// folders: absolute paths and ".." are refused with a log line.
#include <unistd.h>

#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/file_dialog.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "app/launch_target.h"
#include "platform/atomic_file.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

void Warn(const std::string& line) {
  if (g_hge) g_hge->System_Log("%s", line.c_str());
}

void ChangeFolder(const std::string& folder, const char* function) {
  if (folder.empty() || chdir(folder.c_str()) != 0)
    Warn(std::string("WARNING: ") + function + ": can't change to '" + folder +
         "'");
}

int hge_set_cur_dir_to_user_folder(lua_State*) {
  ChangeFolder(GameConfig::user_folder, "set_cur_dir_to_user_folder");
  return 0;
}

int hge_set_cur_dir_to_game_folder(lua_State*) {
  ChangeFolder(GameConfig::game_folder, "set_cur_dir_to_game_folder");
  return 0;
}

// With a pattern a new listing starts; without one the next name comes;
// "" ends it.
int Enumerate(lua_State* L, bool folders, const char* function) {
  const char* found = nullptr;
  if (script::arg_count(L) >= 1 && !lua_isnil(L, 1)) {
    std::string pattern = script::arg_string(L, 1, function);
    if (!LaunchTarget::StaysInside(pattern)) {
      Warn(std::string("WARNING: ") + function +
           ": refused a pattern outside the game's folders: " + pattern);
      script::push_text(L, "");
      return 1;
    }
    if (g_hge)
      found = folders ? g_hge->Resource_EnumFolders(pattern.c_str())
                      : g_hge->Resource_EnumFiles(pattern.c_str());
  } else if (g_hge) {
    found = folders ? g_hge->Resource_EnumFolders(nullptr)
                    : g_hge->Resource_EnumFiles(nullptr);
  }
  script::push_text(L, found ? found : "");
  return 1;
}

int hge_enum_files(lua_State* L) { return Enumerate(L, false, "enum_files"); }

int hge_enum_folders(lua_State* L) {
  return Enumerate(L, true, "enum_folders");
}

int hge_open_file_dialog(lua_State* L) {
  std::string filter = script::arg_string(L, 1, "open_file_dialog");
  std::string problem;
  std::string chosen = FileDialog::Run(
      FileDialog::FindCommand(FileDialog::ParseFilters(filter)), &problem);
  if (!problem.empty()) Warn("WARNING: open_file_dialog: " + problem);
  script::push_text(L, chosen);
  return 1;
}

int hge_open_folder(lua_State* L) {
  std::string folder = script::arg_string(L, 1, "open_folder");
  if (!LaunchTarget::StaysInside(folder)) {
    Warn("WARNING: open_folder: refused a folder outside the game's folder: " +
         folder);
    return 0;
  }
  for (char& c : folder)
    if (c == '\\') c = '/';
  std::string target =
      LaunchTarget::Resolve(folder + "/", GameConfig::game_folder);
  if (target.empty()) {
    Warn("WARNING: open_folder: no such folder: " + folder);
    return 0;
  }
  if (g_hge) g_hge->System_Launch(target.c_str());
  return 0;
}

// Applying it twice with the same key gives the file back. An empty key
// would leave the file as it is while the script believes it enciphered,
// so it is refused.
int hge_crypt_file(lua_State* L) {
  std::string path = script::arg_string(L, 1, "crypt_file");
  std::string key = script::arg_string(L, 2, "crypt_file");
  if (key.empty()) {
    Warn("WARNING: crypt_file: refused an empty key for " + path);
    return 0;
  }
  if (!LaunchTarget::StaysInside(path)) {
    Warn("WARNING: crypt_file: refused a file outside the game's folders: " +
         path);
    return 0;
  }
  uint32_t size = 0;
  void* data = g_hge ? g_hge->Resource_Load(path.c_str(), &size) : nullptr;
  if (!data) CRUSH("can't open file:" + path + ".");
  std::unique_ptr<void, void (*)(void*)> owner(
      data, [](void* block) { g_hge->Resource_Free(block); });
  std::string bytes(static_cast<const char*>(data), size);
  owner.reset();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
  std::string reason;
  if (!platform::WriteFileAtomically(path, bytes, &reason))
    CRUSH("can't open file:" + path + ".");
  return 0;
}

}  // namespace

const luaL_Reg kHgeFilesFunctions[] = {
    HGE_SCRIPT_FUNCTION("set_cur_dir_to_user_folder",
                        hge_set_cur_dir_to_user_folder),
    HGE_SCRIPT_FUNCTION("set_cur_dir_to_game_folder",
                        hge_set_cur_dir_to_game_folder),
    HGE_SCRIPT_FUNCTION("enum_files", hge_enum_files),
    HGE_SCRIPT_FUNCTION("enum_folders", hge_enum_folders),
    HGE_SCRIPT_FUNCTION("open_file_dialog", hge_open_file_dialog),
    HGE_SCRIPT_FUNCTION("open_folder", hge_open_folder),
    HGE_SCRIPT_FUNCTION("crypt_file", hge_crypt_file),
    {nullptr, nullptr}};
