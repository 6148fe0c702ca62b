// Whole pictures of scenes that mix every blend mode, opaque and translucent
// textures, render targets and clears, against reference pictures: the
// renderer may change how it draws, never what it draws.
//
// UPDATE_EXPECTED=1 rewrites the references (look at them before a commit).
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/renderer.h"
#include "hge_impl.h"
#include "platform/gfx_test_support.h"

namespace {

constexpr int kShotW = 384;
constexpr int kShotH = 256;

std::string ReferencePath(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/render/" + name + ".png";
}

platform::Renderer& RendererOf(HGE* hge) {
  return *static_cast<HGEImpl*>(hge)->GraphicsService().renderer();
}

// The top-left kShotW x kShotH of the window scene drawn so far, as RGBA.
std::vector<uint8_t> Shot(HGE* hge) {
  const std::vector<uint8_t> screen = RendererOf(hge).ReadScreen(1024, 768);
  std::vector<uint8_t> shot(static_cast<size_t>(kShotW) * kShotH * 4);
  for (int y = 0; y < kShotH; ++y)
    std::copy(screen.begin() + static_cast<size_t>(y) * 1024 * 4,
              screen.begin() + static_cast<size_t>(y) * 1024 * 4 + kShotW * 4,
              shot.begin() + static_cast<size_t>(y) * kShotW * 4);
  return shot;
}

::testing::AssertionResult MatchesReference(const std::vector<uint8_t>& shot,
                                            const std::string& name) {
  const std::string path = ReferencePath(name);
  const char* update = std::getenv("UPDATE_EXPECTED");
  if (update && std::string(update) == "1") {
    if (!stbi_write_png(path.c_str(), kShotW, kShotH, 4, shot.data(),
                        kShotW * 4))
      return ::testing::AssertionFailure() << "can't write " << path;
    return ::testing::AssertionSuccess();
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return ::testing::AssertionFailure() << "no reference " << path;
  std::vector<uint8_t> expected(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  if (w != kShotW || h != kShotH)
    return ::testing::AssertionFailure() << path << " has another size";
  int differing = 0, first_x = -1, first_y = -1;
  for (int i = 0; i < kShotW * kShotH; ++i) {
    if (std::equal(shot.begin() + i * 4, shot.begin() + i * 4 + 4,
                   expected.begin() + i * 4))
      continue;
    if (differing++ == 0) {
      first_x = i % kShotW;
      first_y = i / kShotW;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", the first at ("
         << first_x << ", " << first_y << ")";
}

// A PNG in memory, so that the texture goes through the loader.
std::vector<uint8_t> Png(int w, int h, uint32_t (*argb)(int, int)) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb(x, y);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  std::vector<uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, w, h, 4, rgba.data(), w * 4);
  return png;
}

class GfxPixelIdentityTest : public GfxTest {
 protected:
  void SetUp() override {
    // Loaded from a picture: opaque.
    const std::vector<uint8_t> png = Png(8, 8, [](int x, int y) -> uint32_t {
      return 0xFF000000u | ((x * 32) << 16) | ((y * 32) << 8) | 0x40;
    });
    opaque_loaded_ =
        hge_->Texture_Load(reinterpret_cast<const char*>(png.data()),
                           static_cast<uint32_t>(png.size()));
    ASSERT_NE(opaque_loaded_, 0u);
    // Written through a lock: one opaque, one with every kind of alpha.
    opaque_locked_ = Solid(4, 4, 0xFF30C070);
    translucent_ = hge_->Texture_Create(8, 8);
    uint32_t* p = hge_->Texture_Lock(translucent_, false);
    for (int i = 0; i < 64; ++i)
      p[i] = (static_cast<uint32_t>(i * 4) << 24) | 0xE08030;
    p[0] = 0xFFFFFFFF;
    hge_->Texture_Unlock(translucent_);
    background_ = hge_->Texture_Create(32, 24);
    p = hge_->Texture_Lock(background_, false);
    for (int i = 0; i < 32 * 24; ++i)
      p[i] = 0xFF000000u | ((i % 32) * 8 << 16) | ((i / 32) * 10 << 8) | 0x60;
    hge_->Texture_Unlock(background_);
  }
  void TearDown() override {
    for (HTEXTURE t :
         {opaque_loaded_, opaque_locked_, translucent_, background_})
      hge_->Texture_Free(t);
  }

  // Every blend mode (rows) with every texture and a range of vertex
  // colours (columns), overlapping their neighbours, from (x, y).
  void DrawGrid(float x, float y) {
    const HTEXTURE textures[4] = {0, opaque_loaded_, opaque_locked_,
                                  translucent_};
    const uint32_t colours[4] = {0xFFFFFFFF, 0xFF80C040, 0x80FFFFFF,
                                 0x40C08020};
    for (int blend = 0; blend < 8; ++blend)
      for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) {
          const float qx = x + (t * 4 + c) * 10.0f, qy = y + blend * 10.0f;
          hgeQuad q =
              Quad(qx, qy, qx + 13, qy + 13, colours[c], textures[t], blend);
          for (hgeVertex& v : q.v) v.z = 0.1f * (c + 1);
          hge_->Gfx_RenderQuad(&q);
        }
    hge_->Gfx_RenderLine(x, y + 85, x + 160, y + 85, 0xFFFF00FF);
    hge_->Gfx_RenderLine(x, y + 88, x + 160, y + 88, 0x80FFFF00);
  }

  HTEXTURE opaque_loaded_ = 0, opaque_locked_ = 0, translucent_ = 0,
           background_ = 0;
};

TEST_F(GfxPixelIdentityTest, BlendModesOverAnOpaqueBackground) {
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF000000);
  const hgeQuad back = Quad(0, 0, 1024, 768, 0xFFFFFFFF, background_);
  hge_->Gfx_RenderQuad(&back);
  DrawGrid(4, 4);
  // A render target with a depth buffer: the same grid, then the target
  // drawn back over the window, stretched.
  const HTARGET target = hge_->Target_Create(176, 96, true);
  ASSERT_NE(target, 0u);
  hge_->Gfx_EndScene();
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_Clear(0x40204080);
  DrawGrid(2, 2);
  hge_->Gfx_EndScene();

  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF000000);
  hge_->Gfx_RenderQuad(&back);
  DrawGrid(4, 4);
  const HTEXTURE target_texture = hge_->Target_GetTexture(target);
  for (int blend : {int{BLEND_DEFAULT}, BLEND_COLORADD | BLEND_ALPHAADD}) {
    const float y = blend == BLEND_DEFAULT ? 100 : 170;
    const hgeQuad drawn_back =
        Quad(190, y, 190 + 176, y + 66, 0xFFFFFFFF, target_texture, blend);
    hge_->Gfx_RenderQuad(&drawn_back);
  }
  // The same opaque texture with and without vertex alpha, side by side.
  const hgeQuad solid = Quad(4, 120, 60, 176, 0xFFFFFFFF, opaque_loaded_);
  const hgeQuad faded = Quad(64, 120, 120, 176, 0xFEFFFFFF, opaque_loaded_);
  hge_->Gfx_RenderQuad(&solid);
  hge_->Gfx_RenderQuad(&faded);
  EXPECT_TRUE(MatchesReference(Shot(hge_), "blend_modes"));
  hge_->Gfx_EndScene();
  hge_->Target_Free(target);
}

TEST_F(GfxPixelIdentityTest, ClearsBeforeAndBetweenQuads) {
  // A frame of something else first, so that a clear left out would show.
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFFFF00FF);
  hge_->Gfx_EndScene();

  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF203040);
  // Full-screen, but not opaque: the clear shows through.
  const hgeQuad veil = Quad(0, 0, 1024, 768, 0x80FFFFFF, opaque_locked_);
  hge_->Gfx_RenderQuad(&veil);
  // A clear in the middle of a scene, clipped, then drawing again.
  hge_->Gfx_SetClipping(20, 20, 100, 60);
  hge_->Gfx_Clear(0xFF0000FF);
  hge_->Gfx_SetClipping();
  const hgeQuad over = Quad(60, 40, 200, 140, 0xFFFFFFFF, translucent_);
  hge_->Gfx_RenderQuad(&over);
  EXPECT_TRUE(MatchesReference(Shot(hge_), "clears"));
  // An opaque quad that covers only part of the screen.
  hge_->Gfx_Clear(0xFF00FF00);
  const hgeQuad most = Quad(0, 0, 1024, 150, 0xFFFFFFFF, background_);
  hge_->Gfx_RenderQuad(&most);
  EXPECT_TRUE(MatchesReference(Shot(hge_), "clears_partly_covered"));
  hge_->Gfx_EndScene();
}

TEST_F(GfxPixelIdentityTest, ScaledOrClippedFullScreenQuadKeepsTheClear) {
  const hgeQuad back = Quad(0, 0, 1024, 768, 0xFFFFFFFF, background_);
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFFFF00FF);
  hge_->Gfx_EndScene();
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF102030);
  hge_->Gfx_SetTransform(512, 384, 0, 0, 0, 0.5f, 0.5f);
  hge_->Gfx_RenderQuad(&back);
  hge_->Gfx_SetTransform();
  hge_->Gfx_SetClipping(0, 200, 100, 50);
  hge_->Gfx_Clear(0xFF405060);
  hge_->Gfx_RenderQuad(&back);
  hge_->Gfx_SetClipping();
  EXPECT_TRUE(MatchesReference(Shot(hge_), "scaled_clipped"));
  hge_->Gfx_EndScene();
}

TEST_F(GfxPixelIdentityTest, TextureMadeTranslucentByALockIsBlendedAgain) {
  const HTEXTURE tex = Solid(4, 4, 0xFF0000FF);
  const HTARGET target = hge_->Target_Create(8, 8, false);
  ASSERT_NE(target, 0u);
  const hgeQuad q = Quad(0, 0, 8, 8, 0xFFFFFFFF, tex);
  const hgeQuad back =
      Quad(0, 0, 8, 8, 0xFFFFFFFF, hge_->Target_GetTexture(target));
  for (uint32_t texel : {0xFF0000FFu, 0x000000FFu, 0xFF00FF00u}) {
    uint32_t* p = hge_->Texture_Lock(tex, false, 1, 1, 2, 2);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) p[y * 4 + x] = texel;
    hge_->Texture_Unlock(tex);
    ASSERT_TRUE(hge_->Gfx_BeginScene(target));
    hge_->Gfx_Clear(0xFFFF0000);
    hge_->Gfx_RenderQuad(&q);
    hge_->Gfx_EndScene();
    const uint32_t expected = texel >> 24 ? texel : 0xFFFF0000u;
    EXPECT_TRUE(
        ArgbNear(Pixel(hge_->Target_GetTexture(target), 4, 4), expected, 0))
        << Argb(texel);
  }
  // A target's texture is never taken for opaque: its alpha is coverage.
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_Clear(0x00000000);
  hge_->Gfx_EndScene();
  const HTARGET other = BeginOnNewTarget(8, 8, 0xFF00FF00);
  hge_->Gfx_RenderQuad(&back);
  hge_->Gfx_EndScene();
  EXPECT_EQ(Pixel(hge_->Target_GetTexture(other), 4, 4), 0xFF00FF00u);
  hge_->Target_Free(other);
  hge_->Target_Free(target);
  hge_->Texture_Free(tex);
}

TEST_F(GfxPixelIdentityTest, OpaqueAndFadedQuadsOfOneTextureShareARun) {
  const HTARGET target = BeginOnNewTarget(16, 16, 0xFF000000);
  const hgeQuad solid = Quad(0, 0, 8, 8, 0xFFFFFFFF, opaque_locked_);
  const hgeQuad faded = Quad(4, 4, 12, 12, 0x80FFFFFF, opaque_locked_);
  hge_->Gfx_RenderQuad(&solid);  // 1: blending off
  for (int i = 0; i < 100; ++i) {
    hge_->Gfx_RenderQuad(&faded);  // 2: blended, and so is all that follows
    hge_->Gfx_RenderQuad(&solid);
  }
  hge_->Gfx_EndScene();
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 2);
  hge_->Target_Free(target);
}

TEST_F(GfxPixelIdentityTest, PictureSizedQuadLeavesTheLetterboxBarsCleared) {
  platform::Graphics& gfx = static_cast<HGEImpl*>(hge_)->GraphicsService();
  struct Restore {
    platform::Graphics& gfx;
    ~Restore() { gfx.SetWindowSize(1024, 768); }
  } restore{gfx};
  gfx.SetWindowSize(640, 768);  // bars of 144 pixels above and below
  if (gfx.Placement().DrawableWidth() != 640)
    GTEST_SKIP() << "this video driver does not resize windows";
  float x0, y0, x1, y1;
  hge_->Gfx_GetVisibleArea(&x0, &y0, &x1, &y1);
  // A frame that fills the bars too, then one that clears them.
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  const hgeQuad everything = Quad(x0, y0, x1, y1, 0xFFFF00FF);
  hge_->Gfx_RenderQuad(&everything);
  hge_->Gfx_EndScene();
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF000000);
  const hgeQuad picture = Quad(0, 0, 1024, 768, 0xFFFFFFFF, background_);
  hge_->Gfx_RenderQuad(&picture);
  RendererOf(hge_).Flush();
  uint8_t bar[4] = {}, inside[4] = {};
  glReadPixels(320, 767 - 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  glReadPixels(320, 384, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
  hge_->Gfx_EndScene();
  EXPECT_EQ(bar[0] | bar[1] | bar[2], 0) << "the bar above kept the old frame";
  EXPECT_NE(inside[0] | inside[1] | inside[2], 0);
}

}  // namespace
