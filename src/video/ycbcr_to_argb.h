// Conversion of decoded video pictures (planar Y'CbCr, BT.601 video range)
// into the engine's 32-bit 0xAARRGGBB texture pixels, with table lookups in
// 6-bit fixed point and no per-pixel multiplication.
#pragma once

#include <cstddef>
#include <cstdint>

// One picture of planar Y'CbCr samples. The chroma planes are subsampled by
// 2^chroma_shift_x horizontally and 2^chroma_shift_y vertically (4:2:0 is
// 1, 1; 4:2:2 is 1, 0; 4:4:4 is 0, 0). The picture is the rectangle (x, y,
// width, height) of the luma plane; the chroma sample of luma sample (i, j)
// is (i >> chroma_shift_x, j >> chroma_shift_y). Strides may be negative.
struct YCbCrPicture {
  struct Plane {
    const uint8_t* data = nullptr;  // first row
    ptrdiff_t stride = 0;           // bytes from one row to the next
  };
  Plane luma, cb, cr;
  int chroma_shift_x = 1;
  int chroma_shift_y = 1;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One pixel: opaque, each channel clamped to 0..255. Inputs are clamped to
// 16..235 first, so (16, 128, 128) is 0xFF000000 and (235, 128, 128) is
// 0xFFFEFEFE.
uint32_t YCbCrToArgb(uint8_t y, uint8_t cb, uint8_t cr);

// Writes picture.width x picture.height pixels; row r starts at
// dest + r * dest_stride (in pixels, at least the width).
void ConvertToArgb(const YCbCrPicture& picture, uint32_t* dest,
                   ptrdiff_t dest_stride);
