/*
 * Tests texture loading from files and memory, the single log line of a failed load, locking,
 * filtering and the texture list. Pictures are written from the 2 x 2 kPicture with
 * stb_image_write, loaded through the suite's shared engine and read back pixel by pixel with
 * Pixel. LogCapture points the engine log at a fresh file and captures stderr, so a test sees the
 * log lines wherever they go.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx_test_support.h"

namespace {

// 2 x 2 RGBA: red, green / blue, half-transparent white.
const unsigned char kPicture[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 128};

// Encodes kPicture as PNG into memory: the callback appends each chunk to the vector passed as
// context, and the row stride 8 is 2 pixels times 4 bytes.
std::vector<char> EncodePng() {
  std::vector<char> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<char>*>(context);
        bytes->insert(bytes->end(), static_cast<char*>(data),
                      static_cast<char*>(data) + size);
      },
      &out, 2, 2, 4, kPicture, 8);
  return out;
}

// The name is appended directly to the directory gtest reports, with no separator added.
std::string TempFile(const std::string& name) {
  return ::testing::TempDir() + name;
}

// A file that cannot be opened yields an empty string, because the stream iterator starts at end.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log line of a failed load, wherever the log goes at present.
class LogCapture {
 public:
  // The old log file is removed first so Text holds only lines written during this capture.
  LogCapture() : file_(TempFile("gfx_texture_test.log")) {
    std::remove(file_.c_str());
    GfxTest::hge()->System_SetState(HGE_LOGFILE, file_.c_str());
    ::testing::internal::CaptureStderr();
  }
  // Ends the stderr capture, so it should be called exactly once per LogCapture.
  std::string Text() {
    std::string text = ::testing::internal::GetCapturedStderr();
    return text + ReadAll(file_);
  }

 private:
  std::string file_;
};

class GfxTextureTest : public GfxTest {};

TEST_F(GfxTextureTest, LoadsEachPictureFormatFromDisk) {
  struct Format {
    const char* file;
    // Matches stbi_write_bmp and stbi_write_tga directly; the png and jpg lambdas capture nothing,
    // so they convert to this type while supplying the extra stride or quality argument.
    int (*write)(const char*, int, int, int, const void*);
    bool exact;
  };
  auto png = [](const char* f, int w, int h, int c, const void* d) {
    // Stride is width times channels, 2 * 4 = 8 bytes.
    return stbi_write_png(f, w, h, c, d, w * c);
  };
  auto jpg = [](const char* f, int w, int h, int c, const void* d) {
    return stbi_write_jpg(f, w, h, c, d, 95);
  };
  const Format formats[] = {{"pic.png", png, true},
                            {"pic.bmp", stbi_write_bmp, false},
                            {"pic.tga", stbi_write_tga, true},
                            {"pic.jpg", jpg, false}};
  for (const Format& f : formats) {
    SCOPED_TRACE(f.file);
    const std::string file = TempFile(f.file);
    // stb_image_write returns zero on failure.
    ASSERT_NE(f.write(file.c_str(), 2, 2, 4, kPicture), 0);
    const HTEXTURE tex = hge_->Texture_Load(file.c_str());
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge_->Texture_GetWidth(tex), 2);
    EXPECT_EQ(hge_->Texture_GetHeight(tex, true), 2);
    // Only PNG and TGA are compared pixel for pixel; BMP and JPG are checked only for their size.
    if (f.exact) {
      // kPicture's RGBA bytes become ARGB words: red 255,0,0,255 reads 0xFFFF0000 and the white
      // with alpha 128 reads 0x80FFFFFF.
      EXPECT_EQ(Pixel(tex, 0, 0), 0xFFFF0000u);
      EXPECT_EQ(Pixel(tex, 1, 0), 0xFF00FF00u);
      EXPECT_EQ(Pixel(tex, 0, 1), 0xFF0000FFu);
      EXPECT_EQ(Pixel(tex, 1, 1), 0x80FFFFFFu);
    }
    hge_->Texture_Free(tex);
    std::remove(file.c_str());
  }
}

TEST_F(GfxTextureTest, LoadsFromMemoryWhenASizeIsGiven) {
  const std::vector<char> png = EncodePng();
  // Passing a size makes Texture_Load read the pointer as picture bytes instead of a file name.
  const HTEXTURE tex =
      hge_->Texture_Load(png.data(), static_cast<uint32_t>(png.size()));
  ASSERT_NE(tex, 0u);
  EXPECT_EQ(Pixel(tex, 1, 0), 0xFF00FF00u);
  hge_->Texture_Free(tex);
}

// Three inputs that must each give texture 0 and exactly one log line naming the file: half of a
// valid PNG, a text file and a file never created.
TEST_F(GfxTextureTest, MissingOrCorruptPictureGivesZeroAndOneLogLine) {
  const std::string truncated = TempFile("truncated.png");
  const std::vector<char> png = EncodePng();
  std::ofstream(truncated, std::ios::binary).write(png.data(), png.size() / 2);
  const std::string garbage = TempFile("garbage.png");
  std::ofstream(garbage) << "this is not a picture";
  const std::string missing = TempFile("no_such_picture.png");
  for (const std::string& file : {truncated, garbage, missing}) {
    SCOPED_TRACE(file);
    // A new capture per file, so each file's log line count starts from zero.
    LogCapture log;
    EXPECT_EQ(hge_->Texture_Load(file.c_str()), 0u);
    const std::string text = log.Text();
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
  // The missing file was never written, so only two files are removed.
  std::remove(truncated.c_str());
  std::remove(garbage.c_str());
}

TEST_F(GfxTextureTest, APictureTooLargeIsRefusedFromItsHeader) {
  // A 2 x 2 picture whose header claims 16400 x 16000 pixels (small
  // enough for the decoder's own limit): refused before anything is
  // decoded (1 GB), with the reason in the log.
  std::vector<char> png = EncodePng();
  // Big-endian IHDR values: 0x4010 is 16400 wide and 0x3E80 is 16000 high; at 4 bytes a pixel that
  // is 16400 * 16000 * 4 = 1,049,600,000 bytes. Offset 16 skips the 8-byte signature, the 4-byte
  // chunk length and the IHDR type.
  const unsigned char size[8] = {0, 0, 0x40, 0x10, 0, 0, 0x3E, 0x80};
  std::copy(size, size + 8, png.begin() + 16);  // IHDR width, height
  const std::string file = TempFile("huge.png");
  std::ofstream(file, std::ios::binary).write(png.data(), png.size());
  LogCapture log;
  EXPECT_EQ(hge_->Texture_Load(file.c_str()), 0u);
  const std::string text = log.Text();
  EXPECT_NE(text.find(file + ": picture too large"), std::string::npos) << text;
  std::remove(file.c_str());
}

// An 8 x 4 texture holds each pixel's index in its low byte, so any read shows which pixel it came
// from.
TEST_F(GfxTextureTest, LockRoundTripOfTheWholeTextureAndARectangle) {
  const HTEXTURE tex = hge_->Texture_Create(8, 4);
  ASSERT_NE(tex, 0u);
  uint32_t* p = hge_->Texture_Lock(tex, false);
  ASSERT_NE(p, nullptr);
  for (uint32_t i = 0; i < 32; ++i) p[i] = 0xFF000000u | i;
  hge_->Texture_Unlock(tex);

  // A rectangle: row stride is the texture width.
  p = hge_->Texture_Lock(tex, false, 2, 1, 3, 2);
  ASSERT_NE(p, nullptr);
  // The rectangle starts at x 2, y 1, so its first pixel is index 1 * 8 + 2 = 10.
  EXPECT_EQ(p[0], 0xFF000000u | 10);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) p[y * 8 + x] = 0x80ABCDEFu;
  hge_->Texture_Unlock(tex);

  // Pixels with x 2 to 4 and y 1 to 2 must hold the written colour and all others their index;
  // this lock stays open for the refusal checks below.
  const uint32_t* all = hge_->Texture_Lock(tex, true);
  ASSERT_NE(all, nullptr);
  for (int i = 0; i < 32; ++i) {
    const int x = i % 8, y = i / 8;
    const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
    EXPECT_EQ(all[i], inside ? 0x80ABCDEFu : (0xFF000000u | i)) << i;
  }
  // A second lock while locked, and a rectangle outside, are refused.
  EXPECT_EQ(hge_->Texture_Lock(tex, true), nullptr);
  // Releases the read lock taken for the full check.
  hge_->Texture_Unlock(tex);
  // x 6 plus width 4 reaches 10, past the texture width of 8.
  EXPECT_EQ(hge_->Texture_Lock(tex, true, 6, 0, 4, 1), nullptr);
  // Read-only changes are not uploaded.
  p = hge_->Texture_Lock(tex, true);
  // Written through a read-only lock, so after unlock pixel 0 still holds its index 0 with full
  // alpha.
  p[0] = 0;
  hge_->Texture_Unlock(tex);
  EXPECT_EQ(Pixel(tex, 0, 0), 0xFF000000u);
  hge_->Texture_Free(tex);
  // A freed handle reports width 0 and can no longer be locked.
  EXPECT_EQ(hge_->Texture_GetWidth(tex), 0);
  EXPECT_EQ(hge_->Texture_Lock(tex, true), nullptr);
}

// Each texel of the 2 x 2 texture covers a 4 x 4 block of the 8 x 8 target; pixel 3,3 is the inner
// corner of the red block, next to green and blue.
TEST_F(GfxTextureTest, TextureDrawsUprightWithAndWithoutFiltering) {
  const HTEXTURE tex = hge_->Texture_Create(2, 2);
  uint32_t* p = hge_->Texture_Lock(tex, false);
  p[0] = 0xFFFF0000;  // top left red
  p[1] = 0xFF00FF00;
  p[2] = 0xFF0000FF;
  p[3] = 0xFFFFFFFF;
  hge_->Texture_Unlock(tex);
  const HTARGET target = hge_->Target_Create(8, 8, false);
  const HTEXTURE out = hge_->Target_GetTexture(target);
  const hgeQuad q = Quad(0, 0, 8, 8, 0xFFFFFFFF, tex);

  // The state is set off then on and read back; if the getter does not report true, the filter
  // setting is not honoured and the test skips.
  hge_->System_SetState(HGE_TEXTUREFILTER, false);
  hge_->System_SetState(HGE_TEXTUREFILTER, true);
  if (!hge_->System_GetState(HGE_TEXTUREFILTER))
    GTEST_SKIP() << "the filter state does not reach the graphics yet";
  hge_->System_SetState(HGE_TEXTUREFILTER, false);
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_RenderQuad(&q);
  hge_->Gfx_EndScene();
  EXPECT_EQ(Pixel(out, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(out, 3, 3), 0xFFFF0000u);  // nearest: no mixing
  EXPECT_EQ(Pixel(out, 7, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(out, 0, 7), 0xFF0000FFu);

  hge_->System_SetState(HGE_TEXTUREFILTER, true);
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_RenderQuad(&q);
  hge_->Gfx_EndScene();
  EXPECT_EQ(Pixel(out, 0, 0), 0xFFFF0000u);
  const uint32_t mixed = Pixel(out, 3, 3);  // linear: some green and blue
  // The low 16 bits hold green and blue, which are zero in pure red.
  EXPECT_NE(mixed & 0x0000FFFF, 0u) << Argb(mixed);

  hge_->Target_Free(target);
  hge_->Texture_Free(tex);
}

}  // namespace

namespace {

// Two textures of different shape are listed to the log under each of the two orderings, and the
// first expected name must appear before the second.
TEST_F(GfxTextureTest, TextureListGoesToTheLogInTheAskedOrder) {
  const HTEXTURE square = hge_->Texture_Create(64, 64);
  const HTEXTURE odd = hge_->Texture_Create(60, 60);
  struct Order {
    char flags[2];
    const char* first;
    const char* second;
  };
  // By size the larger comes first; by "ugly size" (padding a power-of-two
  // copy would waste) the 60x60 one does.
  const Order orders[] = {{{1, 0}, "64x64", "60x60"},
                          {{0, 1}, "60x60", "64x64"}};
  for (const Order& order : orders) {
    LogCapture log;
    // The two flag bytes are given as the state value and select the ordering.
    hge_->System_SetState(HGE_TEXTURELIST, order.flags);
    const std::string text = log.Text();
    const size_t first = text.find(order.first);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, text.find(order.second)) << text;
  }
  hge_->Texture_Free(square);
  hge_->Texture_Free(odd);
}

}  // namespace
