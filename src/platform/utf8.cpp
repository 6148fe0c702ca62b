/*
 * Decodes UTF-8 one sequence at a time; strict mode stops on the first bad sequence, while the
 * lenient mode turns each bad byte into '?' and moves on by one byte.
 */
#include "platform/utf8.h"

namespace platform {
namespace {

// The code point of a valid sequence at the start of s[0..length), with its
// length in bytes; 0 when the sequence is invalid or truncated.
std::size_t DecodeValid(const unsigned char* s, std::size_t length,
                        char32_t* code) {
  const unsigned char lead = s[0];
  std::size_t extra;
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
    // Continuation bytes (10xxxxxx) and leads of F8 and above cannot start a sequence.
    return 0;
  }
  // Truncated input: lead E2 with length 2 needs extra 2 but has only 1 more byte.
  if (extra >= length) return 0;
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    value = value << 6 | (s[i] & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and surrogates are rejected; C0 80 decodes to 0, below
  // its minimum 0x80.
  if (value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *code = value;
  return extra + 1;
}

}  // namespace

std::size_t Utf8DecodeOne(const char* text, std::size_t length, char32_t* code,
                          Utf8Mode mode) {
  if (length == 0) return 0;
  const std::size_t used =
      DecodeValid(reinterpret_cast<const unsigned char*>(text), length, code);
  if (used > 0 || mode == Utf8Mode::kStrict) return used;
  *code = U'?';
  return 1;
}

// Code points are gathered locally and appended only on success, so a strict failure leaves out
// untouched.
bool Utf8Decode(std::string_view text, Utf8Mode mode, std::u32string* out) {
  std::u32string codes;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code;
    const std::size_t used =
        Utf8DecodeOne(text.data() + i, text.size() - i, &code, mode);
    if (used == 0) return false;
    codes.push_back(code);
    i += used;
  }
  out->append(codes);
  return true;
}

}  // namespace platform
