// The game's wide-screen decorator on real headless windows of 16:9 and
// 21:9 shape, and the streaming of video frames into a texture: repeated
// write locks that each draw their own picture.
#include <gtest/gtest.h>

#include "app/wide_screen_decorator.h"
#include "graphics/graphics.h"
#include "hge_impl.h"
#include "platform/gfx_test_support.h"

namespace {

class WideWindowTest : public GfxTest {
 protected:
  void TearDown() override { Graphics().SetWindowSize(1024, 768); }
  static platform::Graphics& Graphics() {
    return static_cast<HGEImpl*>(hge_)->GraphicsService();
  }
};

// The offscreen driver cannot grow a window beyond the size it was made
// with, so the shapes are made narrower: 1024 x 576 shows the bars of a
// 1920 x 1080 display, 1024 x 432 those of 2560 x 1080.
TEST_F(WideWindowTest, BarsFollowTheWindowsShape) {
  struct Case {
    const char* name;
    int width, height;
    float bar;  // game units
  };
  WideScreenDecorator decorator(hge_);
  for (const Case& c : {Case{"16:9", 1024, 576, 170.6667f},
                        Case{"21:9", 1024, 432, 398.2222f}}) {
    SCOPED_TRACE(c.name);
    Graphics().SetWindowSize(c.width, c.height);
    if (Graphics().Placement().DrawableHeight() != c.height)
      GTEST_SKIP() << "this video driver does not resize windows";
    decorator.Layout();
    EXPECT_TRUE(decorator.IsEnabled());
    EXPECT_TRUE(decorator.HasSideBars());
    EXPECT_NEAR(-c.bar, decorator.GetFirstBar().x1, 0.01f);
    EXPECT_FLOAT_EQ(0.0f, decorator.GetFirstBar().x2);
    EXPECT_FLOAT_EQ(1024.0f, decorator.GetSecondBar().x1);
    EXPECT_NEAR(1024.0f + c.bar, decorator.GetSecondBar().x2, 0.01f);
    EXPECT_FLOAT_EQ(768.0f, decorator.GetSecondBar().y2);
  }
  Graphics().SetWindowSize(1024, 768);
  decorator.Layout();
  EXPECT_FALSE(decorator.IsEnabled());
}

TEST_F(WideWindowTest, EachWriteLockUploadsItsOwnFrame) {
  const HTEXTURE tex = hge_->Texture_Create(4, 4);
  const HTARGET target = hge_->Target_Create(4, 4, false);
  const hgeQuad q = Quad(0, 0, 4, 4, 0xFFFFFFFF, tex);
  for (uint32_t colour : {0xFF102030u, 0xFFA0B0C0u, 0xFF405060u}) {
    uint32_t* p = hge_->Texture_Lock(tex, false, 0, 0, 4, 4);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i) p[i] = colour;
    hge_->Texture_Unlock(tex);
    ASSERT_TRUE(hge_->Gfx_BeginScene(target));
    hge_->Gfx_Clear(0);
    hge_->Gfx_RenderQuad(&q);
    hge_->Gfx_EndScene();
    EXPECT_EQ(colour, Pixel(hge_->Target_GetTexture(target), 2, 2));
    EXPECT_EQ(colour, Pixel(tex, 3, 3));
  }
  hge_->Target_Free(target);
  hge_->Texture_Free(tex);
}

}  // namespace
