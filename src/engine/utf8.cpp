/*
 * Decodes UTF-8 into code points. Utf8DecodeOne reads a lead byte and its continuation bytes, then
 * checks the value. Utf8ToCodePoints walks a NUL-terminated string with it and appends one code
 * point per step.
 */
#include "engine/utf8.h"

#include <cstring>

size_t Utf8DecodeOne(const char* text, size_t length, char32_t* code) {
  if (length == 0) {
    *code = 0;
    return 0;
  }
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  unsigned char lead = s[0];
  size_t extra;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    *code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    *code = U'?';
    return 1;
  }
  // The continuation bytes would run past the end. For example, lead 0xE2 with length 2 needs 2
  // extra bytes, so it yields "?" for one byte.
  if (extra >= length) {
    *code = U'?';
    return 1;
  }
  for (size_t i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80) {
      *code = U'?';
      return 1;
    }
    value = value << 6 | (s[i] & 0x3F);
  }
  // Refuses overlong forms (0xC0 0x80 decodes to 0, below the minimum 0x80), values past U+10FFFF
  // and surrogate halves.
  if (value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    *code = U'?';
    return 1;
  }
  *code = value;
  return extra + 1;
}

std::u32string Utf8ToCodePoints(const char* text) {
  std::u32string out;
  if (!text) return out;
  size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    char32_t code;
    // Each step uses at least one byte, because length - i is above zero, so the loop always ends.
    i += Utf8DecodeOne(text + i, length - i, &code);
    out.push_back(code);
  }
  return out;
}

std::u32string Utf8ToCodePoints(const std::string& text) {
  return Utf8ToCodePoints(text.c_str());
}
