#include "video/ycbcr_to_argb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(YCbCrToArgb, VideoRangeBlackAndWhite) {
  EXPECT_EQ(YCbCrToArgb(16, 128, 128), 0xFF000000u);
  EXPECT_EQ(YCbCrToArgb(235, 128, 128), 0xFFFEFEFEu);
  // Inputs outside the video range are clamped to it first.
  EXPECT_EQ(YCbCrToArgb(0, 128, 128), 0xFF000000u);
  EXPECT_EQ(YCbCrToArgb(255, 128, 128), 0xFFFEFEFEu);
}

// The BT.601 video-range formulas in floating point; the fixed-point tables
// may differ by one step of rounding.
TEST(YCbCrToArgb, FollowsBt601WithinOneStep) {
  for (int y = 16; y <= 235; y += 7) {
    for (int cb = 16; cb <= 235; cb += 11) {
      for (int cr = 16; cr <= 235; cr += 13) {
        const double l = (y - 16) * 1.164;
        const double expected[3] = {l + (cr - 128) * 1.596,
                                    l - (cb - 128) * 0.391 - (cr - 128) * 0.813,
                                    l + (cb - 128) * 2.018};
        const uint32_t pixel =
            YCbCrToArgb(static_cast<uint8_t>(y), static_cast<uint8_t>(cb),
                        static_cast<uint8_t>(cr));
        ASSERT_EQ(pixel >> 24, 0xFFu);
        for (int c = 0; c < 3; ++c) {
          const int got = static_cast<int>(pixel >> (16 - 8 * c) & 0xFF);
          const double want = std::fmin(255.0, std::fmax(0.0, expected[c]));
          ASSERT_NEAR(got, want, 1.5)
              << "y " << y << " cb " << cb << " cr " << cr << " channel " << c;
        }
      }
    }
  }
}

// Planes whose every sample is unique show which sample each pixel used.
struct PlaneCase {
  const char* name;
  int shift_x, shift_y;
  int x, y, width, height;
  bool bottom_up;  // rows stored last first, walked with negative strides
};

// Rows of a plane in memory top first, or bottom first and walked with a
// negative stride.
struct StoredPlane {
  std::vector<uint8_t> memory;
  YCbCrPicture::Plane plane;
  StoredPlane(const std::vector<uint8_t>& rows, int w, int h, bool bottom_up)
      : memory(rows.size()) {
    for (int j = 0; j < h; ++j)
      std::copy(rows.begin() + j * w, rows.begin() + (j + 1) * w,
                memory.begin() + (bottom_up ? h - 1 - j : j) * w);
    plane.data = memory.data() + (bottom_up ? (h - 1) * w : 0);
    plane.stride = bottom_up ? -w : w;
  }
};

TEST(ConvertToArgb, EachPixelUsesItsOwnLumaAndChromaSamples) {
  const std::vector<PlaneCase> cases = {
      {"4:2:0 whole", 1, 1, 0, 0, 16, 8, false},
      {"4:2:0 odd offsets and size", 1, 1, 3, 1, 9, 5, false},
      {"4:2:0 single pixel at an odd column", 1, 1, 5, 3, 1, 1, false},
      {"4:2:2 odd offsets", 1, 0, 1, 2, 10, 5, false},
      {"4:4:4 odd offsets", 0, 0, 3, 3, 7, 4, false},
      {"4:2:0 negative strides", 1, 1, 1, 1, 13, 6, true},
  };
  const int frame_w = 16, frame_h = 8;
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int chroma_w = frame_w >> c.shift_x;
    const int chroma_h = frame_h >> c.shift_y;
    // Different linear patterns in each plane keep neighbouring samples
    // distinct, so a pixel that reads the wrong sample shows.
    std::vector<uint8_t> luma(frame_w * frame_h), cb(chroma_w * chroma_h),
        cr(chroma_w * chroma_h);
    for (int j = 0; j < frame_h; ++j)
      for (int i = 0; i < frame_w; ++i)
        luma[j * frame_w + i] =
            static_cast<uint8_t>(16 + (i * 3 + j * 17) % 200);
    for (int j = 0; j < chroma_h; ++j)
      for (int i = 0; i < chroma_w; ++i) {
        cb[j * chroma_w + i] =
            static_cast<uint8_t>(40 + (i * 7 + j * 29) % 160);
        cr[j * chroma_w + i] =
            static_cast<uint8_t>(200 - (i * 11 + j * 5) % 160);
      }
    const StoredPlane luma_plane(luma, frame_w, frame_h, c.bottom_up);
    const StoredPlane cb_plane(cb, chroma_w, chroma_h, c.bottom_up);
    const StoredPlane cr_plane(cr, chroma_w, chroma_h, c.bottom_up);
    YCbCrPicture picture;
    picture.luma = luma_plane.plane;
    picture.cb = cb_plane.plane;
    picture.cr = cr_plane.plane;
    picture.chroma_shift_x = c.shift_x;
    picture.chroma_shift_y = c.shift_y;
    picture.x = c.x;
    picture.y = c.y;
    picture.width = c.width;
    picture.height = c.height;

    // A destination wider than the picture, with a guard colour around.
    const int stride = c.width + 3;
    std::vector<uint32_t> out(stride * (c.height + 1), 0x12345678u);
    ConvertToArgb(picture, out.data(), stride);
    for (int r = 0; r < c.height; ++r) {
      for (int col = 0; col < stride; ++col) {
        const uint32_t got = out[r * stride + col];
        if (col >= c.width) {
          ASSERT_EQ(got, 0x12345678u) << "row " << r << " wrote past its end";
          continue;
        }
        const int i = c.x + col, j = c.y + r;
        const int ci = (j >> c.shift_y) * chroma_w + (i >> c.shift_x);
        ASSERT_EQ(got, YCbCrToArgb(luma[j * frame_w + i], cb[ci], cr[ci]))
            << "pixel " << col << ", " << r;
      }
    }
    for (int col = 0; col < stride; ++col)
      ASSERT_EQ(out[c.height * stride + col], 0x12345678u);
  }
}

}  // namespace
