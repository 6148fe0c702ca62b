/*
 * Walks UTF-8 text one decoded sequence at a time with the platform's strict decoder, and treats
 * each byte that does not start a valid sequence as a one-byte character. Counting, validation and
 * removal therefore agree on where characters begin. AppendCharacter encodes a code point into one
 * to four bytes. LoadFontField looks a font up by field name and falls back to the system font.
 */
#include "controls/text_support.h"

#include "app/globals.h"
#include "platform/utf8.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// Decodes the character at `offset`; false when the bytes there are not a
// valid sequence.
bool DecodeAt(const std::string& text, size_t offset, size_t* used) {
  // Strict decoding reports 0 bytes used for a bad sequence; stepping one byte instead lets the
  // callers resynchronise on the next byte.
  char32_t code = 0;
  *used = platform::Utf8DecodeOne(text.data() + offset, text.size() - offset,
                                  &code, platform::Utf8Mode::kStrict);
  if (*used > 0) return true;
  *used = 1;
  return false;
}

}  // namespace

int CountCharacters(const std::string& text) {
  int count = 0;
  // count rises once per step, valid or not: "a", a stray continuation byte 0x80 and "b" count as
  // 3.
  for (size_t i = 0; i < text.size(); ++count) {
    size_t used = 0;
    DecodeAt(text, i, &used);
    i += used;
  }
  return count;
}

bool IsValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    size_t used = 0;
    if (!DecodeAt(text, i, &used)) return false;
    i += used;
  }
  return true;
}

// Surrogates and values past U+10FFFF have no UTF-8 form. Example: U+00E9 is below 0x800, so it
// becomes 0xC0|0x03 and 0x80|0x29, the bytes C3 A9.
bool AppendCharacter(std::string& text, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | code >> 6));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | code >> 12));
    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | code >> 18));
    text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return true;
}

void RemoveLastCharacter(std::string& text) {
  size_t last = 0;
  // Scans forward from the start, so broken bytes split the same way as in CountCharacters; on
  // empty text last stays 0 and the erase removes nothing.
  for (size_t i = 0; i < text.size();) {
    size_t used = 0;
    DecodeAt(text, i, &used);
    last = i;
    i += used;
  }
  text.erase(last);
}

std::shared_ptr<hgeFont> LoadFontField(lua_State* L, const char* name,
                                       const std::string& control_id) {
  // The first lookup has no fallback, so a font that is missing can be told apart from one that
  // loaded.
  std::shared_ptr<hgeFont> font = lua_get_font(L, name, false);
  if (font) return font;
  const std::string wanted = lua_get_string(L, name, "");
  // Nothing is logged for an absent or empty field, or while g_hge is null.
  if (!wanted.empty() && g_hge)
    g_hge->System_Log(
        "can't find font '%s' of control '%s'; the system font "
        "is used.",
        wanted.c_str(), control_id.c_str());
  return lua_get_font(L, name, true);
}

}  // namespace Controls
