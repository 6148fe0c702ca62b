// Check boxes: toggling on release inside the box's opaque pixels, right
// clicks, event answers without callbacks and the drawing of the mark.
#include "controls/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug.h"
#include "events/event.h"
#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::Check;

// Masked builds the check that most tests share. Its picture's left half is clear, so only the
// right half (x 120 to 139) counts as a hit for left clicks.
class CheckTest : public WidgetTest {
 protected:
  // 40 x 20 at (100, 50) whose left half is clear.
  std::shared_ptr<Check> Masked() {
    // Both click keys name 'record', which logs the text of the value it is given so that Calls()
    // can return it. The event entry answers 'mode' through 'answer_bool'.
    return Load<Check>(
        "{id = 'full', kind = 'check', rect = {100, 50, 40, 20},"
        " back_sprite = 'mask', pin_sprite = 'thumb', on_click = 'record',"
        " on_mouse_r_button = 'record',"
        " on_event = {event_names = {'mode'}, handler = 'answer_bool'}}");
  }
};

TEST_F(CheckTest, StartsUncheckedEnabledAndFocusable) {
  auto check = Masked();
  EXPECT_FALSE(check->GetValue());
  EXPECT_TRUE(check->bEnabled);
  EXPECT_FALSE(check->bStatic);
}

TEST_F(CheckTest, ClicksToggleOnReleaseOverOpaquePixelsOnly) {
  auto check = Masked();
  struct Step {
    const char* input;
    float x, y;
    bool handled;
    bool value;
    std::vector<std::string> calls;
  };
  // Only a release acts. A left release on an opaque pixel toggles the value and logs it. A right
  // release inside the rectangle counts even on the clear half, but it only logs the current value
  // ("false") without toggling it.
  const std::vector<Step> steps = {
      {"left press", 130, 60, false, false, {}},
      {"left release", 130, 60, true, true, {"true"}},
      {"left release on the clear half", 105, 60, false, true, {}},
      {"left release outside", 150, 60, false, true, {}},
      {"left release", 139, 69, true, false, {"false"}},
      {"right press", 105, 60, false, false, {}},
      {"right release on the clear half", 105, 60, true, false, {"false"}},
      {"right release outside", 99, 60, false, false, {}},
  };
  for (const Step& step : steps) {
    const std::string input = step.input;
    MouseAt(step.x, step.y);
    // A step is a press when its label contains "press", and it goes to the left button only when
    // the label starts with "left".
    const bool down = input.find("press") != std::string::npos;
    const bool handled = input.rfind("left", 0) == 0
                             ? check->MouseLButton(down)
                             : check->MouseRButton(down);
    EXPECT_EQ(step.handled, handled) << input;
    EXPECT_EQ(step.value, check->GetValue()) << input;
    EXPECT_EQ(step.calls, Calls()) << input;
  }
}

// The 40-pixel-wide mask is stretched over the rectangle, so x 100 to 119 falls on the clear half
// and misses. The right edge (140) and the bottom edge (y 70) are outside.
TEST_F(CheckTest, MaskHitTestScalesThePictureOverTheRectangle) {
  auto check = Masked();
  const std::vector<std::pair<float, bool>> xs = {{99, false},  {100, false},
                                                  {119, false}, {120, true},
                                                  {139, true},  {140, false}};
  for (const auto& [x, hit] : xs) EXPECT_EQ(hit, check->TestPoint(x, 55)) << x;
  EXPECT_FALSE(check->TestPoint(130, 49));
  EXPECT_FALSE(check->TestPoint(130, 70));
}

// With no picture, the whole rectangle counts, excluding its right edge at x 10. A zero-width
// rectangle is never hit, even by a release at its corner.
TEST_F(CheckTest, WithoutPictureTheRectangleIsHitAndZeroSizeIsNever) {
  auto plain =
      Load<Check>("{id = 'plain', kind = 'check', rect = {0, 0, 10, 10}}");
  EXPECT_TRUE(plain->TestPoint(1, 1));
  EXPECT_FALSE(plain->TestPoint(10, 1));
  auto flat = Load<Check>(
      "{id = 'flat', kind = 'check', rect = {0, 0, 0, 10},"
      " back_sprite = 'mask'}");
  EXPECT_FALSE(flat->TestPoint(0, 1));
  MouseAt(0, 1);
  EXPECT_FALSE(flat->MouseLButton(false));
}

// Event answers and SetValue change the value without calling on_click. An event name that was
// never registered is fatal.
TEST_F(CheckTest, EventAnswerSetsTheValueWithoutOnClick) {
  auto check = Masked();
  check->OnEvent(Event("mode", "on"));
  EXPECT_TRUE(check->GetValue());
  check->OnEvent(Event("mode", "off"));
  EXPECT_FALSE(check->GetValue());
  check->SetValue(true);
  EXPECT_TRUE(check->GetValue());
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ("can't find event name 'x'.",
            MessageOf(FatalText([&] { check->OnEvent(Event("x")); })));
}

// While checked, the pin sprite is drawn as a second quad stretched over the rectangle, from x 100
// to 140.
TEST_F(CheckTest, DrawsTheMarkOnlyWhileChecked) {
  auto check = Masked();
  check->Render();
  EXPECT_EQ(std::vector<std::string>{"mask.png"}, Drawn());
  check->SetValue(true);
  check->Render();
  ASSERT_EQ(2u, hge.quads.size());
  EXPECT_FLOAT_EQ(100.0f, hge.quads[1].v[0].x);
  EXPECT_FLOAT_EQ(140.0f, hge.quads[1].v[2].x);
  EXPECT_EQ((std::vector<std::string>{"mask.png", "thumb.png"}), Drawn());
}

// In developer mode, both buttons report unhandled, and neither the value nor the callbacks are
// touched.
TEST_F(CheckTest, DeveloperModeTurnsTheMouseOff) {
  auto check = Masked();
  SetDeveloperMode(true);
  MouseAt(130, 60);
  EXPECT_FALSE(check->MouseLButton(false));
  EXPECT_FALSE(check->MouseRButton(false));
  SetDeveloperMode(false);
  EXPECT_FALSE(check->GetValue());
  EXPECT_TRUE(Calls().empty());
}

// The value is written as 1 or 0, followed on the next line by the click function's name.
TEST_F(CheckTest, DescribesValueAndClickFunction) {
  auto check = Masked();
  check->SetValue(true);
  EXPECT_EQ("value = 1\nrecord", check->ToStringSpecial());
}

}  // namespace
