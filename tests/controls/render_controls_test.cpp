// Light bands around the mouse and named screen layers drawn in the GUI
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/agame_window.h"
#include "controls/light_render.h"
#include "controls/post_render.h"
#include "screens/ascreen.h"
#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::LightRender;
using Controls::PostRender;

class LayerScreen : public AScreen {
 public:
  LayerScreen() : AScreen(nullptr, "menu") {}
  bool OnControlClick(int) override { return false; }
  void RenderLayer(const std::string& name) override { layers.push_back(name); }
  std::vector<std::string> layers;
};

class RenderControlsTest : public WidgetTest {
 protected:
  void TearDown() override {
    AGameWindow::SetCurrentScreen(nullptr);
    WidgetTest::TearDown();
  }
  // Each quad's corners (x1, y1, x2, y2).
  std::vector<std::vector<float>> Boxes() {
    std::vector<std::vector<float>> boxes;
    for (const hgeQuad& q : hge.quads)
      boxes.push_back({q.v[0].x, q.v[0].y, q.v[2].x, q.v[2].y});
    hge.quads.clear();
    return boxes;
  }
};

TEST_F(RenderControlsTest, LightBandsSurroundTheCircleAtTheMouse) {
  auto light = Load<LightRender>(
      "{id = 'attic', kind = 'light_render', rect = {0, 0, 800, 600},"
      " sprite = 'light', color = '0xC0FFFFFF'}");
  EXPECT_FLOAT_EQ(100.0f, light->GetRadius());
  EXPECT_EQ(0xC0000000u, light->GetShadeColor());
  MouseAt(400, 300);
  light->Render();
  ASSERT_EQ(5u, hge.quads.size());
  EXPECT_EQ(0xC0000000u, hge.quads[0].v[0].col);
  EXPECT_EQ(0xC0000000u, hge.quads[3].v[2].col);
  const std::vector<std::vector<float>> expected = {
      {0, 0, 800, 200},      // above
      {0, 200, 300, 600},    // left, down to the bottom
      {300, 400, 800, 600},  // below
      {500, 200, 800, 400},  // right
      {300, 200, 500, 400},  // the circle
  };
  EXPECT_EQ(expected, Boxes());

  MouseAt(900, 300);
  light->Render();
  EXPECT_EQ((std::vector<std::vector<float>>{{0, 0, 800, 600}}), Boxes());
}

TEST_F(RenderControlsTest, LightColourIsTheShadeColourAlphaIncluded) {
  auto light = Load<LightRender>(
      "{id = 'attic', kind = 'light_render', rect = {0, 0, 800, 600},"
      " sprite = 'light'}");
  light->SetColor(0x80102030);
  EXPECT_EQ(0x80102030u, light->GetShadeColor());
  light->SetAlpha(0.0f);
  EXPECT_EQ(0x80102030u, light->GetShadeColor());
}

TEST_F(RenderControlsTest, LightWithoutCircleFailsNamingTheControl) {
  EXPECT_EQ("can't find circle sprite in for control with id: 'dark'.",
            MessageOf(FatalText([&] {
              Load<LightRender>("{id = 'dark', kind = 'light_render'}");
            })));
  lua_settop(L, 0);
}

TEST_F(RenderControlsTest, PostRenderDrawsTheLayerNamedLikeItself) {
  auto post = Load<PostRender>(
      "{id = 'items', kind = 'post_render', rect = {0, 0, 10, 10},"
      " graphics_entities = {{id = 'e', sprite = 'track'}}}");
  post->Render();  // no current screen: nothing
  auto screen = std::make_shared<LayerScreen>();
  AGameWindow::SetCurrentScreen(screen);
  post->Render();
  EXPECT_EQ(std::vector<std::string>{"items"}, screen->layers);
  EXPECT_TRUE(hge.quads.empty());
}

}  // namespace
