/*
 * Decodes UTF-8 strictly. The lead byte sets the sequence length and its payload bits, and each
 * continuation byte must start with the bits 10 and adds six more bits. Decoded characters are
 * gathered locally first, so a failure anywhere leaves *out as it was.
 */
#include "platform/input/utf8.h"

namespace platform {

bool DecodeUtf8(const std::string& text, std::vector<int>* out) {
  std::vector<int> chars;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    int code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The shortest-form minimum for each length rejects overlong forms; for example, C0 80 decodes
    // to 0, which is below 0x80.
    static const int kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    chars.push_back(code);
    i += length;
  }
  out->insert(out->end(), chars.begin(), chars.end());
  return true;
}

}  // namespace platform
