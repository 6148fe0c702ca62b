// Pictures drawn through the real engine, headless, read back from render
// targets.
#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_font.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"

namespace {

class MediaRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One real engine serves the whole suite. g_hge points to it so that engine classes using the
    // global draw through it, and the old value comes back in TearDownTestSuite.
    hge_ = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge_, nullptr);
    ASSERT_TRUE(hge_->System_Initiate());
    previous_ = g_hge;
    g_hge = hge_;
  }
  static void TearDownTestSuite() {
    g_hge = previous_;
    hge_->System_Shutdown();
    hge_->Release();
  }

  void SetUp() override {
    // Each test gets a fresh 64 x 32 render target, which TearDown frees.
    target_ = hge_->Target_Create(64, 32, false);
    ASSERT_NE(target_, 0u);
  }
  void TearDown() override { hge_->Target_Free(target_); }

  // Runs draw between a cleared scene on the target.
  template <typename Draw>
  void Scene(uint32_t background, Draw draw) {
    ASSERT_TRUE(hge_->Gfx_BeginScene(target_));
    hge_->Gfx_Clear(background);
    draw();
    hge_->Gfx_EndScene();
  }

  uint32_t Pixel(int x, int y) {
    HTEXTURE tex = hge_->Target_GetTexture(target_);
    // One texel is locked read-only. If the lock fails the result is 0, and the texture is
    // unlocked either way.
    const uint32_t* p = hge_->Texture_Lock(tex, true, x, y, 1, 1);
    uint32_t v = p ? *p : 0;
    hge_->Texture_Unlock(tex);
    return v;
  }

  // Pixels of the rectangle that differ from colour.
  int CountNot(uint32_t color, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += Pixel(x, y) != color;
    }
    return count;
  }

  static HGE* hge_;
  static HGE* previous_;
  HTARGET target_ = 0;
};

HGE* MediaRenderTest::hge_ = nullptr;
HGE* MediaRenderTest::previous_ = nullptr;

TEST_F(MediaRenderTest, FlipsAndAnimationFramesPickTheRightTexels) {
  // Four 4x4 blocks: red, green, blue, white.
  const uint32_t colors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  HTEXTURE tex = hge_->Texture_Create(16, 4);
  uint32_t* p = hge_->Texture_Lock(tex, false);
  ASSERT_NE(p, nullptr);
  // Rows are written using the width the engine reports for the texture as their stride.
  const int stride = hge_->Texture_GetWidth(tex);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) p[y * stride + x] = colors[x / 4];
  }
  hge_->Texture_Unlock(tex);

  // The sprite shows the red and green blocks, and flipping it puts green on the left. Frame 1 of
  // the two 8-wide animation frames starts at x 8, so it shows blue, then white. Pixel (9, 1) lies
  // outside the sprite and keeps the background.
  hgeSprite sprite(tex, 0, 0, 8, 4);
  hgeAnimation anim(tex, 2, 1, 0, 0, 8, 4);
  anim.ShowFrame(1);
  Scene(0xFF000000, [&] {
    sprite.Draw(0, 0);
    sprite.SetFlip(true, false);
    sprite.Draw(0, 8);
    anim.Draw(0, 16);
  });
  EXPECT_EQ(Pixel(1, 1), colors[0]);
  EXPECT_EQ(Pixel(6, 2), colors[1]);
  EXPECT_EQ(Pixel(1, 9), colors[1]);
  EXPECT_EQ(Pixel(6, 10), colors[0]);
  EXPECT_EQ(Pixel(1, 17), colors[2]);
  EXPECT_EQ(Pixel(6, 18), colors[3]);
  EXPECT_EQ(Pixel(9, 1), 0xFF000000u);
  hge_->Texture_Free(tex);
}

// Every glyph of one string must go into a single draw call. Ink must appear inside the measured
// box and nowhere to the right of it or below it. Asset paths are relative to the working
// directory.
TEST_F(MediaRenderTest, SystemFontDrawsInsideItsMeasuredWidthInOneCall) {
  hgeFont font("assets/system/font/font.fnt");
  ASSERT_NE(font.GetTexture(), 0u);
  font.SetColor(0xFF000000);
  const float width = font.MeasureText("WW");
  ASSERT_GT(width, 8.0f);
  Scene(0xFFFFFFFF, [&] { font.Print(2, 2, HGETEXT_LEFT, "WW"); });
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 1);
  const int right = 2 + static_cast<int>(width);
  const int bottom = 2 + static_cast<int>(font.GetHeight());
  EXPECT_GT(CountNot(0xFFFFFFFF, 2, 2, right, bottom), 20);
  EXPECT_EQ(CountNot(0xFFFFFFFF, right + 1, 0, 64, 32), 0);
  EXPECT_EQ(CountNot(0xFFFFFFFF, 0, bottom + 1, 64, 32), 0);
}

// Particles that share one sprite must be drawn in a single call. Ten updates of 0.02 s must leave
// more than 10 particles alive.
TEST_F(MediaRenderTest, ParticlesOfOneSpriteShareOneDrawCall) {
  HTEXTURE tex = hge_->Texture_Load("assets/particles/particle.png");
  ASSERT_NE(tex, 0u);
  hgeSprite sprite(tex, 0, 0, 32, 32);
  sprite.SetHotSpot(16, 16);
  sprite.SetBlend(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
  hgeParticleSystem ps("assets/particles/sparks.psi", &sprite);
  ASSERT_TRUE(ps.HasInfo());
  ps.StartAt(32, 28);
  for (int i = 0; i < 10; ++i) ps.Update(0.02f);
  ASSERT_GT(ps.GetParticlesAlive(), 10);
  Scene(0xFF000000, [&] { ps.Render(); });
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 1);
  EXPECT_GT(CountNot(0xFF000000, 0, 0, 64, 32), 20);
  hge_->Texture_Free(tex);
}

}  // namespace
