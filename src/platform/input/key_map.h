// Keyboard numbering: SDL key codes to the engine's virtual-key codes
// (HGEK_*). Their names live in platform/key_table.h.
#pragma once

namespace platform {

class KeyMap {
 public:
  // The virtual key for an SDL key code (layout-aware, as a typed letter
  // names its key); keys the layout gives no known code fall back to their
  // physical position on a US keyboard. 0 for keys without a code.
  static int FromSdl(int sdl_keycode, int sdl_scancode);
};

}  // namespace platform
