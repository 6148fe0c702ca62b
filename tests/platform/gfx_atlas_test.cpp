// Small loaded pictures share atlas pages without anyone seeing it: they
// draw exactly as on textures of their own (coordinates, filtering at the
// edges, coordinates past the edges), locks read and write their own
// pixels only, and freeing them gives the page back.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <set>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/texture_store.h"
#include "hge_impl.h"
#include "platform/gfx_test_support.h"

namespace {

using platform::TextureStore;

// Helpers that load small pictures through the normal loader and compare what they draw with the
// same pixels on a texture of their own; hge_ comes from GfxTest.
class GfxAtlasTest : public GfxTest {
 protected:
  static TextureStore& Store() {
    // Reaches the engine's texture store through HGEImpl to see whether a texture sits on an atlas
    // page.
    return *static_cast<HGEImpl*>(hge_)->GraphicsService().textures();
  }

  // A picture of w x h ARGB pixels, through the loader (so onto a page
  // when it is small enough).
  static HTEXTURE Load(int w, int h, const std::vector<uint32_t>& argb,
                       bool mipmap = false) {
    // Reorders each ARGB word into the RGBA bytes the PNG writer expects: 0x80FF0000 becomes FF,
    // 00, 00, 80.
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
      rgba[i * 4 + 0] = (argb[i] >> 16) & 0xFF;
      rgba[i * 4 + 1] = (argb[i] >> 8) & 0xFF;
      rgba[i * 4 + 2] = argb[i] & 0xFF;
      rgba[i * 4 + 3] = argb[i] >> 24;
    }
    std::vector<char> png;
    // The callback appends each chunk the writer emits, and the row stride is w * 4 bytes. Loading
    // from these PNG bytes sends the picture through the same path as any loaded file, which
    // decides whether it goes onto a page.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          auto* out = static_cast<std::vector<char>*>(context);
          out->insert(out->end(), static_cast<char*>(data),
                      static_cast<char*>(data) + size);
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return hge_->Texture_Load(png.data(), static_cast<uint32_t>(png.size()),
                              mipmap);
  }

  // The same pixels on a texture of its own.
  static HTEXTURE Own(int w, int h, const std::vector<uint32_t>& argb) {
    const HTEXTURE tex = hge_->Texture_Create(w, h);
    uint32_t* p = hge_->Texture_Lock(tex, false);
    std::copy(argb.begin(), argb.end(), p);
    hge_->Texture_Unlock(tex);
    return tex;
  }

  static std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
      // Spreads the index into varied colours. Every third pixel, those with i % 3 == 0, gets
      // alpha 0x80 and the rest 0xFF, so partial transparency is exercised too.
      const uint32_t x = static_cast<uint32_t>(i) * 2654435761u + seed;
      argb[i] = (x ^ (x >> 13)) | (i % 3 ? 0xFF000000u : 0x80000000u);
    }
    return argb;
  }

  // Everything a target of w x h holds.
  static std::vector<uint32_t> Pixels(HTARGET target, int w, int h) {
    const HTEXTURE tex = hge_->Target_GetTexture(target);
    // Locks the target's texture for reading only and copies its w * h pixels.
    const uint32_t* p = hge_->Texture_Lock(tex, true);
    std::vector<uint32_t> out(p, p + w * h);
    hge_->Texture_Unlock(tex);
    return out;
  }

  // Quads of the texture: whole, magnified, a sub-rectangle, flipped,
  // rotated (a triangle too), with filtering on and off.
  static std::vector<uint32_t> Scene(HTEXTURE tex, float u0 = 0, float u1 = 1) {
    // Each shape is drawn with filtering on at y 0 and again with it off at y 32. The shapes are
    // the whole picture, a magnified copy at alpha 0xC0 with u stretched to u0..u1, and a
    // colour-add sub-rectangle with u running backwards. Then come a quad rotated and scaled by
    // the transform, and a triangle reusing the first three vertices of that transformed quad
    // moved to x 84..95.
    const HTARGET target = BeginOnNewTarget(96, 64, 0xFF102030);
    for (bool filter : {true, false}) {
      hge_->System_SetState(HGE_TEXTUREFILTER, filter);
      const float y = filter ? 0 : 32;
      hgeQuad q = Quad(0, y, 7, y + 5, 0xFFFFFFFF, tex);
      hge_->Gfx_RenderQuad(&q);
      q = Quad(8, y, 31.5f, y + 29, 0xC0FFFFFF, tex);
      for (hgeVertex& v : q.v) v.tx = u0 + v.tx * (u1 - u0);
      hge_->Gfx_RenderQuad(&q);
      q = Quad(34, y, 50, y + 20, 0xFFFFFFFF, tex, BLEND_COLORADD);
      const float us[4] = {0.75f, 0.25f, 0.25f, 0.75f};
      const float vs[4] = {0.2f, 0.2f, 0.9f, 0.9f};
      for (int i = 0; i < 4; ++i) {
        q.v[i].tx = us[i];
        q.v[i].ty = vs[i];
      }
      hge_->Gfx_RenderQuad(&q);
      hge_->Gfx_SetTransform(70, y + 14, 0, 0, 0.6f, 1.3f, 1.3f);
      q = Quad(60, y + 4, 80, y + 24, 0xFFFFFFFF, tex);
      hge_->Gfx_RenderQuad(&q);
      // Resetting the transform keeps the triangle and the next pass untransformed.
      hge_->Gfx_SetTransform();
      hgeTriple t{};
      for (int i = 0; i < 3; ++i) t.v[i] = q.v[i];
      t.v[0].x = 84;
      t.v[1].x = 95;
      t.v[2].x = 90;
      t.tex = tex;
      t.blend = BLEND_DEFAULT;
      hge_->Gfx_RenderTriple(&t);
    }
    // Filtering goes back on so later scenes start from the usual state.
    hge_->System_SetState(HGE_TEXTUREFILTER, true);
    hge_->Gfx_EndScene();
    std::vector<uint32_t> pixels = Pixels(target, 96, 64);
    hge_->Target_Free(target);
    return pixels;
  }
};

// The magenta and green 9x9 neighbours loaded around the 7x5 picture would change the compared
// pixels if filtering bled across the picture's edges. Equal units show that all three share one
// page.
TEST_F(GfxAtlasTest, PicturesOnAPageDrawAsOnTexturesOfTheirOwn) {
  const std::vector<uint32_t> argb = Pattern(7, 5, 1);
  const HTEXTURE own = Own(7, 5, argb);
  // Neighbours on the page whose colours would show if filtering bled.
  const HTEXTURE before = Load(9, 9, std::vector<uint32_t>(81, 0xFFFF00FF));
  const HTEXTURE packed = Load(7, 5, argb);
  const HTEXTURE after = Load(9, 9, std::vector<uint32_t>(81, 0xFF00FF00));
  ASSERT_TRUE(Store().BindingOf(packed).atlas);
  EXPECT_EQ(Store().BindingOf(packed).unit, Store().BindingOf(before).unit);
  EXPECT_EQ(hge_->Texture_GetWidth(packed), 7);
  EXPECT_EQ(hge_->Texture_GetHeight(packed, true), 5);

  EXPECT_EQ(Scene(packed), Scene(own));
  // Coordinates a little past the edges stay on the page and still clamp.
  EXPECT_EQ(Scene(packed, -0.1f, 1.1f), Scene(own, -0.1f, 1.1f));
  EXPECT_TRUE(Store().BindingOf(packed).atlas);
  // Far past them, the picture leaves the page and clamps as before.
  EXPECT_EQ(Scene(packed, -1.5f, 2.5f), Scene(own, -1.5f, 2.5f));
  EXPECT_FALSE(Store().BindingOf(packed).atlas);
  EXPECT_EQ(Scene(packed), Scene(own));
  for (HTEXTURE t : {own, before, packed, after}) hge_->Texture_Free(t);
}

// 301 quads alternating between three pictures on one page must batch into at most two draw calls
// and still keep their order.
TEST_F(GfxAtlasTest, QuadsOfPicturesOnOnePageShareADrawCallInOrder) {
  const HTEXTURE red = Load(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
  const HTEXTURE blue = Load(4, 4, std::vector<uint32_t>(16, 0xFF0000FF));
  const HTEXTURE faint = Load(4, 4, std::vector<uint32_t>(16, 0x8000FF00));
  const HTARGET target = BeginOnNewTarget(8, 8, 0xFF000000);
  // Overlapping in turn: the last drawn must be on top.
  for (int i = 0; i < 100; ++i) {
    const hgeQuad a = Quad(0, 0, 6, 6, 0xFFFFFFFF, red);
    const hgeQuad b = Quad(2, 2, 8, 8, 0xFFFFFFFF, blue);
    const hgeQuad c = Quad(0, 0, 8, 8, 0x10FFFFFF, faint);
    hge_->Gfx_RenderQuad(&a);
    hge_->Gfx_RenderQuad(&c);
    hge_->Gfx_RenderQuad(&b);
  }
  const hgeQuad last = Quad(0, 0, 3, 3, 0xFFFFFFFF, red);
  hge_->Gfx_RenderQuad(&last);
  hge_->Gfx_EndScene();
  // One run: the first quad opens it blended-off, the faint one joins it
  // blended... in any case a handful, not 301.
  EXPECT_LE(hge_->Gfx_GetDrawCallCount(), 2);
  const HTEXTURE out = hge_->Target_GetTexture(target);
  // The mask drops the green channel, which the faint green quad tints. Pixel (4, 4) is covered by
  // all three quads, and blue, drawn last, must win there.
  EXPECT_EQ(Pixel(out, 1, 1) & 0xFFFF00FF, 0xFFFF0000u);
  EXPECT_EQ(Pixel(out, 7, 7) & 0xFFFF00FF, 0xFF0000FFu);
  EXPECT_EQ(Pixel(out, 4, 4) & 0xFFFF00FF, 0xFF0000FFu);
  hge_->Target_Free(target);
  for (HTEXTURE t : {red, blue, faint}) hge_->Texture_Free(t);
}

TEST_F(GfxAtlasTest, APageGrowingInTheMiddleOfAScenePutsNothingOutOfPlace) {
  const std::vector<uint32_t> argb = Pattern(7, 5, 4);
  const HTEXTURE own = Own(7, 5, argb);
  const HTEXTURE packed = Load(7, 5, argb);
  const TextureStore::Binding first = Store().BindingOf(packed);
  ASSERT_TRUE(first.atlas);
  std::vector<HTEXTURE> fillers;
  // The same quads before and after pictures that make the page grow.
  auto draw = [&](HTEXTURE tex, bool load) {
    const HTARGET target = BeginOnNewTarget(32, 16, 0xFF000000);
    const hgeQuad left = Quad(1, 1, 15, 11, 0xFFFFFFFF, tex);
    hge_->Gfx_RenderQuad(&left);
    // Mid-scene, between the two quads, fillers of 200x150 pixels are loaded until the packed
    // picture's v_scale changes, which means its page grew, or until 64 fillers exist. The quad
    // already queued must still draw in the right place.
    while (load && Store().BindingOf(packed).v_scale == first.v_scale &&
           fillers.size() < 64)
      fillers.push_back(
          Load(200, 150, std::vector<uint32_t>(200 * 150, 0xFFFF00FF)));
    const hgeQuad right = Quad(17, 2, 31, 15, 0xFFFFFFFF, tex);
    hge_->Gfx_RenderQuad(&right);
    hge_->Gfx_EndScene();
    std::vector<uint32_t> pixels = Pixels(target, 32, 16);
    hge_->Target_Free(target);
    return pixels;
  };
  EXPECT_EQ(draw(packed, true), draw(own, false));
  const TextureStore::Binding grown = Store().BindingOf(packed);
  EXPECT_EQ(grown.unit, first.unit);
  // A larger page makes each picture a smaller fraction of it, so the scales shrink while the unit
  // stays the same.
  EXPECT_LT(grown.u_scale + grown.v_scale, first.u_scale + first.v_scale)
      << "the page did not grow";
  for (HTEXTURE t : fillers) hge_->Texture_Free(t);
  for (HTEXTURE t : {own, packed}) hge_->Texture_Free(t);
}

TEST_F(GfxAtlasTest, LocksReadAndWriteOnlyThePicturesOwnPixels) {
  const std::vector<uint32_t> argb = Pattern(6, 4, 2);
  const std::vector<uint32_t> other = Pattern(5, 5, 3);
  const HTEXTURE tex = Load(6, 4, argb);
  const HTEXTURE neighbour = Load(5, 5, other);
  ASSERT_TRUE(Store().BindingOf(tex).atlas);

  const uint32_t* all = hge_->Texture_Lock(tex, true);
  ASSERT_NE(all, nullptr);
  // The whole lock returns the picture's 6 x 4 = 24 pixels only.
  EXPECT_EQ(std::vector<uint32_t>(all, all + 24), argb);
  hge_->Texture_Unlock(tex);
  // A rectangle: row stride is the picture's width.
  const uint32_t* rect = hge_->Texture_Lock(tex, true, 2, 1, 3, 2);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect[0], argb[1 * 6 + 2]);
  EXPECT_EQ(rect[6 + 2], argb[2 * 6 + 4]);
  hge_->Texture_Unlock(tex);
  EXPECT_TRUE(Store().BindingOf(tex).atlas) << "reading moved it";

  uint32_t* p = hge_->Texture_Lock(tex, false, 1, 1, 2, 2);
  ASSERT_NE(p, nullptr);
  // For the 2x2 write at (1, 1), p[0], p[1], p[6] and p[7] are picture indices 7, 8, 13 and 14.
  p[0] = p[1] = p[6] = p[7] = 0xFF123456;
  hge_->Texture_Unlock(tex);
  std::vector<uint32_t> expected = argb;
  for (int i : {7, 8, 13, 14}) expected[i] = 0xFF123456;
  all = hge_->Texture_Lock(tex, true);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(all, all + 24), expected);
  hge_->Texture_Unlock(tex);
  // The neighbour's pixels must be unchanged, so the write stayed inside this picture.
  all = hge_->Texture_Lock(neighbour, true);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(all, all + 25), other);
  hge_->Texture_Unlock(neighbour);
  // It draws what was written.
  const HTEXTURE own = Own(6, 4, expected);
  EXPECT_EQ(Scene(tex), Scene(own));
  for (HTEXTURE t : {tex, neighbour, own}) hge_->Texture_Free(t);
}

TEST_F(GfxAtlasTest, OnlySmallPlainPicturesGoOntoPagesAndFreeingGivesThemBack) {
  // The page count before this test, for comparison once everything is freed.
  const size_t pages = Store().AtlasPages();
  const int big = TextureStore::kAtlasMaxSide + 1;
  const HTEXTURE large = Load(big, 4, std::vector<uint32_t>(big * 4, ~0u));
  const int area_side = TextureStore::kAtlasMaxSide;
  // Rows enough for the area to pass kAtlasMaxArea while the side stays within kAtlasMaxSide. A
  // picture that is too wide, too large in area, mipmapped or created directly, and a target's
  // texture, all stay off pages.
  const int area_rows = TextureStore::kAtlasMaxArea / area_side + 1;
  const HTEXTURE screenful = Load(
      area_side, area_rows,
      std::vector<uint32_t>(static_cast<size_t>(area_side) * area_rows, ~0u));
  const HTEXTURE mipmapped =
      Load(8, 8, std::vector<uint32_t>(64, 0xFF00FF00), true);
  const HTEXTURE created = hge_->Texture_Create(8, 8);
  for (HTEXTURE t : {large, screenful, mipmapped, created}) {
    ASSERT_NE(t, 0u);
    EXPECT_FALSE(Store().BindingOf(t).atlas);
  }
  const HTARGET target = hge_->Target_Create(8, 8, false);
  EXPECT_FALSE(Store().BindingOf(hge_->Target_GetTexture(target)).atlas);

  // Enough pictures for a second page; freeing them all releases both.
  const int side = 512;
  std::vector<HTEXTURE> many;
  const std::vector<uint32_t> block(static_cast<size_t>(side) * side,
                                    0xFF808080);
  // The number of 512-pixel squares, with padding on each side, that fit on one page: each row
  // holds kAtlasSide / (512 + 2 * padding) of them, squared for the page. Loading one more than
  // that forces a second page.
  const int per_page =
      (TextureStore::kAtlasSide / (side + 2 * TextureStore::kAtlasPadding)) *
      (TextureStore::kAtlasSide / (side + 2 * TextureStore::kAtlasPadding));
  for (int i = 0; i <= per_page; ++i) {
    many.push_back(Load(side, side, block));
    ASSERT_TRUE(Store().BindingOf(many.back()).atlas);
  }
  std::set<uint32_t> units;
  for (HTEXTURE t : many) units.insert(Store().BindingOf(t).unit);
  EXPECT_GE(units.size(), 2u);
  EXPECT_GT(Store().AtlasPages(), pages);
  for (HTEXTURE t : many) hge_->Texture_Free(t);
  // Freeing every picture brings the page count back to where it started, so emptied pages are
  // released. A freed handle then reports width 0 and cannot be locked.
  EXPECT_EQ(Store().AtlasPages(), pages);
  EXPECT_EQ(hge_->Texture_GetWidth(many[0]), 0);
  EXPECT_EQ(hge_->Texture_Lock(many[0], true), nullptr);
  hge_->Target_Free(target);
  for (HTEXTURE t : {large, screenful, mipmapped, created})
    hge_->Texture_Free(t);
}

}  // namespace
