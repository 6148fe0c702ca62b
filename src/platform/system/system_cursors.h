// The desktop's standard mouse cursors, created on first use and shown on
// request (int state 1024). Accepts the HGECURSOR_* numbers and the
// desktop's classic numeric cursor ids (32512 arrow, 32513 I-beam...).
#pragma once

#include <array>

struct SDL_Cursor;

namespace platform {

class SystemCursors {
 public:
  SystemCursors() = default;
  ~SystemCursors();
  SystemCursors(const SystemCursors&) = delete;
  SystemCursors& operator=(const SystemCursors&) = delete;

  // HGECURSOR_* for a state value; HGECURSOR_ARROW for unknown values.
  static int Normalize(int value);
  // Shows the cursor (needs the video subsystem); false when it can't.
  bool Show(int value);
  // Frees the cursors (before the video subsystem goes away).
  void Clear();

 private:
  std::array<SDL_Cursor*, 12> cursors_{};
};

}  // namespace platform
