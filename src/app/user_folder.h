// The folders the game lives in: the executable's folder, the game folder
// (where "assets/" lies) and the per-user folder for config.ini, the log
// and the saves.
//
// Portable mode: when the executable lies on a removable drive, that is
// under one of the mount roots "/media/" or "/run/media/" where desktops
// mount USB sticks, the user folder is "saves/" beside the executable,
// provided a file can be written there. Otherwise it is
// $XDG_DATA_HOME (default ~/.local/share) + path prefix + title + postfix.
#pragma once

#include <string>
#include <vector>

class UserFolder {
 public:
  // Folder of the running executable, ending in "/".
  static std::string GetExeFolder();
  // The folder holding "assets/": the executable's folder, else its parent
  // (an executable in a build folder beside the assets), else the installed
  // data folder (InstalledDataFolder), else "" when none holds it.
  static std::string FindGameFolder(const std::string& exe_folder);
  // Where an installed game keeps its data, relative to the executable's
  // folder and ending in "/": "../share/<name>/" for the usual layout.
  static std::string InstalledDataFolder();
  // True when path lies under one of the removable mount roots.
  static bool IsRemovable(const std::string& path,
                          const std::vector<std::string>& roots = {
                              "/media/", "/run/media/"});
  // The user folder, ending in "/", creating folders as needed; reads the
  // current path prefix and postfix each call. Raises the fatal error
  // "Error: can't get user path to application data." when it cannot.
  static std::string Get(const std::string& title);
  // Same with the executable's folder and the mount roots given.
  static std::string Get(const std::string& title,
                         const std::string& exe_folder,
                         const std::vector<std::string>& removable_roots);
  // $XDG_DATA_HOME, else ~/.local/share; "" when there is no home.
  static std::string DataHome();
  // Creates every missing folder of path; true when it exists afterwards.
  static bool MakeFolders(const std::string& path);
  // A name that stays inside the folder it is joined to: not empty, no
  // folder separator, not "." or "..", at most 255 bytes.
  static bool IsPlainFileName(const std::string& name);
  // The name with each folder separator replaced by "_"; "_" for "", "."
  // and "..". Titles and postfixes become one folder name this way.
  static std::string CleanFolderName(const std::string& name);
  // A relative path of clean names ("/Tamsel/" stays, "/../x/" becomes
  // "/x/"): leading and trailing "/" kept, "", "." and ".." dropped.
  static std::string CleanRelativePath(const std::string& path);
};

// The name the rest of the game uses.
inline std::string GetUserFolder(const std::string& title) {
  return UserFolder::Get(title);
}
