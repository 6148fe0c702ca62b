// Keyboard numbering: SDL key codes to the engine's virtual-key codes
// (HGEK_*), and key names both ways for Input_GetKeyName and the input
// scripts of the automation mode.
#pragma once

#include <string>

namespace platform {

class KeyMap {
 public:
  // The virtual key for an SDL key code (layout-aware, as a typed letter
  // names its key); keys the layout gives no known code fall back to their
  // physical position on a US keyboard. 0 for keys without a code.
  static int FromSdl(int sdl_keycode, int sdl_scancode);

  // Readable name ("Escape", "A", "F1", "Left Mouse"); "" for unnamed codes.
  static const char* Name(int key);

  // The key named by a readable name (any letter case), by its HGEK_ name
  // ("HGEK_ESCAPE") or by its decimal code of two or more digits (a lone
  // digit names the digit key); 0 when unknown.
  static int FromName(const std::string& name);
};

}  // namespace platform
