/*
 * Locates the executable folder, the game data folder and the per-user folder on Linux. Get
 * chooses between portable saves beside an executable on a removable mount and a folder under the
 * XDG data home. That folder is built from the config prefix, the title and the postfix, with each
 * level created by MakeFolders; if a level cannot be made, Get raises the fatal error. The Clean
 * helpers turn config text into names that stay below the data home.
 */
#include "app/user_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/crush_exception.h"
#include "app/game_config.h"

namespace {

const char* kNoUserPath = "Error: can't get user path to application data.";

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string UserFolder::DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore relative values.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the password database supplies the home instead.
  if (!home || !*home) {
    passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return std::string(home) + "/.local/share";
}

std::string UserFolder::GetExeFolder() {
  std::string path(4096, '\0');
  // At most 4095 bytes are read; readlink adds no terminator, so the string is cut to the returned
  // length, and failure gives the relative "./".
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "./";
  path.resize(static_cast<size_t>(length));
  // Keeps everything up to and including the last '/', e.g. "/opt/game/bin/run" gives
  // "/opt/game/bin/".
  return path.substr(0, path.rfind('/') + 1);
}

std::string UserFolder::FindGameFolder(const std::string& exe_folder) {
  if (IsFolder(exe_folder + "assets")) return exe_folder;
  std::string parent = exe_folder;
  // Dropping the trailing '/' first lets rfind find the parent's separator: "/opt/game/bin/"
  // becomes "/opt/game/".
  if (!parent.empty()) parent.pop_back();
  parent = parent.substr(0, parent.rfind('/') + 1);
  if (!parent.empty() && IsFolder(parent + "assets")) return parent;
  const std::string installed = exe_folder + InstalledDataFolder();
  // Normalised, so "/usr/bin/../share/x/" is returned as "/usr/share/x/".
  if (!exe_folder.empty() && IsFolder(installed + "assets"))
    return std::filesystem::path(installed).lexically_normal().string();
  return {};
}

std::string UserFolder::InstalledDataFolder() {
  // The build gives the path from the executable's install folder to the
  // data's, so that both may move together under another prefix.
  return GAME_DATA_FROM_BIN "/";
}

bool UserFolder::IsRemovable(const std::string& path,
                             const std::vector<std::string>& roots) {
  // Something must follow the root, so "/media/" itself is not removable while "/media/usb/game/"
  // is.
  for (const std::string& root : roots)
    if (path.compare(0, root.size(), root) == 0 && path.size() > root.size())
      return true;
  return false;
}

bool UserFolder::MakeFolders(const std::string& path) {
  // The search starts at index 1 so a leading '/' yields no empty first part; "/a/b/" creates
  // "/a", then "/a/b", then the whole path.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // Existing levels pass through EEXIST, and mode 0700 applies only to newly made ones; any
    // other mkdir failure stops the walk.
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST is also returned for a plain file, so the final check confirms that the path is a
  // folder.
  return IsFolder(path);
}

std::string UserFolder::Get(const std::string& title) {
  return Get(title, GetExeFolder(), {"/media/", "/run/media/"});
}

std::string UserFolder::Get(const std::string& title,
                            const std::string& exe_folder,
                            const std::vector<std::string>& removable_roots) {
  if (IsRemovable(exe_folder, removable_roots)) {
    std::string candidate = exe_folder + "saves/";
    if (MakeFolders(candidate)) {
      // Append mode creates the probe file without truncating an existing one; opening it proves
      // the drive takes writes.
      std::ofstream probe(candidate + "test.log", std::ios::app);
      if (probe) return candidate;
    }
    // A drive that cannot be written falls back to the data folder.
  }
  std::string data_home = DataHome();
  // The data home itself is created as well, since a fresh account may lack it.
  if (data_home.empty() || !MakeFolders(data_home)) CRUSH(kNoUserPath);
  // The prefix, title and postfix come from config.ini: cleaned, they can
  // only name folders below the data home.
  std::string prefix_folder =
      data_home + CleanRelativePath(GameConfig::path_prefix);
  if (!MakeFolders(prefix_folder)) CRUSH(kNoUserPath);
  if (prefix_folder.back() != '/') prefix_folder += '/';
  // Title and postfix become one folder name: "Game" with postfix "/x" gives "Game_x/".
  std::string folder =
      prefix_folder + CleanFolderName(title + GameConfig::path_postfix) + "/";
  if (!MakeFolders(folder)) CRUSH(kNoUserPath);
  return folder;
}

bool UserFolder::IsPlainFileName(const std::string& name) {
  // The explicit length of 3 makes the NUL byte one of the searched characters, alongside '/' and
  // '\'.
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string UserFolder::CleanFolderName(const std::string& name) {
  std::string clean = name;
  for (char& c : clean)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  // Only the whole name is compared, so "..x" or "a.." stay as they are.
  if (clean.empty() || clean == "." || clean == "..") return "_";
  return clean;
}

std::string UserFolder::CleanRelativePath(const std::string& path) {
  std::string clean;
  std::string::size_type start = 0;
  // The loop runs until start passes the size, so the part after the last separator is read too;
  // "\a\..\b/" gives "/a/b/" and "" gives "/".
  while (start <= path.size()) {
    std::string::size_type end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty() && part != "." && part != ".." &&
        part.find('\0') == std::string::npos)
      clean += "/" + part;
    start = end + 1;
  }
  return clean + "/";
}
