// UTF-8 text to code points, shared by the game's text drawing and the
// platform's typed text. One set of rules (no overlong forms, no surrogates,
// nothing past U+10FFFF) with two ways to meet a sequence that breaks them:
// text drawing shows it as "?" and goes on, typed text is refused whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class Utf8Mode {
  kLenient,  // an invalid or truncated sequence reads as "?", one byte long
  kStrict,   // an invalid or truncated sequence fails the decoding
};

// Decodes one code point from text[0..length) into *code and returns the
// bytes it used. Returns 0 for an empty text and, in strict mode, for an
// invalid or truncated sequence (*code is then unchanged); in lenient mode
// such a sequence gives "?" and uses one byte.
std::size_t Utf8DecodeOne(const char* text, std::size_t length, char32_t* code,
                          Utf8Mode mode);

// Appends the code points of text to *out. In strict mode an invalid text
// returns false and leaves *out unchanged; lenient decoding always succeeds.
bool Utf8Decode(std::string_view text, Utf8Mode mode, std::u32string* out);

}  // namespace platform
