// What a new game version does to the player's folder: the save files
// ("*.tbl") move into a backup folder named after the old version, and
// config.ini is replaced by the initial configuration. Nothing is deleted.
#pragma once

#include <string>

class HGE;

class VersionCheck {
 public:
  // Compares game/version of the user's config.ini (the engine's current
  // INI file) with that of initial_config and, when they differ, backs up
  // the saves and resets the configuration. Returns the initial
  // configuration's version. Raises "can't copy config.ini to user
  // folder." when the reset fails.
  static std::string Run(HGE* hge, const std::string& user_folder,
                         const std::string& initial_config);
  // Moves every "*.tbl" of user_folder into a new backup folder there;
  // returns the backup folder (empty when there was nothing to move).
  static std::string BackUpSaves(HGE* hge, const std::string& user_folder,
                                 const std::string& old_version);
  // Copies a file through a temporary file and a rename.
  static bool CopyFile(const std::string& from, const std::string& to);
};
