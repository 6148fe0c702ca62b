// INI access on one file, preserving other sections, keys and comments.
#pragma once

namespace platform {

class IniFile {
 public:
  IniFile() = default;
  ~IniFile() = default;
};

}  // namespace platform
