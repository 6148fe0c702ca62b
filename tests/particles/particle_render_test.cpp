// Particles drawn through the real engine, headless: blending, atlas frames
// and batching, read back from a render target.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "particles/particle_library.h"

namespace {

namespace fs = std::filesystem;

class ParticleRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    ASSERT_TRUE(hge_->System_Initiate());
  }
  static void TearDownTestSuite() {
    hge_->System_Shutdown();
    hge_->Release();
    hge_ = nullptr;
  }

  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("particle_render_test_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    target_ = hge_->Target_Create(64, 32, false);
    ASSERT_NE(target_, 0u);
  }
  void TearDown() override {
    hge_->Target_Free(target_);
    fs::remove_all(folder_);
  }

  // A picture of `columns` frames of 8 x 8 pixels, one colour each (ARGB).
  void Picture(const std::string& name, const std::vector<uint32_t>& colors) {
    const int w = 8 * static_cast<int>(colors.size()), h = 8;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colors[x / 8];
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c >> 16 & 0xFF;
        p[1] = c >> 8 & 0xFF;
        p[2] = c & 0xFF;
        p[3] = c >> 24;
      }
    }
    ASSERT_TRUE(
        stbi_write_png((folder_ / name).c_str(), w, h, 4, rgba.data(), w * 4));
  }

  // Loads the first emitter of the description with pictures from the
  // test's folder, starts a copy at the target's centre and runs it 1 ms.
  std::shared_ptr<ParticleEmitter> Start(ParticleLibrary& library,
                                         const std::string& text) {
    const std::string bytes = PtcBytes(text);
    const int file = library.OpenData(bytes.data(), bytes.size(), "test",
                                      folder_.string() + "/");
    library.LoadEmitter(file, library.EmitterPaths(file).at(0));
    library.PackTextures();
    auto emitter = library.emitters().at(0)->Duplicate();
    emitter->SetPosition(32, 16);
    emitter->Start();
    emitter->Advance(1);
    return emitter;
  }

  void Draw(const ParticleEmitter& emitter, uint32_t background) {
    ASSERT_TRUE(hge_->Gfx_BeginScene(target_));
    hge_->Gfx_Clear(background);
    EXPECT_GT(emitter.Draw(hge_), 0);
    hge_->Gfx_EndScene();
  }

  uint32_t Pixel(int x, int y) {
    const HTEXTURE tex = hge_->Target_GetTexture(target_);
    const uint32_t* p = hge_->Texture_Lock(tex, true, x, y, 1, 1);
    const uint32_t v = p ? *p : 0;
    hge_->Texture_Unlock(tex);
    return v;
  }

  // Red, green and blue within `tolerance` of the expected colour.
  static ::testing::AssertionResult RgbNear(uint32_t actual, uint32_t expected,
                                            int tolerance = 2) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int a = actual >> shift & 0xFF, e = expected >> shift & 0xFF;
      if (std::abs(a - e) > tolerance)
        return ::testing::AssertionFailure()
               << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
  }

  static HGE* hge_;
  fs::path folder_;
  HTARGET target_ = 0;
};

HGE* ParticleRenderTest::hge_ = nullptr;

// One standing particle of 16 pixels per sub-emitter, grey 0x80 at half
// alpha, 16 pixels left and right of the emitter.
std::string TwoParticles(const std::string& left_type,
                         const std::string& right_type) {
  std::string text = "ptc 1\nimage white.png 1 1 1\nfolder f\nemitter e\n";
  const std::string particle =
      "frames white.png 0 1 random\nburst 1\nlife 9000 9000\nsize 16 16\n"
      "color 0 808080\nalpha 0 0.5\n";
  text += "sub left\noffset -16 0\ntype l\n" + particle + left_type;
  text += "sub right\noffset 16 0\ntype r\n" + particle + right_type;
  return text;
}

TEST_F(ParticleRenderTest, IntensiveTypesAddAndOthersBlendByAlpha) {
  Picture("white.png", {0xFFFFFFFF});
  ParticleLibrary library(hge_);
  auto emitter = Start(library, TwoParticles("blend add\n", "blend alpha\n"));
  Draw(*emitter, 0xFF404040);
  // Added: 0x40 + 0x80 * 0.5; blended: 0x80 * 0.5 + 0x40 * 0.5.
  EXPECT_TRUE(RgbNear(Pixel(16, 16), 0x808080));
  EXPECT_TRUE(RgbNear(Pixel(48, 16), 0x606060));
  EXPECT_TRUE(RgbNear(Pixel(2, 2), 0x404040, 0));
  EXPECT_TRUE(RgbNear(Pixel(32, 16), 0x404040, 0));
  // Added and blended quads of one texture share a draw call.
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 1);
}

TEST_F(ParticleRenderTest, FramesOfAllPicturesShareOneAtlasAndOneBatch) {
  Picture("white.png", {0xFFFFFFFF});
  Picture("pair.png", {0xFF0000FF, 0xFF00FF00});  // blue, then green
  ParticleLibrary library(hge_);
  auto emitter = Start(library,
                       "ptc 1\nimage white.png 1 1 1\nimage pair.png 2 1 2\n"
                       "folder f\nemitter e\n"
                       "sub left\noffset -16 0\ntype l\n"
                       "frames white.png 0 1 random\nburst 1\n"
                       "life 9000 9000\nsize 16 16\ncolor 0 ff0000\n"
                       "sub right\noffset 16 0\ntype r\n"
                       "frames pair.png 1 1 random\nburst 1\n"
                       "life 9000 9000\nsize 16 16\n");
  ASSERT_EQ(library.textures().size(), 1u);
  Draw(*emitter, 0xFF000000);
  EXPECT_TRUE(RgbNear(Pixel(16, 16), 0xFF0000));
  // The green frame, right up to its edges: no blue from its neighbour.
  for (int x : {40, 44, 48, 52, 55})
    EXPECT_TRUE(RgbNear(Pixel(x, 16), 0x00FF00)) << x;
  EXPECT_TRUE(RgbNear(Pixel(48, 8), 0x00FF00));
  EXPECT_TRUE(RgbNear(Pixel(48, 23), 0x00FF00));
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 1);
}

TEST_F(ParticleRenderTest, AMissingPictureDrawsPlainColour) {
  ParticleLibrary library(hge_);
  auto emitter = Start(library, TwoParticles("blend alpha\n", "blend alpha\n"));
  EXPECT_TRUE(library.textures().empty());
  Draw(*emitter, 0xFF000000);
  EXPECT_TRUE(RgbNear(Pixel(16, 16), 0x404040));
}

}  // namespace
