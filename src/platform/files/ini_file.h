// INI access on one file, preserving other sections, keys and comments.
//
// Section and key names ignore letter case; a value is the text after the
// first "=", trimmed, one pair of surrounding quotes removed. Lines that are
// not touched by a write keep their exact bytes, order and line ends. A
// write goes to a temporary file in the same folder that then replaces the
// file by a rename, so the file is always either the old or the new one.
// The parsed file is cached and read again when its identity, size or
// modification time changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class IniFile {
 public:
  IniFile() = default;
  ~IniFile() = default;
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The value of section/key in the file at path, or nothing when the file,
  // the section or the key is missing.
  std::optional<std::string> Get(const std::string& path,
                                 const std::string& section,
                                 const std::string& key);
  // Sets section/key, adding the section or key when missing and creating
  // the file when needed. False with *error set when the file cannot be
  // written; the file then keeps its old content.
  bool Set(const std::string& path, const std::string& section,
           const std::string& key, const std::string& value,
           std::string* error);

 private:
  struct Stamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtime_sec = 0, mtime_nsec = 0;
    bool operator==(const Stamp& other) const;
  };
  static Stamp StampOf(const std::string& path);
  // Makes lines_ the content of path.
  void Refresh(const std::string& path);
  bool WriteAtomically(const std::string& path, std::string* error);

  std::string cached_path_;
  Stamp cached_stamp_;
  bool cached_ = false;
  std::vector<std::string> lines_;  // without "\n", "\r" kept
  bool crlf_ = false;               // line end used for added lines
  bool final_newline_ = true;
};

}  // namespace platform
