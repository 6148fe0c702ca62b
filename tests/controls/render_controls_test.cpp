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

// A tall picture lights a band; with a sweep it goes to and fro by itself,
// whatever the mouse does, easing at both ends.
TEST_F(RenderControlsTest, SweepingBandMovesWithTheUpdatesNotTheMouse) {
  auto light = Load<LightRender>(
      "{id = 'attic', kind = 'light_render', rect = {0, 0, 800, 600},"
      " sprite = 'band', sweep_from = {100, 300}, sweep_to = {700, 300},"
      " sweep_time = 4}");
  EXPECT_TRUE(light->IsSweeping());
  EXPECT_FLOAT_EQ(50.0f, light->GetRadius());
  EXPECT_FLOAT_EQ(300.0f, light->GetRadiusY());
  MouseAt(900, 300);  // outside: the sweep does not care
  const struct {
    float dt;
    float centre_x;
  } steps[] = {
      {0.0f, 100.0f},   // the start
      {2.0f, 400.0f},   // half way, at full speed
      {2.0f, 700.0f},   // the far end
      {1.0f, 612.13f},  // on the way back, slower near the turn
      {3.0f, 100.0f},   // back at the start after a whole period
  };
  for (const auto& step : steps) {
    light->Update(step.dt);
    light->Render();
    const std::vector<std::vector<float>> boxes = Boxes();
    ASSERT_EQ(5u, boxes.size());
    const float x = step.centre_x;
    EXPECT_NEAR(x - 50.0f, boxes[4][0], 0.01f);  // the band's picture
    EXPECT_NEAR(x + 50.0f, boxes[4][2], 0.01f);
    EXPECT_FLOAT_EQ(0.0f, boxes[4][1]);
    EXPECT_FLOAT_EQ(600.0f, boxes[4][3]);
    EXPECT_NEAR(x - 50.0f, boxes[1][2], 0.01f);  // shade on its left
    EXPECT_NEAR(x + 50.0f, boxes[3][0], 0.01f);  // and on its right
    // The band is as tall as the rectangle: nothing above or below it.
    EXPECT_FLOAT_EQ(boxes[0][1], boxes[0][3]);
    EXPECT_FLOAT_EQ(boxes[2][1], boxes[2][3]);
  }
}

TEST_F(RenderControlsTest, SweepThatIsNoNumberLeavesTheLightWithTheMouse) {
  for (const char* sweep : {"sweep_time = 0/0, sweep_to = {700, 300}",
                            "sweep_time = 2, sweep_to = {1/0, 300}",
                            "sweep_time = -1, sweep_to = {700, 300}"}) {
    SCOPED_TRACE(sweep);
    auto light = Load<LightRender>(
        std::string("{id = 'attic', kind = 'light_render',"
                    " rect = {0, 0, 800, 600}, sprite = 'light', ") +
        sweep + "}");
    EXPECT_FALSE(light->IsSweeping());
    MouseAt(400, 300);
    light->Update(1.0f);
    light->Render();
    const std::vector<std::vector<float>> boxes = Boxes();
    ASSERT_EQ(5u, boxes.size());
    EXPECT_EQ((std::vector<float>{300, 200, 500, 400}), boxes[4]);
  }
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
