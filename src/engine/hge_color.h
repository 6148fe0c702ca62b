// A colour as four floats r, g, b, a in 0..1, as particle descriptions
// store them.
#pragma once

#include <cstdint>

struct hgeColorRGB {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  hgeColorRGB() = default;
  hgeColorRGB(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // From ARGB.
  explicit hgeColorRGB(uint32_t argb)
      : r(((argb >> 16) & 0xFF) / 255.0f),
        g(((argb >> 8) & 0xFF) / 255.0f),
        b((argb & 0xFF) / 255.0f),
        a((argb >> 24) / 255.0f) {}

  // ARGB with each channel x 255, truncated and kept within 0..255.
  uint32_t GetHWColor() const {
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
  }
  static uint32_t Channel(float value) {
    float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint32_t>(scaled);
  }
};
