/*
 * Draws through the HGE interface into small render targets or the window and checks the resulting
 * pixels against hand-computed ARGB values, using the GfxTest fixture and its helpers Solid, Quad,
 * BeginOnNewTarget and Pixel. The tests cover blend arithmetic, coverage alpha in targets, depth
 * and orientation, draw-call batching, transforms, clipping, lines, scene nesting, snapshots,
 * letterboxing in a narrower window and the frames-in-flight bound. Tests that change the window
 * size put it back to 1024 x 768 when they end.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "graphics/graphics.h"
#include "hge_impl.h"
#include "platform/gfx_test_support.h"

namespace {

struct BlendCase {
  const char* name;
  int blend;
  uint32_t expected;
};

// Texture 0xFF804020 times (or plus) vertex colour 0x80402010 over an
// opaque 0xFF102030.
const BlendCase kBlendCases[] = {
    {"multiply, alpha blend", BLEND_COLORMUL | BLEND_ALPHABLEND, 0xFF181419},
    {"add, alpha blend", BLEND_COLORADD | BLEND_ALPHABLEND, 0xFF684030},
    {"multiply, additive", BLEND_COLORMUL | BLEND_ALPHAADD, 0xFF202431},
    {"add, additive", BLEND_COLORADD | BLEND_ALPHAADD, 0xFF705048},
};

// Multiply with alpha blend, traced: the texel times the vertex colour gives 0x80*0x40/255 = 0x20
// red, 0x08 green and 0x02 blue at alpha 0x80. Blending about half of that over the background
// gives 0x20*0.5 + 0x10*0.5 = 0x18 red. Additive keeps the whole background and adds the half
// instead, 0x10 + 0x10 = 0x20 red.
TEST_F(GfxTest, EachBlendCombinationGivesItsColour) {
  const HTEXTURE tex = Solid(4, 4, 0xFF804020);
  const HTARGET target = hge_->Target_Create(8, 8, false);
  ASSERT_NE(target, 0u);
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(hge_->Gfx_BeginScene(target));
    hge_->Gfx_Clear(0xFF102030);
    const hgeQuad q = Quad(0, 0, 8, 8, 0x80402010, tex, c.blend);
    hge_->Gfx_RenderQuad(&q);
    hge_->Gfx_EndScene();
    // A tolerance of 2 per channel absorbs the rounding of alpha 0x80/255 to one half.
    EXPECT_TRUE(
        ArgbNear(Pixel(hge_->Target_GetTexture(target), 3, 3), c.expected, 2));
  }
  hge_->Target_Free(target);
  hge_->Texture_Free(tex);
}

TEST_F(GfxTest, UntexturedQuadIsVertexColourAndTriangleCoversHalf) {
  const HTARGET target = BeginOnNewTarget(16, 16, 0xFF000000);
  hgeTriple t{};
  t.v[0] = {0, 0, 0.5f, 0xFF00FF00, 0, 0};
  t.v[1] = {16, 0, 0.5f, 0xFF00FF00, 0, 0};
  t.v[2] = {0, 16, 0.5f, 0xFF00FF00, 0, 0};
  t.blend = BLEND_DEFAULT;
  // The hypotenuse runs from (16, 0) to (0, 16), so pixels with x + y below 16 are covered: (2, 2)
  // is, and (13, 13) at 26 is not.
  hge_->Gfx_RenderTriple(&t);
  hge_->Gfx_EndScene();
  const HTEXTURE tex = hge_->Target_GetTexture(target);
  EXPECT_EQ(Pixel(tex, 2, 2), 0xFF00FF00u);    // inside, near the top left
  EXPECT_EQ(Pixel(tex, 13, 13), 0xFF000000u);  // beyond the diagonal
  hge_->Target_Free(target);
}

TEST_F(GfxTest, TargetKeepsCoverageAlphaAndDrawsBackCorrectly) {
  const HTARGET layer = hge_->Target_Create(8, 8, false);
  const HTARGET scene = hge_->Target_Create(8, 8, false);
  ASSERT_TRUE(hge_->Gfx_BeginScene(layer));
  hge_->Gfx_Clear(0x00000000);
  const hgeQuad half = Quad(0, 0, 4, 8, 0x80FF0000);    // half-covered left
  const hgeQuad opaque = Quad(4, 0, 6, 8, 0xFF00FF00);  // opaque strip
  hge_->Gfx_RenderQuad(&half);
  hge_->Gfx_RenderQuad(&opaque);
  hge_->Gfx_EndScene();
  // Red 0x80 is 0xFF times the vertex alpha of one half, and alpha 0x80 is that half; coverage
  // squared would give 0x40.
  const HTEXTURE layer_tex = hge_->Target_GetTexture(layer);
  // Alpha is the coverage, not coverage squared.
  EXPECT_TRUE(ArgbNear(Pixel(layer_tex, 1, 1), 0x80800000, 1));

  // Drawn back with the default blend, the half-covered texel is weighted by its alpha once more:
  // red 0x80 * 0.5 = 0x40 over the blue 0xFF * 0.5 = 0x7F.
  ASSERT_TRUE(hge_->Gfx_BeginScene(scene));
  hge_->Gfx_Clear(0xFF0000FF);
  const hgeQuad back = Quad(0, 0, 8, 8, 0xFFFFFFFF, layer_tex);
  hge_->Gfx_RenderQuad(&back);
  hge_->Gfx_EndScene();
  const HTEXTURE scene_tex = hge_->Target_GetTexture(scene);
  EXPECT_EQ(Pixel(scene_tex, 5, 3), 0xFF00FF00u);  // opaque stays exact
  EXPECT_EQ(Pixel(scene_tex, 7, 3), 0xFF0000FFu);  // empty shows through
  // Half-covered: half of the blue remains.
  EXPECT_TRUE(ArgbNear(Pixel(scene_tex, 1, 3), 0xFF40007F, 2));
  hge_->Target_Free(layer);
  hge_->Target_Free(scene);
}

TEST_F(GfxTest, TargetTextureIsUprightAndDepthBufferWorks) {
  const HTARGET target = BeginOnNewTarget(8, 8, 0xFF000000, true);
  // A far quad written with depth, then a nearer quad, then a farther one
  // that the depth test must hide.
  hgeQuad far = Quad(0, 0, 8, 2, 0xFFFF0000, 0, BLEND_DEFAULT_Z);
  hgeQuad nearer = Quad(0, 0, 8, 2, 0xFF00FF00, 0, BLEND_DEFAULT_Z);
  hgeQuad hidden = Quad(0, 0, 8, 2, 0xFF0000FF, 0, BLEND_DEFAULT_Z);
  // Smaller z is nearer here: after 0.6 and then 0.2, the 0.4 quad fails the depth test, so the
  // top rows stay green.
  for (auto& v : far.v) v.z = 0.6f;
  for (auto& v : nearer.v) v.z = 0.2f;
  for (auto& v : hidden.v) v.z = 0.4f;
  hge_->Gfx_RenderQuad(&far);
  hge_->Gfx_RenderQuad(&nearer);
  hge_->Gfx_RenderQuad(&hidden);
  hge_->Gfx_EndScene();
  const HTEXTURE tex = hge_->Target_GetTexture(target);
  // Row 7 lies outside the two-row quads and keeps the black clear, so colour there would mean the
  // target is stored upside down.
  EXPECT_EQ(Pixel(tex, 4, 0), 0xFF00FF00u);  // top rows drawn, at the top
  EXPECT_EQ(Pixel(tex, 4, 7), 0xFF000000u);
  hge_->Target_Free(target);
}

// A run, and so a draw call, ends when the texture, the blend mode or the transform changes; 300
// identical quads stay one call.
TEST_F(GfxTest, DrawCallsFollowTextureAndBlendRuns) {
  const HTEXTURE a = Solid(2, 2, 0xFFFFFFFF);
  const HTEXTURE b = Solid(2, 2, 0xFFFFFFFF);
  const HTARGET target = hge_->Target_Create(16, 16, false);
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  const hgeQuad qa = Quad(0, 0, 1, 1, 0xFFFFFFFF, a);
  const hgeQuad qb = Quad(0, 0, 1, 1, 0xFFFFFFFF, b);
  const hgeQuad qb_add = Quad(0, 0, 1, 1, 0xFFFFFFFF, b, BLEND_COLORADD);
  for (int i = 0; i < 300; ++i) hge_->Gfx_RenderQuad(&qa);  // 1
  hge_->Gfx_RenderQuad(&qb);                                // 2
  hge_->Gfx_RenderQuad(&qb);
  hge_->Gfx_RenderQuad(&qb_add);  // 3
  hge_->Gfx_RenderQuad(&qa);      // 4
  hge_->Gfx_SetTransform(8, 8, 0, 0, 0.5f, 1, 1);
  hge_->Gfx_RenderQuad(&qa);  // 5: a transform change splits the run
  hge_->Gfx_SetTransform();
  hge_->Gfx_EndScene();
  // The five runs are a, b twice, b with colour add, a, and a under the transform.
  EXPECT_EQ(hge_->Gfx_GetDrawCallCount(), 5);
  hge_->Target_Free(target);
  hge_->Texture_Free(a);
  hge_->Texture_Free(b);
}

TEST_F(GfxTest, TransformScalesAndRotatesAboutItsCentre) {
  const HTARGET target = hge_->Target_Create(32, 32, false);
  const HTEXTURE tex = hge_->Target_GetTexture(target);
  // A 4x4 block at (16..20, 16..20) doubled and turned a quarter clockwise
  // about (16, 16) lands at (8..16, 16..24); moved by (4, -4) it covers
  // (12..20, 12..20).
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_Clear(0xFF000000);
  // The arguments are centre x and y, offset dx and dy, rotation in radians (a quarter turn), and
  // horizontal and vertical scale.
  hge_->Gfx_SetTransform(16, 16, 4, -4, 1.5707963f, 2, 2);
  const hgeQuad q = Quad(16, 16, 20, 20, 0xFFFFFFFF);
  hge_->Gfx_RenderQuad(&q);
  hge_->Gfx_EndScene();
  // (13, 13) and (19, 19) lie inside (12..20, 12..20); the next three points each lie just outside
  // one edge.
  EXPECT_EQ(Pixel(tex, 13, 13), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(tex, 19, 19), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(tex, 11, 13), 0xFF000000u);
  EXPECT_EQ(Pixel(tex, 21, 13), 0xFF000000u);
  EXPECT_EQ(Pixel(tex, 13, 21), 0xFF000000u);
  // A new scene starts with the identity.
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  hge_->Gfx_Clear(0xFF000000);
  hge_->Gfx_RenderQuad(&q);
  hge_->Gfx_EndScene();
  // Untransformed, the block covers (16..20, 16..20), so (13, 13), which is inside the earlier
  // transformed area, is black again.
  EXPECT_EQ(Pixel(tex, 17, 17), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(tex, 13, 13), 0xFF000000u);
  hge_->Target_Free(target);
}

TEST_F(GfxTest, ClippingLimitsDrawingAndClearingUntilTurnedOff) {
  const HTARGET target = BeginOnNewTarget(16, 16, 0xFF000000);
  const HTEXTURE tex = hge_->Target_GetTexture(target);
  // The clip spans x and y 4 to 8, and both the blue clear and the red quad stay inside it.
  hge_->Gfx_SetClipping(4, 4, 4, 4);
  hge_->Gfx_Clear(0xFF0000FF);
  const hgeQuad q = Quad(0, 0, 16, 16, 0xFFFF0000);
  hge_->Gfx_RenderQuad(&q);
  hge_->Gfx_SetClipping();
  const hgeQuad line_row = Quad(0, 15, 16, 16, 0xFF00FF00);
  hge_->Gfx_RenderQuad(&line_row);
  hge_->Gfx_EndScene();
  // (3, 5) and (8, 8) lie just outside the clip and keep the black from BeginOnNewTarget; (10, 15)
  // shows that drawing is unclipped once clipping is off.
  EXPECT_EQ(Pixel(tex, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(tex, 3, 5), 0xFF000000u);
  EXPECT_EQ(Pixel(tex, 8, 8), 0xFF000000u);
  EXPECT_EQ(Pixel(tex, 10, 15), 0xFF00FF00u);
  hge_->Target_Free(target);
}

TEST_F(GfxTest, LineCoversThePixelsItNames) {
  const HTARGET target = BeginOnNewTarget(16, 16, 0xFF000000);
  const HTEXTURE tex = hge_->Target_GetTexture(target);
  hge_->Gfx_RenderLine(2, 5, 12, 5, 0xFFFFFF00);
  hge_->Gfx_EndScene();
  // Pixels 2 and 11 on row 5 are filled and rows 4 and 6 stay black, so the line is one pixel
  // thick.
  EXPECT_EQ(Pixel(tex, 2, 5), 0xFFFFFF00u);
  EXPECT_EQ(Pixel(tex, 11, 5), 0xFFFFFF00u);
  EXPECT_EQ(Pixel(tex, 6, 4), 0xFF000000u);
  EXPECT_EQ(Pixel(tex, 6, 6), 0xFF000000u);
  hge_->Target_Free(target);
}

TEST_F(GfxTest, ScenesRefuseNestingAndUnknownTargets) {
  EXPECT_FALSE(hge_->Gfx_BeginScene(12345));
  const HTARGET target = hge_->Target_Create(4, 4, false);
  ASSERT_TRUE(hge_->Gfx_BeginScene(target));
  // A window scene is refused while the target's scene is open; the open scene still ends normally
  // below.
  EXPECT_FALSE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_EndScene();
  hge_->Target_Free(target);
  EXPECT_EQ(hge_->Target_GetTexture(target), 0u);
}

// Loads the file as RGBA and sets w and h; it returns an empty vector when the file can't be read.
std::vector<unsigned char> ReadPng(const std::string& file, int* w, int* h) {
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), w, h, &channels, 4);
  if (!data) return {};
  std::vector<unsigned char> pixels(data, data + *w * *h * 4);
  stbi_image_free(data);
  return pixels;
}

TEST_F(GfxTest, SnapshotWritesTheLogicalScreenTopDown) {
  const std::string file = ::testing::TempDir() + "gfx_snapshot.png";
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF000000);
  const hgeQuad q = Quad(0, 0, 100, 50, 0xFFFF0000);
  hge_->Gfx_RenderQuad(&q);
  // Taken with the scene still open, the snapshot must include the quads drawn so far.
  hge_->System_Snapshot(file.c_str());  // inside the scene
  hge_->Gfx_EndScene();
  int w = 0, h = 0;
  std::vector<unsigned char> px = ReadPng(file, &w, &h);
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  auto at = [&](int x, int y) {
    const unsigned char* p = &px[(y * w + x) * 4];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  // Row 10 is inside the 100 x 50 red quad and row 60 is just below it, so a bottom-up file would
  // fail here.
  EXPECT_EQ(at(10, 10), 0xFF0000);
  EXPECT_EQ(at(10, 60), 0x000000);
  EXPECT_EQ(at(1000, 700), 0x000000);

  // Between frames: the frame last shown.
  std::remove(file.c_str());
  // The file was removed first, so a snapshot that writes nothing fails ReadPng instead of reusing
  // the earlier picture.
  hge_->System_Snapshot(file.c_str());
  px = ReadPng(file, &w, &h);
  ASSERT_EQ(w, 1024);
  EXPECT_EQ(at(10, 10), 0xFF0000);
  EXPECT_EQ(at(10, 60), 0x000000);
  std::remove(file.c_str());
}

TEST_F(GfxTest, VisibleAreaOfAnExactWindowIsTheLogicalScreen) {
  float x0, y0, x1, y1;
  hge_->Gfx_GetVisibleArea(&x0, &y0, &x1, &y1);
  EXPECT_FLOAT_EQ(x0, 0);
  EXPECT_FLOAT_EQ(y0, 0);
  EXPECT_FLOAT_EQ(x1, 1024);
  EXPECT_FLOAT_EQ(y1, 768);
}

}  // namespace

namespace {

TEST_F(GfxTest, NarrowWindowLetterboxesThePictureAndKeepsTheBarsDrawable) {
  // 640 x 768: the picture is 640 x 480 with bars of 144 pixels above and
  // below. (Narrower, not wider: the offscreen driver's surface cannot
  // grow beyond the size it was made with.)
  platform::Graphics& gfx = static_cast<HGEImpl*>(hge_)->GraphicsService();
  // The destructor restores 1024 x 768 however the test ends, including the skip below and any
  // failed ASSERT.
  struct Restore {
    platform::Graphics& gfx;
    ~Restore() { gfx.SetWindowSize(1024, 768); }
  } restore{gfx};
  gfx.SetWindowSize(640, 768);
  if (gfx.Placement().DrawableWidth() != 640)
    GTEST_SKIP() << "this video driver does not resize windows";
  float x0, y0, x1, y1;
  // The scale is min(640/1024, 768/768) = 0.625, so each 144-pixel bar is 144 / 0.625 = 230.4
  // logical units and the visible y range is -230.4 to 998.4.
  hge_->Gfx_GetVisibleArea(&x0, &y0, &x1, &y1);
  EXPECT_FLOAT_EQ(x0, 0);
  EXPECT_FLOAT_EQ(x1, 1024);
  EXPECT_FLOAT_EQ(y0, -230.4f);
  EXPECT_FLOAT_EQ(y1, 998.4f);

  const std::string file = ::testing::TempDir() + "gfx_letterboxed.png";
  ASSERT_TRUE(hge_->Gfx_BeginScene(0));
  hge_->Gfx_Clear(0xFF000000);
  // above fills only the upper bar, across runs from the picture into the lower bar, and the
  // clipped white quad must stay within (100..150, 100..150).
  const hgeQuad above = Quad(0, -230, 1024, 0, 0xFF0000FF);
  const hgeQuad corner = Quad(0, 0, 20, 20, 0xFFFF0000);
  const hgeQuad across = Quad(400, 700, 600, 998, 0xFF00FF00);
  hge_->Gfx_RenderQuad(&above);
  hge_->Gfx_RenderQuad(&corner);
  hge_->Gfx_RenderQuad(&across);
  hge_->Gfx_SetClipping(100, 100, 50, 50);
  const hgeQuad clipped = Quad(0, 0, 1024, 768, 0xFFFFFFFF);
  hge_->Gfx_RenderQuad(&clipped);
  hge_->System_Snapshot(file.c_str());
  hge_->Gfx_EndScene();

  // The snapshot is the logical picture, without the bars.
  int w = 0, h = 0;
  std::vector<unsigned char> px = ReadPng(file, &w, &h);
  std::remove(file.c_str());
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  auto at = [&](int x, int y) {
    const unsigned char* p = &px[(y * w + x) * 4];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  EXPECT_EQ(at(5, 5), 0xFF0000);
  EXPECT_EQ(at(30, 30), 0x000000);
  EXPECT_EQ(at(500, 1), 0x000000);  // the bar above stays outside
  // across is cut at row 767 of the picture, and x 700 lies right of it.
  EXPECT_EQ(at(500, 760), 0x00FF00);
  EXPECT_EQ(at(700, 760), 0x000000);
  // (105, 105) and (145, 145) are inside the clip; the next three points lie just beyond its
  // right, bottom and top edges.
  EXPECT_EQ(at(105, 105), 0xFFFFFF);
  EXPECT_EQ(at(145, 145), 0xFFFFFF);
  EXPECT_EQ(at(155, 120), 0x000000);
  EXPECT_EQ(at(120, 155), 0x000000);
  EXPECT_EQ(at(120, 95), 0x000000);
}

}  // namespace

namespace {

// The frame loop never gets more than the allowed frames ahead of the
// screen, and a headless window does not wait for a display's refresh.
TEST_F(GfxTest, ShownFramesInFlightStayWithinTheBound) {
  platform::Graphics& graphics = static_cast<HGEImpl*>(hge_)->GraphicsService();
  EXPECT_FALSE(graphics.VSync());
  for (int bound : {1, 2}) {
    // Each bound is held for five frames, and after every Gfx_EndScene between one frame and the
    // bound may be pending.
    graphics.SetMaxFramesInFlight(bound);
    for (int frame = 0; frame < 5; ++frame) {
      ASSERT_TRUE(hge_->Gfx_BeginScene(0));
      hge_->Gfx_Clear(0xFF000000);
      const hgeQuad q = Quad(0, 0, 1024, 768, 0x80FFFFFF);
      hge_->Gfx_RenderQuad(&q);
      hge_->Gfx_EndScene();
      EXPECT_GE(graphics.FramesInFlight(), 1);
      EXPECT_LE(graphics.FramesInFlight(), bound);
    }
  }
  graphics.SetMaxFramesInFlight(2);
}

}  // namespace
