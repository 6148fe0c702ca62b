/*
 * Maps HGE cursor numbers, and the desktop's numeric ids, to SDL system cursors, creating each
 * cursor on first Show and caching it in one slot per HGECURSOR_* value until Clear frees them
 * all.
 */
#include "system/system_cursors.h"

#include <SDL.h>

#include "platform/hge.h"

namespace platform {
namespace {

// Normalize's result indexes cursors_, whose size is 12, so the count must stay in step with the
// array.
static_assert(HGECURSOR_COUNT == 12, "one SDL cursor slot per system cursor");

// HGECURSOR_ARROW and every unmatched value fall to the default arrow.
SDL_SystemCursor ToSdl(int cursor) {
  switch (cursor) {
    case HGECURSOR_IBEAM:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case HGECURSOR_WAIT:
      return SDL_SYSTEM_CURSOR_WAIT;
    case HGECURSOR_CROSSHAIR:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case HGECURSOR_WAITARROW:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    case HGECURSOR_SIZENWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case HGECURSOR_SIZENESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case HGECURSOR_SIZEWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case HGECURSOR_SIZENS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case HGECURSOR_SIZEALL:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case HGECURSOR_NO:
      return SDL_SYSTEM_CURSOR_NO;
    case HGECURSOR_HAND:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

SystemCursors::~SystemCursors() { Clear(); }

int SystemCursors::Normalize(int value) {
  // Values already in HGECURSOR_* range pass through unchanged; anything else is treated as a
  // desktop id.
  if (value >= 0 && value < HGECURSOR_COUNT) return value;
  switch (value) {
    case 32513:
      return HGECURSOR_IBEAM;
    case 32514:
      return HGECURSOR_WAIT;
    case 32515:
      return HGECURSOR_CROSSHAIR;
    case 32650:
      return HGECURSOR_WAITARROW;  // application starting
    case 32642:
      return HGECURSOR_SIZENWSE;
    case 32643:
      return HGECURSOR_SIZENESW;
    case 32644:
      return HGECURSOR_SIZEWE;
    case 32645:
      return HGECURSOR_SIZENS;
    case 32640:  // size
    case 32646:
      return HGECURSOR_SIZEALL;
    case 32648:
      return HGECURSOR_NO;
    case 32649:
      return HGECURSOR_HAND;
    default:
      return HGECURSOR_ARROW;  // arrow, up arrow, help, icon
  }
}

bool SystemCursors::Show(int value) {
  // Cursors can only be created once video is initialised, so Show fails early instead of caching
  // a null.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const int cursor = Normalize(value);
  // Created once per slot, then reused on every later Show.
  if (!cursors_[cursor])
    cursors_[cursor] = SDL_CreateSystemCursor(ToSdl(cursor));
  // A failed creation leaves the slot null, so the next Show tries again.
  if (!cursors_[cursor]) return false;
  SDL_SetCursor(cursors_[cursor]);
  return true;
}

void SystemCursors::Clear() {
  // Slots are reset to null, so a later Show re-creates them and the destructor's second Clear
  // frees nothing twice.
  for (SDL_Cursor*& cursor : cursors_) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
}

}  // namespace platform
