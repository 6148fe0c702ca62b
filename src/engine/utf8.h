// UTF-8 decoding for text drawing: every invalid sequence becomes one "?".
#pragma once

#include <cstddef>
#include <string>

// Decodes one code point from text[0..length); stores it in *code and
// returns the number of bytes used (at least 1 when length > 0). An invalid
// or truncated sequence yields "?" and uses one byte.
size_t Utf8DecodeOne(const char* text, size_t length, char32_t* code);
std::u32string Utf8ToCodePoints(const char* text);
std::u32string Utf8ToCodePoints(const std::string& text);
