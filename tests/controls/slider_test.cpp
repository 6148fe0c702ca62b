// Sliders: value from presses and drags in both orientations, padding,
// callbacks, event answers clamped, thumb placement and developer mode.
#include "controls/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug.h"
#include "events/event.h"
#include "support/script_fixture.h"
#include "widget_fixture.h"

namespace {

using Controls::Slider;

// WidgetTest's resource script supplies the 'track' and 'thumb' sprites used here; the thumb is 4
// x 4 with its hot spot at 2, 2.
class SliderTest : public WidgetTest {
 protected:
  // 200 x 20 at (50, 30) with padding 10.
  std::shared_ptr<Slider> Horizontal(const std::string& extra = "") {
    // With padding 10, the usable track runs from local x 10 to 190, a length of 180. Local x 100
    // therefore gives (100 - 10) / 180 = 0.5.
    return Load<Slider>(
        "{id = 's', kind = 'slider', rect = {50, 30, 200, 20}, padding = 10,"
        " back_sprite = 'track', curret_sprite = 'thumb',"
        " on_move = 'record', on_mouse_l_button = 'record',"
        " on_event = {event_names = {'volume'}, handler = 'answer'}" +
        extra + "}");
  }
};

TEST_F(SliderTest, IsEnabledAndTakesFocus) {
  auto slider = Horizontal();
  EXPECT_TRUE(slider->bEnabled);
  EXPECT_FALSE(slider->bStatic);
  EXPECT_EQ(0.0f, slider->GetValue());
  EXPECT_FALSE(slider->IsVertical());
}

TEST_F(SliderTest, PressOnTheTrackJumpsTheThumbThere) {
  auto slider = Horizontal();
  const struct {
    float local_x;
    float value;
    const char* call;
  } cases[] = {{5, 0.0f, "0,true"},     {10, 0.0f, "0,true"},
               {100, 0.5f, "0.5,true"}, {55, 0.25f, "0.25,true"},
               {190, 1.0f, "1,true"},   {195, 1.0f, "1,true"}};
  // A press returns false even though it moves the thumb, and it records one call of the new value
  // and true. Local 55 gives 45 / 180 = 0.25, and points inside the padding clamp to 0 or 1.
  for (const auto& c : cases) {
    MouseAt(50 + c.local_x, 40);
    EXPECT_FALSE(slider->MouseLButton(true)) << c.local_x;
    EXPECT_FLOAT_EQ(c.value, slider->GetValue()) << c.local_x;
    EXPECT_EQ(std::vector<std::string>{c.call}, Calls()) << c.local_x;
  }
}

TEST_F(SliderTest, DragFollowsTheHeldButtonUntilRelease) {
  auto slider = Horizontal();
  // Each step: the input, then the value and callbacks it gives.
  struct Step {
    const char* input;
    float x;
    bool handled;
    float value;
    std::vector<std::string> calls;
  };
  // The steps run in order on one slider, so each starts from the value the previous step left.
  // The move to 60 with the button up keeps 1, and after the release a held button no longer
  // drags.
  const std::vector<Step> steps = {
      {"press", 5, false, 0.0f, {"0,true"}},
      {"move held", 100, true, 0.5f, {"0.5"}},
      {"move held past the end", 400, true, 1.0f, {"1"}},
      {"move released button", 60, false, 1.0f, {}},
      {"move held", 55, true, 0.25f, {"0.25"}},
      {"release", 55, false, 0.25f, {"0.25,false"}},
      {"move held after release", 100, false, 0.25f, {}},
  };
  for (const Step& step : steps) {
    const std::string input = step.input;
    bool handled = false;
    if (input == "press") {
      hge.Press(HGEK_LBUTTON);
      MouseAt(50 + step.x, 40);
      handled = slider->MouseLButton(true);
    } else if (input == "release") {
      hge.Release(HGEK_LBUTTON);
      MouseAt(50 + step.x, 40);
      handled = slider->MouseLButton(false);
    } else {
      // MouseMove drags only while the engine reports the left button down, so the button state is
      // set before each move.
      if (input == "move released button")
        hge.Release(HGEK_LBUTTON);
      else
        hge.Press(HGEK_LBUTTON);
      // Moves are given in local coordinates: x 100 is the middle of the padded track, and y plays
      // no part for a horizontal slider.
      handled = slider->MouseMove(step.x, 10);
    }
    EXPECT_EQ(step.handled, handled) << input;
    EXPECT_FLOAT_EQ(step.value, slider->GetValue()) << input;
    EXPECT_EQ(step.calls, Calls()) << input;
  }
}

TEST_F(SliderTest, PressOutsideTheRectangleChangesNothing) {
  auto slider = Horizontal();
  slider->SetValue(0.5f);
  // Screen x 20 lies left of the rectangle, which starts at 50, so the press is ignored and no
  // callback runs.
  MouseAt(20, 40);
  EXPECT_FALSE(slider->MouseLButton(true));
  EXPECT_FLOAT_EQ(0.5f, slider->GetValue());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SliderTest, VerticalSliderRunsFromTopToBottom) {
  auto slider = Load<Slider>(
      "{id = 'v', kind = 'slider', rect = {0, 100, 20, 100},"
      " is_vertical = true, on_move = 'record', curret_sprite = 'thumb'}");
  MouseAt(500, 125);  // x does not matter to the value, only to the hit
  EXPECT_FALSE(slider->MouseLButton(true));
  // Local y 25 on a 100-tall track with no padding gives 0.25.
  MouseAt(10, 125);
  slider->MouseLButton(true);
  EXPECT_FLOAT_EQ(0.25f, slider->GetValue());
  hge.Press(HGEK_LBUTTON);
  // While dragging, x 999 is ignored and local y 75 gives 0.75; a drag reports only the value,
  // without the button flag.
  EXPECT_TRUE(slider->MouseMove(999, 75));
  EXPECT_FLOAT_EQ(0.75f, slider->GetValue());
  EXPECT_EQ(std::vector<std::string>{"0.75"}, Calls());
  // Thumb centred across, at the value along (hot spot 2, 2).
  slider->Render();
  // No back sprite is set, so only the thumb is drawn: x is 0 + 20 / 2 - 2 = 8, and y is 100 +
  // 0.75 * 100 - 2 = 173.
  ASSERT_EQ(1u, hge.quads.size());
  EXPECT_FLOAT_EQ(8.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(173.0f, hge.quads[0].v[0].y);
}

TEST_F(SliderTest, DrawsTrackStretchedAndThumbAtTheValue) {
  auto slider = Horizontal(", color = '0x80FFFFFF'");
  slider->SetValue(0.5f);
  slider->Render();
  ASSERT_EQ(2u, hge.quads.size());
  const hgeQuad track = hge.quads[0], thumb = hge.quads[1];
  EXPECT_FLOAT_EQ(50.0f, track.v[0].x);
  EXPECT_FLOAT_EQ(250.0f, track.v[2].x);
  EXPECT_FLOAT_EQ(50.0f, track.v[2].y);
  // The thumb's x is 50 + 10 + 0.5 * 180 - 2 = 148 and its y is 30 + 20 / 2 - 2 = 38, while the
  // track fills the whole rectangle, ending at x 250 and y 50.
  EXPECT_FLOAT_EQ(148.0f, thumb.v[0].x);
  EXPECT_FLOAT_EQ(38.0f, thumb.v[0].y);
  // The control's colour tints the thumb.
  EXPECT_EQ(0x80FFFFFFu, thumb.v[0].col);
  EXPECT_EQ((std::vector<std::string>{"track.png", "thumb.png"}), Drawn());
}

TEST_F(SliderTest, EventAnswerIsClampedAndNoNumberIsRefused) {
  auto slider = Horizontal();
  const std::vector<std::pair<const char*, float>> answers = {
      {"0.3", 0.3f}, {"1.5", 1.0f}, {"-2", 0.0f}, {"0.7", 0.7f}};
  // Each answer is read as a number and clamped into the range 0 to 1.
  for (const auto& [text, value] : answers) {
    slider->OnEvent(Event("volume", text));
    EXPECT_FLOAT_EQ(value, slider->GetValue()) << text;
  }
  // An answer of NaN leaves the value at 0.7 and writes a log line instead.
  Run("function answer() return 0/0 end");
  hge.log.clear();
  slider->OnEvent(Event("volume", "x"));
  EXPECT_FLOAT_EQ(0.7f, slider->GetValue());
  EXPECT_FALSE(hge.log.empty());
  // An event name that the slider does not list is fatal.
  EXPECT_EQ("can't find event name 'other'.",
            MessageOf(FatalText([&] { slider->OnEvent(Event("other")); })));
  // No callback answers events.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SliderTest, SetValueClampsAndIgnoresNaN) {
  auto slider = Horizontal();
  slider->SetValue(3.0f);
  EXPECT_EQ(1.0f, slider->GetValue());
  slider->SetValue(-1.0f);
  EXPECT_EQ(0.0f, slider->GetValue());
  // NaN keeps the previous value, which is 0 from the clamped -1.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(0.0f, slider->GetValue());
}

TEST_F(SliderTest, PaddingThatEatsTheTrackGivesZeroWithoutDividing) {
  for (const char* padding : {"100", "150"}) {
    // Padding 100 leaves a usable length of 200 - 2 * 100 = 0, and padding 150 leaves a negative
    // one; a press still gives 0 and drawing still goes ahead.
    auto slider = Load<Slider>(
        std::string("{id = 'p', kind = 'slider', rect = {0, 0, 200, 20},"
                    " curret_sprite = 'thumb', padding = ") +
        padding + "}");
    MouseAt(120, 5);
    slider->MouseLButton(true);
    EXPECT_EQ(0.0f, slider->GetValue()) << padding;
    slider->Render();
  }
  // A zero-sized vertical slider likewise stays at 0 through a press and a drag.
  auto flat = Load<Slider>(
      "{id = 'z', kind = 'slider', rect = {0, 0, 0, 0}, is_vertical = true}");
  hge.Press(HGEK_LBUTTON);
  flat->MouseLButton(true);
  flat->MouseMove(0, 0);
  EXPECT_EQ(0.0f, flat->GetValue());
}

TEST_F(SliderTest, DeveloperModeTurnsTheMouseOff) {
  auto slider = Horizontal();
  // In developer mode both mouse handlers refuse input, leaving the value and the callbacks
  // untouched.
  SetDeveloperMode(true);
  MouseAt(150, 40);
  hge.Press(HGEK_LBUTTON);
  EXPECT_FALSE(slider->MouseLButton(true));
  EXPECT_FALSE(slider->MouseMove(150, 10));
  SetDeveloperMode(false);
  EXPECT_EQ(0.0f, slider->GetValue());
  EXPECT_TRUE(Calls().empty());
}

// ToStringSpecial includes the current value in its text.
TEST_F(SliderTest, DescribesItsValue) {
  auto slider = Horizontal();
  slider->SetValue(0.5f);
  EXPECT_NE(std::string::npos,
            slider->ToStringSpecial().find("current value = 0.5"));
}

}  // namespace
