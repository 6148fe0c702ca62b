// The wide-screen decorator: bars laid out from the window's shape,
// decorated side bars, black bars above and below, nothing in a window,
// and the decoration texture from config.ini.
#include "app/wide_screen_decorator.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_hge.h"
#include "support/script_fixture.h"

namespace {

// What a window of W x H pixels shows of the 1024 x 768 logical screen
// when the picture keeps its shape and is centred.
struct Display {
  const char* name;
  float width, height;
};

class DisplayHge : public FakeHge {
 public:
  void SetDisplay(float width, float height) {
    const float scale = std::min(width / 1024.0f, height / 768.0f);
    x0 = -(width - 1024.0f * scale) / 2.0f / scale;
    y0 = -(height - 768.0f * scale) / 2.0f / scale;
    x1 = 1024.0f - x0;
    y1 = 768.0f - y0;
  }
  void Gfx_GetVisibleArea(float* a, float* b, float* c, float* d) override {
    *a = x0;
    *b = y0;
    *c = x1;
    *d = y1;
  }
  using FakeHge::System_GetState;
  bool System_GetState(hgeBoolState state) override {
    return state == HGE_WINDOWED && windowed;
  }
  int System_GetState(hgeIntState state) override {
    if (state == HGE_SCREENWIDTH) return 1024;
    if (state == HGE_SCREENHEIGHT) return 768;
    return 0;
  }
  std::string Ini_GetString(const char* section, const char* name,
                            const char* def) override {
    if (std::string(section) == "wide_screen_decor_data" &&
        std::string(name) == "texture_path")
      return texture_path;
    return def ? def : "";
  }

  float x0 = 0, y0 = 0, x1 = 1024, y1 = 768;
  bool windowed = false;
  std::string texture_path = "decor.png";
};

class DecoratorTest : public testing::Test {
 protected:
  void SetUp() override { hge.AddImage("decor.png", 200, 768); }
  DisplayHge hge;
};

TEST_F(DecoratorTest, SideBarsOnWideDisplaysShowTheMirroredDecoration) {
  struct Case {
    const char* name;
    float width, height;
    float bar;  // game units
  };
  for (const Case& c : {
           Case{"16:9, 1920 x 1080", 1920, 1080, 170.6667f},
           Case{"16:9, 1366 x 768", 1366, 768, 171.0f},
           Case{"21:9, 2560 x 1080", 2560, 1080, 398.2222f},
       }) {
    SCOPED_TRACE(c.name);
    hge.SetDisplay(c.width, c.height);
    hge.quads.clear();
    WideScreenDecorator decorator(&hge);
    decorator.Render(true);
    EXPECT_TRUE(decorator.IsEnabled());
    EXPECT_TRUE(decorator.HasSideBars());
    const hgeRect& left = decorator.GetFirstBar();
    const hgeRect& right = decorator.GetSecondBar();
    EXPECT_NEAR(-c.bar, left.x1, 0.01f);
    EXPECT_FLOAT_EQ(0.0f, left.x2);
    EXPECT_FLOAT_EQ(0.0f, left.y1);
    EXPECT_FLOAT_EQ(768.0f, left.y2);
    EXPECT_FLOAT_EQ(1024.0f, right.x1);
    EXPECT_NEAR(1024.0f + c.bar, right.x2, 0.01f);

    ASSERT_EQ(2u, hge.quads.size());
    const hgeQuad& l = hge.quads[0];
    const hgeQuad& r = hge.quads[1];
    EXPECT_NEAR(-c.bar, l.v[0].x, 0.01f);
    EXPECT_FLOAT_EQ(0.0f, l.v[1].x);
    EXPECT_FLOAT_EQ(768.0f, l.v[2].y);
    EXPECT_FLOAT_EQ(0.5f, l.v[0].z);
    EXPECT_EQ(0xFFFFFFFFu, l.v[0].col);
    // The texture's height fills the bar's; its width is cut to the bar's,
    // keeping the edge at the picture (or stretched when it is narrower).
    const float shown = std::min(1.0f, c.bar / 200.0f);
    EXPECT_NEAR(1.0f - shown, l.v[0].tx, 1e-4f);
    EXPECT_FLOAT_EQ(1.0f, l.v[1].tx);
    EXPECT_FLOAT_EQ(0.0f, l.v[0].ty);
    EXPECT_FLOAT_EQ(1.0f, l.v[3].ty);
    // The right bar is the mirror image: the same edge meets the picture.
    EXPECT_FLOAT_EQ(1024.0f, r.v[0].x);
    EXPECT_FLOAT_EQ(1.0f, r.v[0].tx);
    EXPECT_NEAR(1.0f - shown, r.v[1].tx, 1e-4f);
    EXPECT_EQ(l.tex, r.tex);
  }
}

TEST_F(DecoratorTest, TallDisplaysGetBlackBarsAboveAndBelow) {
  hge.SetDisplay(1280, 1024);  // 5:4
  WideScreenDecorator decorator(&hge);
  decorator.Render(true);
  EXPECT_FALSE(decorator.HasSideBars());
  EXPECT_NEAR(-25.6f, decorator.GetFirstBar().y1, 0.01f);
  EXPECT_NEAR(793.6f, decorator.GetSecondBar().y2, 0.01f);
  ASSERT_EQ(2u, hge.quads.size());
  EXPECT_EQ(0u, hge.quads[0].tex);
  EXPECT_EQ(0xFF000000u, hge.quads[0].v[0].col);
  EXPECT_FLOAT_EQ(1024.0f, hge.quads[0].v[1].x);
}

TEST_F(DecoratorTest, NothingInAWindowOrOnAFourToThreeDisplay) {
  hge.SetDisplay(1920, 1080);
  hge.windowed = true;
  WideScreenDecorator decorator(&hge);
  decorator.Render(true);
  EXPECT_TRUE(hge.quads.empty());
  EXPECT_EQ(0, hge.LoadCount("decor.png"));  // not needed yet

  hge.windowed = false;
  hge.SetDisplay(1600, 1200);
  decorator.Render(true);
  EXPECT_FALSE(decorator.IsEnabled());
  EXPECT_TRUE(hge.quads.empty());
}

TEST_F(DecoratorTest, ResizingLaysTheBarsOutAgain) {
  hge.SetDisplay(1024, 768);
  WideScreenDecorator decorator(&hge);
  decorator.Render(true);
  EXPECT_FALSE(decorator.IsEnabled());
  hge.SetDisplay(2560, 1080);
  decorator.Render(true);  // a 4:3 layout does not stick
  EXPECT_TRUE(decorator.IsEnabled());
  EXPECT_NEAR(-398.22f, decorator.GetFirstBar().x1, 0.01f);
  hge.SetDisplay(1920, 1080);
  decorator.Layout();  // as after a graphics restore
  EXPECT_NEAR(-170.67f, decorator.GetFirstBar().x1, 0.01f);
  EXPECT_EQ(1, hge.LoadCount("decor.png"));
}

TEST_F(DecoratorTest, TheTextureComesFromConfigOnceAllowed) {
  hge.SetDisplay(1920, 1080);
  WideScreenDecorator decorator(&hge);
  decorator.Render(false);  // the splash pictures still play
  EXPECT_TRUE(decorator.NeedsTexture());
  EXPECT_TRUE(hge.quads.empty());
  decorator.Render(true);
  EXPECT_FALSE(decorator.NeedsTexture());
  EXPECT_EQ(2u, hge.quads.size());

  // Without a path: one log line, and the side bars stay undrawn.
  hge.texture_path = "";
  hge.quads.clear();
  WideScreenDecorator plain(&hge);
  plain.Render(true);
  plain.Render(true);
  EXPECT_TRUE(hge.quads.empty());
  EXPECT_EQ((std::vector<std::string>{
                "no section: wide_screen_decor_data, key: texture_path"}),
            hge.log);

  hge.texture_path = "gone.png";
  WideScreenDecorator broken(&hge);
  EXPECT_EQ("can't load texture: gone.png",
            MessageOf(FatalText([&] { broken.Render(true); })));
}

}  // namespace
