/*
 * Translates SDL key events into virtual-key codes in two passes. FromKeycode maps the layout's
 * key code through offset arithmetic for letters, digits, numpad digits and F1 to F12, and through
 * a switch for the remaining keys; anything else gives 0. When that gives 0, FromSdl rebuilds the
 * key code a US layout would give the same physical key and maps that instead. This way a key
 * whose layout symbol lies outside these ranges still gets a code.
 */
#include "input/key_map.h"

#include <SDL.h>

#include "platform/hge.h"

namespace platform {
namespace {

int FromKeycode(SDL_Keycode code) {
  // The offset arithmetic needs each range to be contiguous in both numberings, so that SDLK_c,
  // which is SDLK_a + 2, becomes HGEK_A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return HGEK_A + (code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return HGEK_0 + (code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return HGEK_F1 + (code - SDLK_F1);
  // SDL numbers keypad 0 after keypad 9, so it cannot join this range and is handled in the
  // switch.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
    return HGEK_NUMPAD1 + (code - SDLK_KP_1);
  switch (code) {
    case SDLK_KP_0:
      return HGEK_NUMPAD0;
    case SDLK_ESCAPE:
      return HGEK_ESCAPE;
    case SDLK_BACKSPACE:
      return HGEK_BACKSPACE;
    case SDLK_TAB:
      return HGEK_TAB;
    case SDLK_RETURN:
    // Both Return codes and keypad Enter share HGEK_ENTER; left and right Shift, Ctrl and Alt
    // likewise merge into one code each, while the two GUI keys stay separate.
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return HGEK_ENTER;
    case SDLK_SPACE:
      return HGEK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return HGEK_ALT;
    case SDLK_LGUI:
      return HGEK_LWIN;
    case SDLK_RGUI:
      return HGEK_RWIN;
    case SDLK_APPLICATION:
      return HGEK_APPS;
    case SDLK_PAUSE:
      return HGEK_PAUSE;
    case SDLK_CAPSLOCK:
      return HGEK_CAPSLOCK;
    case SDLK_NUMLOCKCLEAR:
      return HGEK_NUMLOCK;
    case SDLK_SCROLLLOCK:
      return HGEK_SCROLLLOCK;
    case SDLK_PAGEUP:
      return HGEK_PGUP;
    case SDLK_PAGEDOWN:
      return HGEK_PGDN;
    case SDLK_HOME:
      return HGEK_HOME;
    case SDLK_END:
      return HGEK_END;
    case SDLK_INSERT:
      return HGEK_INSERT;
    case SDLK_DELETE:
      return HGEK_DELETE;
    case SDLK_LEFT:
      return HGEK_LEFT;
    case SDLK_UP:
      return HGEK_UP;
    case SDLK_RIGHT:
      return HGEK_RIGHT;
    case SDLK_DOWN:
      return HGEK_DOWN;
    case SDLK_BACKQUOTE:
      return HGEK_GRAVE;
    case SDLK_MINUS:
      return HGEK_MINUS;
    case SDLK_EQUALS:
      return HGEK_EQUALS;
    case SDLK_BACKSLASH:
      return HGEK_BACKSLASH;
    case SDLK_LEFTBRACKET:
      return HGEK_LBRACKET;
    case SDLK_RIGHTBRACKET:
      return HGEK_RBRACKET;
    case SDLK_SEMICOLON:
      return HGEK_SEMICOLON;
    case SDLK_QUOTE:
      return HGEK_APOSTROPHE;
    case SDLK_COMMA:
      return HGEK_COMMA;
    case SDLK_PERIOD:
      return HGEK_PERIOD;
    case SDLK_SLASH:
      return HGEK_SLASH;
    case SDLK_KP_MULTIPLY:
      return HGEK_MULTIPLY;
    case SDLK_KP_DIVIDE:
      return HGEK_DIVIDE;
    case SDLK_KP_MINUS:
      return HGEK_SUBTRACT;
    case SDLK_KP_PLUS:
      return HGEK_ADD;
    case SDLK_KP_PERIOD:
    case SDLK_KP_DECIMAL:
      return HGEK_DECIMAL;
    // Unlisted keys, such as F13 and above, give 0, which FromSdl takes as the cue to try the
    // scancode.
    default:
      return 0;
  }
}

// The key code a US layout gives a physical key that produces characters.
SDL_Keycode UsKeycode(SDL_Scancode scancode) {
  // Letters and 1 to 9 are contiguous scancodes. Scancode 0 follows 9 in scancode order, whereas
  // SDLK_0 precedes SDLK_1, so 0 needs its own case.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return SDLK_a + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return SDLK_1 + (scancode - SDL_SCANCODE_1);
  switch (scancode) {
    case SDL_SCANCODE_0:
      return SDLK_0;
    case SDL_SCANCODE_GRAVE:
      return SDLK_BACKQUOTE;
    case SDL_SCANCODE_MINUS:
      return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS:
      return SDLK_EQUALS;
    case SDL_SCANCODE_BACKSLASH:
    // The extra key beside left Shift on ISO keyboards counts as Backslash.
    case SDL_SCANCODE_NONUSBACKSLASH:
      return SDLK_BACKSLASH;
    case SDL_SCANCODE_LEFTBRACKET:
      return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET:
      return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_SEMICOLON:
      return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE:
      return SDLK_QUOTE;
    case SDL_SCANCODE_COMMA:
      return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD:
      return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH:
      return SDLK_SLASH;
    default:
      // Keys that produce no character get SDL's scancode-based key code, which is the form SDL
      // already uses for F1, the arrows and the like, so FromKeycode can still match them.
      return SDL_SCANCODE_TO_KEYCODE(scancode);
  }
}

}  // namespace

int KeyMap::FromSdl(int sdl_keycode, int sdl_scancode) {
  int key = FromKeycode(sdl_keycode);
  // The scancode is range-checked before the cast; SDL_SCANCODE_UNKNOWN and out-of-range values
  // skip the fallback and return 0.
  if (key == 0 && sdl_scancode > SDL_SCANCODE_UNKNOWN &&
      sdl_scancode < SDL_NUM_SCANCODES) {
    key = FromKeycode(UsKeycode(static_cast<SDL_Scancode>(sdl_scancode)));
  }
  return key;
}

}  // namespace platform
