// The one table of virtual-key names (HGEK_* codes of platform/hge.h): the
// readable names of Input_GetKeyName and of input scripts ("Escape", "F1"),
// and the script names of the game's key-name table ("HGEK_ESCAPE").
#pragma once

#include <string>

namespace platform {

class KeyTable {
 public:
  // Readable name ("Escape", "A", "F1", "Left Mouse"); "" for unnamed codes.
  static const char* Name(int key);

  // Script name ("HGEK_ESCAPE", "HGEK_NUMPAD0"); "" for unnamed codes and
  // for Backspace, which the game's key-name table leaves unnamed.
  static std::string ScriptName(int key);

  // The key named by a readable name (any letter case), by its HGEK_ name
  // ("HGEK_ESCAPE", "HGEK_BACKSPACE" too) or by its decimal code of two or
  // more digits (a lone digit names the digit key); 0 when unknown.
  static int FromName(const std::string& name);
};

}  // namespace platform
