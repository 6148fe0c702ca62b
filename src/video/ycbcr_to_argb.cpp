#include "video/ycbcr_to_argb.h"

#include <algorithm>

namespace {

// Contributions of each input byte to blue, green and red, scaled by 64.
struct ConversionTables {
  int luma[256];
  int cb_blue[256];
  int cb_green[256];
  int cr_green[256];
  int cr_red[256];
};

// Truncates towards zero after adding one half, as the tables always did.
int Scaled(int v, int centre, double factor) {
  return static_cast<int>((v - centre) * factor + 0.5);
}

const ConversionTables& Tables() {
  static const ConversionTables tables = [] {
    ConversionTables t;
    for (int i = 0; i < 256; ++i) {
      const int v = std::clamp(i, 16, 235);
      t.luma[i] = Scaled(v, 16, 74.496);
      t.cb_blue[i] = Scaled(v, 128, 129.152);
      t.cb_green[i] = Scaled(v, 128, -25.024);
      t.cr_green[i] = Scaled(v, 128, -52.032);
      t.cr_red[i] = Scaled(v, 128, 102.144);
    }
    return t;
  }();
  return tables;
}

inline uint32_t Channel(int scaled) {
  if (scaled < 0) return 0;
  return static_cast<uint32_t>(std::min(scaled >> 6, 255));
}

// The chroma of one sample, shared by the luma samples it covers.
struct Chroma {
  int blue, green, red;
};

inline Chroma ChromaOf(const ConversionTables& t, uint8_t cb, uint8_t cr) {
  return {t.cb_blue[cb], t.cb_green[cb] + t.cr_green[cr], t.cr_red[cr]};
}

inline uint32_t Pixel(const ConversionTables& t, uint8_t y, const Chroma& c) {
  const int l = t.luma[y];
  return 0xFF000000u | Channel(l + c.red) << 16 | Channel(l + c.green) << 8 |
         Channel(l + c.blue);
}

}  // namespace

uint32_t YCbCrToArgb(uint8_t y, uint8_t cb, uint8_t cr) {
  const ConversionTables& t = Tables();
  return Pixel(t, y, ChromaOf(t, cb, cr));
}

void ConvertToArgb(const YCbCrPicture& picture, uint32_t* dest,
                   ptrdiff_t dest_stride) {
  const ConversionTables& t = Tables();
  const int first = picture.x;
  const int end = picture.x + picture.width;
  for (int row = 0; row < picture.height; ++row) {
    const ptrdiff_t j = picture.y + row;
    const ptrdiff_t cj = j >> picture.chroma_shift_y;
    const uint8_t* luma = picture.luma.data + j * picture.luma.stride;
    const uint8_t* cb = picture.cb.data + cj * picture.cb.stride;
    const uint8_t* cr = picture.cr.data + cj * picture.cr.stride;
    uint32_t* out = dest + row * dest_stride;
    int i = first;
    if (picture.chroma_shift_x == 0) {
      for (; i < end; ++i)
        *out++ = Pixel(t, luma[i], ChromaOf(t, cb[i], cr[i]));
      continue;
    }
    // Halved chroma: pixel pairs (2k, 2k + 1) share sample k; a picture
    // may start or end in the middle of a pair.
    if (i < end && (i & 1)) {
      *out++ = Pixel(t, luma[i], ChromaOf(t, cb[i >> 1], cr[i >> 1]));
      ++i;
    }
    for (; i + 1 < end; i += 2) {
      const Chroma c = ChromaOf(t, cb[i >> 1], cr[i >> 1]);
      *out++ = Pixel(t, luma[i], c);
      *out++ = Pixel(t, luma[i + 1], c);
    }
    if (i < end) *out = Pixel(t, luma[i], ChromaOf(t, cb[i >> 1], cr[i >> 1]));
  }
}
