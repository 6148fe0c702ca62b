// Numbers: counting speed and its limit, whole-part rules, jumps on screen
// changes and events, drawing.
#include "controls/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/hge_font.h"
#include "events/event.h"
#include "text_control_fixture.h"

namespace {

using Controls::Number;

class NumberTest : public TextControlTest {
 protected:
  // Builds a 100 x 20 number with id 'coins' and font 'caption'. `extra` must begin with a comma.
  std::shared_ptr<Number> Coins(const std::string& extra = "") {
    return Load<Number>(
        "{id = 'coins', kind = 'number', rect = {0, 0, 100, 20},"
        " font = 'caption'" +
        extra + "}");
  }
};

TEST_F(NumberTest, CountsAtBaseSpeedButNeverLongerThanMaxTime) {
  struct Case {
    float from, to, duration, halfway;
  };
  // Each case is start, target, expected duration and the value at half that time. The duration is
  // |to - from| / base speed 10, capped at 3 s: for example, 100 / 10 = 10 s is capped to 3 s,
  // while 20 / 10 = 2 s stands.
  const Case cases[] = {
      {0, 100, 3, 50},  // 33.3 per second
      {0, 20, 2, 10},   // base speed 10
      {20, 0, 2, 10},   // downwards as well
      {0, -300, 3, -150},
  };
  for (const Case& c : cases) {
    auto number = Coins();
    // true jumps straight to the value, and false starts counting toward it from the current
    // value.
    number->SetValue(c.from, true);
    number->SetValue(c.to, false);
    EXPECT_EQ(Number::kCounting, number->GetState()) << c.to;
    EXPECT_FLOAT_EQ(c.duration, number->GetDuration()) << c.to;
    // GetValue returns the target at once, while GetCurrentValue moves linearly with Update.
    EXPECT_FLOAT_EQ(c.to, number->GetValue());
    number->Update(c.duration / 2);
    EXPECT_NEAR(c.halfway, number->GetCurrentValue(), 1e-3) << c.to;
    number->Update(c.duration / 2);
    EXPECT_EQ(Number::kIdle, number->GetState()) << c.to;
    EXPECT_FLOAT_EQ(c.to, number->GetCurrentValue());
  }
}

TEST_F(NumberTest, SameWholePartAsTargetChangesNothingAsCurrentStops) {
  auto number = Coins(", value = 5.2");
  // 5.7 has the same whole part as the value 5.2, so the call is ignored and the stored value
  // stays 5.2.
  number->SetValue(5.7f, false);
  EXPECT_EQ(Number::kIdle, number->GetState());
  EXPECT_FLOAT_EQ(5.2f, number->GetValue());

  number->SetValue(0, true);
  number->SetValue(10, false);
  // Counting 0 to 10 takes 10 / 10 = 1 s, so 0.57 s gives 5.7.
  number->Update(0.57f);  // current 5.7
  // 5.9 shares the whole part 5 with the current 5.7, so counting stops and the target becomes the
  // current value rather than 5.9.
  number->SetValue(5.9f, false);
  EXPECT_EQ(Number::kIdle, number->GetState());
  EXPECT_NEAR(5.7f, number->GetValue(), 1e-4);
  EXPECT_NEAR(5.7f, number->GetCurrentValue(), 1e-4);
}

TEST_F(NumberTest, ScreenChangesJumpToTheTarget) {
  for (bool enter : {true, false}) {
    auto number = Coins();
    number->SetValue(30, false);
    number->Update(0.5f);
    // Entering or leaving a screen ends any counting and shows the target.
    if (enter)
      number->Enter();
    else
      number->Leave();
    EXPECT_EQ(Number::kIdle, number->GetState());
    EXPECT_FLOAT_EQ(30, number->GetCurrentValue());
  }
}

TEST_F(NumberTest, BrokenValuesAndSettingsNeverHang) {
  // A zero speed and a zero time cap must not divide by zero or leave the count running forever.
  auto number = Coins(", base_speed = 0, max_time = 0");
  number->SetValue(40, false);
  number->Update(0.0f);
  EXPECT_EQ(Number::kIdle, number->GetState());
  EXPECT_FLOAT_EQ(40, number->GetCurrentValue());
  // NaN and infinity are refused whether jumping or counting. Each refusal adds a log line, and
  // the value stays 40.
  number->SetValue(std::numeric_limits<float>::quiet_NaN(), false);
  number->SetValue(std::numeric_limits<float>::infinity(), true);
  EXPECT_FLOAT_EQ(40, number->GetValue());
  EXPECT_EQ(2u, hge.log.size());
  number->SetValue(1e30f, true);
  // 1e30 is beyond any int, and drawing must still work.
  number->Render();  // prints the largest whole number it can
}

TEST_F(NumberTest, DrawsTheWholePartAndNothingWithoutAFont) {
  auto number = Coins(", value = 7.9, shadow_font = 'caption'");
  // The test font has no digits: each prints as one "?".
  number->Render();
  // The whole part of 7.9 is the single digit 7: one glyph drawn by both the shadow font and the
  // font.
  EXPECT_EQ(2u, QuadsDrawn());
  number->SetValue(-12, true);
  number->Render();
  // -12 prints three characters, minus sign included, so 2 * 3 = 6 quads are drawn.
  EXPECT_EQ(6u, QuadsDrawn());
  number->SetFont(nullptr);
  number->Render();
  EXPECT_EQ(0u, QuadsDrawn());
}

TEST_F(NumberTest, EventAnswerCountsOrJumpsWhenAnotherScreenIsCurrent) {
  // The handler turns the event text into the new value.
  Run("function coins(name, text) return tonumber(text) end");
  auto counting =
      Coins(", on_event = {event_names = {'coins'}, handler = 'coins'}");
  counting->OnEvent(Event{"coins", "25"});
  EXPECT_EQ(Number::kCounting, counting->GetState());
  EXPECT_FLOAT_EQ(25, counting->GetValue());
  // No screen is current here, so a location check makes it jump.
  auto jumping = Load<Number>(
      "{id = 'j', kind = 'number', on_event = {event_names = {'coins'},"
      " handler = 'coins', check_location = true}}");
  jumping->OnEvent(Event{"coins", "25"});
  // With check_location and no current screen, the answer jumps to 25 instead of counting.
  EXPECT_EQ(Number::kIdle, jumping->GetState());
  EXPECT_FLOAT_EQ(25, jumping->GetCurrentValue());
  EXPECT_EQ("can't find event name 'x'.", Fatal([&] {
              jumping->OnEvent(Event{"x", ""});
            }));
  // ToString includes the current value alongside the defaults max_time 3 and base_speed 10.
  EXPECT_NE(
      std::string::npos,
      jumping->ToString().find("value = 25\nmax_time = 3\nbase_speed = 10"));
}

}  // namespace
