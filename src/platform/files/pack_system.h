// Zip packs and the disk, searched in attach order then the disk.
//
// Names are normalised ("\" becomes "/", leading "./" dropped) and looked up
// exactly first, then ignoring letter case, so that data written for a
// case-insensitive file system still loads here. Enumeration lists bare
// names: the matches of each pack in attach order, each pack's matches
// sorted, then the disk's matches sorted, every name once.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class PackSystem {
 public:
  PackSystem();
  ~PackSystem();
  PackSystem(const PackSystem&) = delete;
  PackSystem& operator=(const PackSystem&) = delete;

  // Opens a zip pack, with the passphrase when one is given (traditional
  // zip encryption). The passphrase is checked by reading one entry. On
  // failure returns false and sets *error to a one-line reason, or to ""
  // when the file does not exist.
  bool Attach(const std::string& filename, const char* password,
              std::string* error);
  void Remove(const std::string& filename);
  void RemoveAll();

  // The whole file from the first pack that holds it, else from the disk.
  bool Load(const std::string& name, std::vector<char>* data) const;

  // Bare names of the files (folders) matching a path whose last part may
  // hold the wildcards "*" and "?".
  std::vector<std::string> ListFiles(const std::string& pattern) const;
  std::vector<std::string> ListFolders(const std::string& pattern) const;

  // Engine-style enumeration: with a pattern, the first match; with
  // nullptr, the next match of the last pattern; nullptr at the end. The
  // text stays valid until the next call for the same kind.
  const char* Enumerate(const char* pattern, bool folders);

  // "\" to "/", repeated "/" collapsed, leading "./" removed.
  static std::string NormaliseName(const std::string& name);
  // The disk path that names an existing file or folder, matching each
  // component exactly or else ignoring case; empty when there is none.
  static std::string ResolveDiskPath(const std::string& path);
  // Windows-style wildcard match ignoring ASCII case.
  static bool WildcardMatch(const std::string& pattern,
                            const std::string& name);

 private:
  struct Pack;
  std::vector<std::string> List(const std::string& pattern, bool folders) const;

  struct Cursor {
    std::vector<std::string> names;
    size_t next = 0;
  };

  std::vector<std::unique_ptr<Pack>> packs_;
  Cursor files_cursor_, folders_cursor_;
};

}  // namespace platform
