/*
 * Tests KeyMap::FromSdl, which turns an SDL key symbol and scancode into the engine's key number,
 * and KeyTable, which turns key numbers into readable names and HGEK_ script names and reads names
 * or decimal codes back into numbers.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "input/key_map.h"
#include "platform/hge.h"
#include "platform/key_table.h"

using platform::KeyMap;
using platform::KeyTable;

TEST(SystemKeyMap, SdlKeysGetTheVirtualKeyNumbering) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int key;
  };
  // Left and right Shift both give 16, Return and keypad Enter both give 13, and F13 has no
  // number, giving 0.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
      {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
      {SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
      {SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
      {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
      {SDLK_END, SDL_SCANCODE_END, 35},
      {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      // A layout letter the table does not know falls back to the key's
      // place on a US keyboard (German o-umlaut sits on the semicolon key).
      {0xF6, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_F13, SDL_SCANCODE_F13, 0},
  };
  // The SDL symbol is printed on failure to show which case failed.
  for (const Case& c : cases) {
    EXPECT_EQ(KeyMap::FromSdl(c.sym, c.scancode), c.key) << "SDL key " << c.sym;
  }
}

// Every listed code must have a readable name and an HGEK_ script name, and both must map back to
// the code.
TEST(SystemKeyMap, NamesRoundTripAndAcceptTableNamesAndCodes) {
  // Every code of the key-name table has a readable name that leads back.
  const int named[] = {1,   2,   4,   9,   13,  27,  32,  16,  17,  18,  19,
                       20,  144, 145, 91,  92,  93,  33,  34,  35,  36,  37,
                       38,  39,  40,  45,  46,  48,  57,  65,  90,  96,  105,
                       106, 107, 109, 110, 111, 112, 123, 186, 187, 188, 189,
                       190, 191, 192, 219, 220, 221, 222};
  for (int key : named) {
    const std::string name = KeyTable::Name(key);
    EXPECT_FALSE(name.empty()) << key;
    EXPECT_EQ(KeyTable::FromName(name), key) << name;
    // ... and a script name that leads back too.
    const std::string script_name = KeyTable::ScriptName(key);
    EXPECT_EQ(script_name.rfind("HGEK_", 0), 0u) << key;
    EXPECT_EQ(KeyTable::FromName(script_name), key) << script_name;
  }
  // Backspace has a readable name but none in the game's key-name table;
  // input scripts still know it by its HGEK_ name.
  EXPECT_STREQ(KeyTable::Name(HGEK_BACKSPACE), "Backspace");
  // Backspace has no script name yet FromName still accepts HGEK_BACKSPACE.
  EXPECT_EQ(KeyTable::ScriptName(HGEK_BACKSPACE), "");
  EXPECT_EQ(KeyTable::FromName("HGEK_BACKSPACE"), HGEK_BACKSPACE);
  // Codes with no entry give an empty name.
  EXPECT_STREQ(KeyTable::Name(0x0C), "");
  EXPECT_STREQ(KeyTable::Name(999), "");

  struct Case {
    const char* name;
    int key;
  };
  // Names are matched without regard to case, with or without the HGEK_ prefix; decimal strings
  // are accepted up to 255, so "256" gives 0, as do an empty string, an unknown name and the bare
  // prefix.
  const Case cases[] = {
      {"Escape", HGEK_ESCAPE},
      {"escape", HGEK_ESCAPE},
      {"HGEK_ESCAPE", HGEK_ESCAPE},
      {"hgek_pgdn", HGEK_PGDN},
      {"Enter", HGEK_ENTER},
      {"a", HGEK_A},
      {"HGEK_Z", HGEK_Z},
      {"5", HGEK_5},
      {"HGEK_0", HGEK_0},
      {"F10", HGEK_F10},
      {"Numpad3", HGEK_NUMPAD3},
      {"HGEK_NUMPAD3", HGEK_NUMPAD3},
      {"27", HGEK_ESCAPE},
      {"186", HGEK_SEMICOLON},
      {"256", 0},
      {"", 0},
      {"Esc_", 0},
      {"HGEK_", 0},
  };
  // The name is printed on failure to show which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(KeyTable::FromName(c.name), c.key) << c.name;
}
