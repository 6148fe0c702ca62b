// Small helpers shared by the text controls: UTF-8 character counting and
// editing of typed text, and font fields that log names they cannot find.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

class hgeFont;

namespace Controls {

// Characters of a UTF-8 text as the fonts draw them: every invalid byte
// counts as one character (drawn as "?").
int CountCharacters(const std::string& text);
bool IsValidUtf8(const std::string& text);
// Appends a code point as UTF-8; false (and nothing appended) for values
// that are not characters (surrogates, beyond U+10FFFF).
bool AppendCharacter(std::string& text, char32_t code);
// Removes the last character, or the last byte of a broken sequence.
void RemoveLastCharacter(std::string& text);

// The font named by field `name` of the table on top of the stack, or the
// system font. A name that no resource script declares is logged with the
// control's id before the system font stands in.
std::shared_ptr<hgeFont> LoadFontField(lua_State* L, const char* name,
                                       const std::string& control_id);

}  // namespace Controls
