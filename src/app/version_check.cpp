/*
 * Runs a version check on the player's folder at start-up. It compares the version key of the
 * player's config.ini with the shipped configuration's. On a mismatch, save tables move aside and
 * the shipped configuration is copied over the player's. Run reads the shipped file by pointing
 * the engine at it briefly, BackUpSaves enumerates and renames the saves, and CopyFile writes
 * through the platform's atomic writer.
 */
#include "app/version_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "platform/atomic_file.h"
#include "platform/hge.h"

namespace {

// Characters other than letters, digits, '.', '-' and '_' become '_', so "1.2/beta" gives
// "backup_version_1.2_beta"; an empty old version gives "backup_version_none".
std::string BackupFolderName(const std::string& old_version) {
  std::string name = "backup_version_";
  for (char c : old_version) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  if (old_version.empty()) name += "none";
  return name;
}

}  // namespace

bool VersionCheck::CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::string content((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
  // Only badbit is treated as failure; reaching the end of the file is the normal way out of the
  // read.
  if (in.bad()) return false;
  std::string error;
  return platform::WriteFileAtomically(to, content, &error);
}

std::string VersionCheck::BackUpSaves(HGE* hge, const std::string& user_folder,
                                      const std::string& old_version) {
  std::vector<std::string> saves;
  // The engine yields one name relative to user_folder per call until null; all names are
  // collected before any file is moved.
  for (const char* name =
           hge->Resource_EnumFiles((user_folder + "*.tbl").c_str());
       name; name = hge->Resource_EnumFiles())
    saves.push_back(name);
  // With no saves, no backup folder is made and "" is returned, so Run logs nothing.
  if (saves.empty()) return {};

  // A new folder each time, so that an older backup is never mixed in.
  std::string base = user_folder + BackupFolderName(old_version);
  std::string folder = base;
  // mkdir doubles as the existence test: on EEXIST the names base_2, base_3 and onward are tried
  // up to base_1000, then the backup is given up.
  for (int n = 2; mkdir(folder.c_str(), 0700) != 0; ++n) {
    if (errno != EEXIST || n > 1000) {
      hge->System_Log("WARNING: can't create backup folder %s", folder.c_str());
      return {};
    }
    folder = base + "_" + std::to_string(n);
  }
  for (const std::string& name : saves) {
    std::string from = user_folder + name;
    // A failed move is only logged and the loop goes on; that save stays in the user folder.
    if (std::rename(from.c_str(), (folder + "/" + name).c_str()) != 0)
      hge->System_Log("WARNING: can't move %s to %s", from.c_str(),
                      folder.c_str());
  }
  return folder + "/";
}

std::string VersionCheck::Run(HGE* hge, const std::string& user_folder,
                              const std::string& initial_config) {
  std::string user_version = hge->Ini_GetString("game", "version", "");
  std::string ini_file = hge->System_GetState(HGE_INIFILE);
  // The engine reads keys only from its current INI file, so it is pointed at the shipped file for
  // one read and restored right after.
  hge->System_SetState(HGE_INIFILE, initial_config.c_str());
  std::string version = hge->Ini_GetString("game", "version", "");
  hge->System_SetState(HGE_INIFILE, ini_file.c_str());
  // Equal versions, including both missing as "", leave the folder untouched.
  if (user_version == version) return version;

  std::string backup = BackUpSaves(hge, user_folder, user_version);
  if (!backup.empty())
    hge->System_Log("version %s replaced by %s: saves moved to %s",
                    user_version.c_str(), version.c_str(), backup.c_str());
  // The configuration is reset even when there were no saves or the backup failed.
  if (!CopyFile(initial_config, user_folder + "config.ini"))
    CRUSH("can't copy config.ini to user folder.");
  return version;
}
