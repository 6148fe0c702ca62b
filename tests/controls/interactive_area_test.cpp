// Interactive areas: every mouse event reported with the area's state or
// param text, developer mode, picture masks and sprites by name.
#include "controls/interactive_area.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/debug.h"
#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::InteractiveArea;

class InteractiveAreaTest : public WidgetTest {
 protected:
  // Every mouse callback is 'record', with param 'p' and state 'locked', so each call shows which
  // of the two it reports.
  std::shared_ptr<InteractiveArea> Area(const std::string& extra = "") {
    return Load<InteractiveArea>(
        "{id = 'door', kind = 'area', rect = {100, 50, 40, 20},"
        " param = 'p', state = 'locked', on_mouse_over = 'record',"
        " on_mouse_move = 'record', on_mouse_l_button = 'record',"
        " on_mouse_r_button = 'record', on_mouse_wheel = 'record'" +
        extra + "}");
  }
  // Each input by name, the callbacks it gives and what it returns.
  void Expect(InteractiveArea& area, bool developer_mode) {
    struct Step {
      std::function<bool()> input;
      const char* name;
      std::vector<std::string> calls;
      bool reported_in_developer_mode;
    };
    // Over, move and wheel report the param; button presses report the state. Every input answers
    // false, so the area never becomes the clicked object.
    const std::vector<Step> steps = {
        {[&] {
           area.MouseOver(true);
           return false;
         },
         "over",
         {"door,true,p"},
         false},
        {[&] { return area.MouseMove(3.5f, 4); },
         "move",
         {"door,3.5,4,p"},
         false},
        {[&] { return area.MouseLButton(true); },
         "left press",
         {"door,true,locked"},
         false},
        {[&] { return area.MouseLButton(false); },
         "left release",
         {"door,false,locked"},
         false},
        {[&] { return area.MouseRButton(true); },
         "right press",
         {"door,true,locked"},
         true},
        {[&] { return area.MouseWheel(-2); }, "wheel", {"door,-2,p"}, false},
        {[&] {
           area.MouseOver(false);
           return false;
         },
         "out",
         {"door,false,p"},
         false},
    };
    for (const Step& step : steps) {
      EXPECT_FALSE(step.input()) << step.name;
      // In developer mode, only the right-button press still reaches the script.
      const bool reported = !developer_mode || step.reported_in_developer_mode;
      EXPECT_EQ(reported ? step.calls : std::vector<std::string>{}, Calls())
          << step.name << (developer_mode ? " in developer mode" : "");
    }
  }
};

TEST_F(InteractiveAreaTest, ReportsEveryMouseEventAndNeverItsId) {
  auto area = Area();
  EXPECT_TRUE(area->bEnabled);
  EXPECT_TRUE(area->bStatic);
  Expect(*area, false);
  // Button calls report the current state, so changing it changes what they pass.
  area->SetState("open");
  area->MouseLButton(true);
  EXPECT_EQ(std::vector<std::string>{"door,true,open"}, Calls());
}

TEST_F(InteractiveAreaTest, DeveloperModeKeepsOnlyTheRightButton) {
  auto area = Area();
  SetDeveloperMode(true);
  Expect(*area, true);
  SetDeveloperMode(false);
}

TEST_F(InteractiveAreaTest, MaskMissesTransparentPixelsInsideTheRectangle) {
  // The points inside the rectangle are tested against the mask: x 100-101 are clear, 102-103 hit,
  // and x 104 or y 52 lie past the mask's 4 x 2 pixels. (99,50) is outside the rectangle, and
  // (130,60) is inside the rectangle but beyond the mask.
  auto area = Area(", hit = 'mask'");
  // The mask is drawn unscaled at the top-left: 4 x 2, left half clear.
  const struct {
    float x, y;
    bool hit;
  } points[] = {{100, 50, false}, {101, 51, false}, {102, 50, true},
                {103, 51, true},  {104, 50, false}, {102, 52, false},
                {99, 50, false},  {130, 60, false}};
  for (const auto& p : points)
    EXPECT_EQ(p.hit, area->TestPoint(p.x, p.y)) << p.x << "," << p.y;
  auto plain = Area();
  // Without a mask, the whole rectangle {100, 50, 40, 20} hits, but its right edge at x 140 does
  // not.
  EXPECT_TRUE(plain->TestPoint(130, 60));
  EXPECT_FALSE(plain->TestPoint(140, 60));
}

TEST_F(InteractiveAreaTest, SpritesByNameDrawnWithoutTintOrOffset) {
  auto area = Area(", sprite = 'thumb', color = '0x80FFFFFF'");
  // The render offset and the 0x80 colour are both ignored: the sprite is drawn from (100,50) to y
  // 70 in opaque white.
  EXPECT_EQ("thumb", area->GetSpriteName());
  area->SetRenderOffset(hgeRect(5, 5, 5, 5));
  area->Render();
  ASSERT_EQ(1u, hge.quads.size());
  EXPECT_FLOAT_EQ(100.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(70.0f, hge.quads[0].v[2].y);
  EXPECT_EQ(0xFFFFFFFFu, hge.quads[0].v[0].col);
  hge.quads.clear();

  area->SetSprite("track");
  EXPECT_EQ("track", area->GetSpriteName());
  // An unknown sprite is fatal and leaves the area with no sprite name.
  EXPECT_EQ("can't set sprite: \"ghost\" to control: door",
            MessageOf(FatalText([&] { area->SetSprite("ghost"); })));
  EXPECT_EQ("", area->GetSpriteName());
  area->SetSprite("");
  // With an empty sprite name, nothing is drawn.
  area->Render();
  EXPECT_TRUE(hge.quads.empty());
}

TEST_F(InteractiveAreaTest, DescribesCallbacksAndParam) {
  // The description lists two 'record' lines, then the param under the key "state".
  EXPECT_EQ("record\nrecord\nstate = p", Area()->ToStringSpecial());
}

}  // namespace
