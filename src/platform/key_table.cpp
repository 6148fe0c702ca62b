/*
 * Answers key-name lookups from two sources. One is the hand-written kNamedKeys array, searched
 * linearly; the other is RangeNames, built on first use and indexed by code, which holds the
 * generated names of letters, digits, numpad digits and function keys. Name and ScriptName try the
 * array first and then the ranges. FromName reads numeric codes first, then matches the array's
 * readable or HGEK_ names, then the range names, all without regard to letter case.
 */
#include "platform/key_table.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

#include "platform/hge.h"

namespace platform {
namespace {

struct KeyEntry {
  int key;
  const char* name;      // readable name
  const char* id;        // suffix of the HGEK_ name
  // In the table below only Backspace is false, so its ScriptName is empty, yet FromName still
  // accepts "HGEK_BACKSPACE".
  bool scripted = true;  // named in the game's key-name table
};

// Every named virtual key. Letters, digits, numpad digits and function keys
// are generated from their ranges in the lookups below.
const KeyEntry kNamedKeys[] = {
    {HGEK_LBUTTON, "Left Mouse", "LBUTTON"},
    {HGEK_RBUTTON, "Right Mouse", "RBUTTON"},
    {HGEK_MBUTTON, "Middle Mouse", "MBUTTON"},
    {HGEK_ESCAPE, "Escape", "ESCAPE"},
    {HGEK_BACKSPACE, "Backspace", "BACKSPACE", false},
    {HGEK_TAB, "Tab", "TAB"},
    {HGEK_ENTER, "Enter", "ENTER"},
    {HGEK_SPACE, "Space", "SPACE"},
    {HGEK_SHIFT, "Shift", "SHIFT"},
    {HGEK_CTRL, "Ctrl", "CTRL"},
    {HGEK_ALT, "Alt", "ALT"},
    {HGEK_LWIN, "LWin", "LWIN"},
    {HGEK_RWIN, "RWin", "RWIN"},
    {HGEK_APPS, "Apps", "APPS"},
    {HGEK_PAUSE, "Pause", "PAUSE"},
    {HGEK_CAPSLOCK, "CapsLock", "CAPSLOCK"},
    {HGEK_NUMLOCK, "NumLock", "NUMLOCK"},
    {HGEK_SCROLLLOCK, "ScrollLock", "SCROLLLOCK"},
    {HGEK_PGUP, "PgUp", "PGUP"},
    {HGEK_PGDN, "PgDn", "PGDN"},
    {HGEK_HOME, "Home", "HOME"},
    {HGEK_END, "End", "END"},
    {HGEK_INSERT, "Insert", "INSERT"},
    {HGEK_DELETE, "Delete", "DELETE"},
    {HGEK_LEFT, "Left", "LEFT"},
    {HGEK_UP, "Up", "UP"},
    {HGEK_RIGHT, "Right", "RIGHT"},
    {HGEK_DOWN, "Down", "DOWN"},
    {HGEK_GRAVE, "Grave", "GRAVE"},
    {HGEK_MINUS, "Minus", "MINUS"},
    {HGEK_EQUALS, "Equals", "EQUALS"},
    {HGEK_BACKSLASH, "Backslash", "BACKSLASH"},
    {HGEK_LBRACKET, "LBracket", "LBRACKET"},
    {HGEK_RBRACKET, "RBracket", "RBRACKET"},
    {HGEK_SEMICOLON, "Semicolon", "SEMICOLON"},
    {HGEK_APOSTROPHE, "Apostrophe", "APOSTROPHE"},
    {HGEK_COMMA, "Comma", "COMMA"},
    {HGEK_PERIOD, "Period", "PERIOD"},
    {HGEK_SLASH, "Slash", "SLASH"},
    {HGEK_MULTIPLY, "Multiply", "MULTIPLY"},
    {HGEK_DIVIDE, "Divide", "DIVIDE"},
    {HGEK_SUBTRACT, "Subtract", "SUBTRACT"},
    {HGEK_ADD, "Add", "ADD"},
    {HGEK_DECIMAL, "Decimal", "DECIMAL"},
};

// Names of the generated ranges, built once: "A".."Z", "0".."9",
// "Numpad0".."Numpad9", "F1".."F12".
struct RangeNames {
  // An empty entry marks a code with no generated name.
  std::string names[256];
  RangeNames() {
    for (int i = 0; i < 26; ++i) names[HGEK_A + i] = std::string(1, 'A' + i);
    for (int i = 0; i < 10; ++i) {
      names[HGEK_0 + i] = std::string(1, '0' + i);
      names[HGEK_NUMPAD0 + i] = "Numpad" + std::to_string(i);
    }
    for (int i = 0; i < 12; ++i)
      names[HGEK_F1 + i] = "F" + std::to_string(i + 1);
  }
};

const RangeNames& Ranges() {
  static const RangeNames ranges;
  return ranges;
}

const KeyEntry* NamedEntry(int key) {
  for (const KeyEntry& entry : kNamedKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace

const char* KeyTable::Name(int key) {
  if (const KeyEntry* entry = NamedEntry(key)) return entry->name;
  // Codes with no generated name return the empty string held in the table. The pointer stays
  // valid because the function-local static lives until the program ends.
  if (key > 0 && key < 256) return Ranges().names[key].c_str();
  return "";
}

int KeyTable::FromName(const std::string& name) {
  if (name.empty()) return 0;
  // A lone digit names its key; longer numbers are codes.
  if (name.size() > 1 &&
      name.find_first_not_of("0123456789") == std::string::npos) {
    // Only the first four digits are read: "27" gives 27, "99999" reads as 9999 and is refused,
    // and "0000000065" reads as 0 and gives 0.
    int key = std::atoi(name.substr(0, 4).c_str());
    return key > 0 && key < 256 ? key : 0;
  }
  // With the prefix, the rest of the name is matched against the id column ("ESCAPE"); without it,
  // against readable names, so "escape" matches "Escape".
  const bool prefixed = strncasecmp(name.c_str(), "HGEK_", 5) == 0;
  const char* bare = name.c_str() + (prefixed ? 5 : 0);
  for (const KeyEntry& entry : kNamedKeys) {
    if (strcasecmp(bare, prefixed ? entry.id : entry.name) == 0)
      return entry.key;
  }
  // Range names serve both forms. "F1" and "HGEK_F1" reach the same key, and "HGEK_NUMPAD0"
  // matches "Numpad0" because case is ignored.
  for (int key = 1; key < 256; ++key) {
    const std::string& range_name = Ranges().names[key];
    if (!range_name.empty() && strcasecmp(bare, range_name.c_str()) == 0)
      return key;
  }
  return 0;
}

std::string KeyTable::ScriptName(int key) {
  if (const KeyEntry* entry = NamedEntry(key))
    return entry->scripted ? std::string("HGEK_") + entry->id : std::string();
  if (key <= 0 || key >= 256 || Ranges().names[key].empty()) return {};
  std::string name = "HGEK_" + Ranges().names[key];
  // Uppercasing turns "Numpad3" into "HGEK_NUMPAD3", the same style as the array's ids.
  for (char& c : name) c = static_cast<char>(std::toupper(c));
  return name;
}

}  // namespace platform
