// Progress bars: the revealed part of the fill picture in both directions,
// smooth movement with the game clock, the full-bar callback, the moving
// sound and event answers on and off the bar's screen.
#include "controls/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "app/game.h"
#include "events/event.h"
#include "screens/ascreen.h"
#include "widget_fixture.h"

namespace {

using Controls::ProgressBar;

// A minimal screen named "menu" that can be made current, so the bar sees a current screen.
class MenuScreen : public AScreen {
 public:
  MenuScreen() : AScreen(nullptr, "menu") {}
  bool OnControlClick(int) override { return false; }
};

class ProgressBarTest : public WidgetTest {
 protected:
  // Registers a half-second "tick.wav" and loads its effect handle before the base SetUp runs.
  void SetUp() override {
    hge.AddFile("tick.wav", "sound");
    hge.lengths["tick.wav"] = 0.5f;
    tick_ = hge.Effect_Load("tick.wav", 0);
    WidgetTest::SetUp();
  }
  // The sound "tick" plays for half a second.
  GameHarness::Options Services() override {
    AudioManager::Resources sounds;
    // Only the name "tick" resolves to the loaded effect; any other name gets 0.
    sounds.effect = [this](const std::string& name) -> HEFFECT {
      return name == "tick" ? tick_ : 0;
    };
    return WidgetTest::Services().Audio("effects.ini", sounds);
  }
  void TearDown() override {
    // The current screen and the script clock pause are global, so both are reset to keep later
    // tests independent.
    AGameWindow::SetCurrentScreen(nullptr);
    Game::SetClockPausedByScript(false);
    WidgetTest::TearDown();
  }

  // 200 x 40 at the origin, filling in 2 s.
  std::shared_ptr<ProgressBar> Bar(const std::string& extra = "") {
    // time_to_fill is in milliseconds: 2000 fills the whole 0 to 1 range in 2 s. Each full bar
    // calls back "record", and 'load' events go to the 'answer' handler.
    return Load<ProgressBar>(
        "{id = 'bar', kind = 'progress', rect = {0, 0, 200, 40},"
        " back_sprite = 'bar', middle_sprite = 'fill', time_to_fill = 2000,"
        " got_max_call_back = 'record',"
        " on_event = {event_names = {'load'}, handler = 'answer'}" +
        extra + "}");
  }
  void ShowMenu() {
    menu = std::make_shared<MenuScreen>();
    AGameWindow::SetCurrentScreen(menu);
  }
  // Runs whole frames of dt seconds.
  void Frames(ProgressBar& bar, int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) bar.Update(dt);
  }

  HEFFECT tick_ = 0;
  std::shared_ptr<MenuScreen> menu;
};

TEST_F(ProgressBarTest, TakesNoMouseInputAndStartsAtTheTableValue) {
  auto bar = Bar(", value = 0.4");
  // The bar is disabled for mouse input and static.
  EXPECT_FALSE(bar->bEnabled);
  EXPECT_TRUE(bar->bStatic);
  EXPECT_FLOAT_EQ(0.4f, bar->GetValue());
  EXPECT_FALSE(bar->IsMoving());
  EXPECT_EQ(ProgressBar::kLeftToRight, bar->GetFillType());
  // Table values outside 0 to 1 are clamped, so 7 gives 1 and -7 gives 0.
  EXPECT_FLOAT_EQ(1.0f, Bar(", value = 7")->GetValue());
  EXPECT_FLOAT_EQ(0.0f, Bar(", value = -7")->GetValue());
  EXPECT_EQ(ProgressBar::kBottomToTop,
            Bar(", fill_type = 'up'")->GetFillType());
}

// The fill picture is the texture area (10, 4, 80, 12) of a 100 x 20
// texture, revealed over the 200 x 40 rectangle.
TEST_F(ProgressBarTest, RevealsThePartOfTheFillPictureForTheValue) {
  struct Case {
    const char* fill_type;
    float value;
    float x1, y1, x2, y2;  // screen rectangle
    float u1, v1, u2, v2;  // texture coordinates
  };
  // The texture area spans u 10/100 = 0.1 to 90/100 = 0.9 and v 4/20 = 0.2 to 16/20 = 0.8. Left to
  // right at 0.25 gives x2 = 200 * 0.25 = 50 and u2 = 0.1 + 0.8 * 0.25 = 0.3. Bottom to top at
  // 0.25 gives y1 = 40 - 40 * 0.25 = 30 and v1 = 0.8 - 0.6 * 0.25 = 0.65.
  const Case cases[] = {
      {"left_to_right", 0.25f, 0, 0, 50, 40, 0.1f, 0.2f, 0.3f, 0.8f},
      {"left_to_right", 0.5f, 0, 0, 100, 40, 0.1f, 0.2f, 0.5f, 0.8f},
      {"left_to_right", 1.0f, 0, 0, 200, 40, 0.1f, 0.2f, 0.9f, 0.8f},
      {"bottom_to_top", 0.25f, 0, 30, 200, 40, 0.1f, 0.65f, 0.9f, 0.8f},
      {"bottom_to_top", 0.5f, 0, 20, 200, 40, 0.1f, 0.5f, 0.9f, 0.8f},
      {"bottom_to_top", 1.0f, 0, 0, 200, 40, 0.1f, 0.2f, 0.9f, 0.8f},
  };
  for (const Case& c : cases) {
    const std::string label =
        std::string(c.fill_type) + " " + std::to_string(c.value);
    auto bar = Bar(std::string(", fill_type = '") + c.fill_type + "'");
    bar->SetValue(c.value);
    bar->Render();
    // The back sprite is drawn first, over the whole 200-pixel width, and the fill second. Both
    // come from bar.png.
    ASSERT_EQ(2u, hge.quads.size()) << label;
    const hgeQuad back = hge.quads[0], fill = hge.quads[1];
    EXPECT_FLOAT_EQ(200.0f, back.v[2].x) << label;
    EXPECT_NEAR(c.x1, fill.v[0].x, 1e-4) << label;
    EXPECT_NEAR(c.y1, fill.v[0].y, 1e-4) << label;
    EXPECT_NEAR(c.x2, fill.v[2].x, 1e-4) << label;
    EXPECT_NEAR(c.y2, fill.v[2].y, 1e-4) << label;
    EXPECT_NEAR(c.u1, fill.v[0].tx, 1e-5) << label;
    EXPECT_NEAR(c.v1, fill.v[0].ty, 1e-5) << label;
    EXPECT_NEAR(c.u2, fill.v[2].tx, 1e-5) << label;
    EXPECT_NEAR(c.v2, fill.v[2].ty, 1e-5) << label;
    EXPECT_EQ((std::vector<std::string>{"bar.png", "bar.png"}), Drawn());
  }
}

TEST_F(ProgressBarTest, EmptyBarDrawsNoFill) {
  for (const char* fill_type : {"left_to_right", "bottom_to_top"}) {
    auto bar = Bar(std::string(", fill_type = '") + fill_type + "'");
    bar->Render();
    // At value 0 only the back sprite is drawn.
    EXPECT_EQ(std::vector<std::string>{"bar.png"}, Drawn()) << fill_type;
  }
}

TEST_F(ProgressBarTest, FillsOverTimeToFillAndReportsTheFullBarOnce) {
  auto bar = Bar();
  bar->SetValueAnimated(1.0f);
  EXPECT_TRUE(bar->IsMoving());
  // Each 0.25 s frame adds 0.125, so the eighth frame reaches 1.
  const float expected[] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f};
  for (float value : expected) {
    bar->Update(0.25f);
    EXPECT_FLOAT_EQ(value, bar->GetValue());
    EXPECT_TRUE(Calls().empty()) << value;
  }
  bar->Update(0.25f);
  EXPECT_FLOAT_EQ(1.0f, bar->GetValue());
  EXPECT_FALSE(bar->IsMoving());
  // The callback receives the bar id and the value it reached. Later frames at 1 never repeat it.
  EXPECT_EQ(std::vector<std::string>{"bar,1"}, Calls());
  Frames(*bar, 4);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ProgressBarTest, StandsStillWhileTheGameClockIsPaused) {
  auto bar = Bar();
  bar->SetValueAnimated(1.0f);
  Game::SetClockPausedByScript(true);
  Frames(*bar, 20);
  // While the script pauses the clock, no time passes for the bar, and paused time is not caught
  // up afterwards: one frame after unpausing adds only 0.125.
  EXPECT_EQ(0.0f, bar->GetValue());
  Game::SetClockPausedByScript(false);
  Frames(*bar, 1);
  EXPECT_FLOAT_EQ(0.125f, bar->GetValue());
}

TEST_F(ProgressBarTest, MovingDownNeverReportsTheFullBar) {
  auto bar = Bar(", value = 0.8");
  bar->SetValueAnimated(0.3f);
  Frames(*bar, 3);
  // Three frames move 0.8 - 3 * 0.125 = 0.425. The fourth would go to 0.3 and stops exactly at the
  // 0.3 target.
  EXPECT_FLOAT_EQ(0.425f, bar->GetValue());
  Frames(*bar, 1);
  EXPECT_FLOAT_EQ(0.3f, bar->GetValue());
  EXPECT_FALSE(bar->IsMoving());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ProgressBarTest, NewTargetsAreClampedAndTheSameTargetIsNoMove) {
  auto bar = Bar(", value = 0.5");
  // A target equal to the current value starts no movement.
  bar->SetValueAnimated(0.5f);
  EXPECT_FALSE(bar->IsMoving());
  bar->SetValueAnimated(9.0f);
  EXPECT_EQ(1.0f, bar->GetTarget());
  // SetValue jumps: it stops any movement and makes the target equal to the value.
  bar->SetValue(0.2f);
  EXPECT_FALSE(bar->IsMoving());
  EXPECT_FLOAT_EQ(0.2f, bar->GetTarget());
  bar->SetValueAnimated(-3.0f);
  EXPECT_EQ(0.0f, bar->GetTarget());
  hge.log.clear();
  // NaN is refused by both setters, each with a log line. The target (0) and the value (0.2) are
  // left as they were.
  bar->SetValueAnimated(std::nanf(""));
  bar->SetValue(std::nanf(""));
  EXPECT_EQ(0.0f, bar->GetTarget());
  EXPECT_FLOAT_EQ(0.2f, bar->GetValue());
  EXPECT_EQ(2u, hge.log.size());
}

TEST_F(ProgressBarTest, NoFillTimeJumpsInOneFrameWithoutDividingByZero) {
  hge.log.clear();
  auto bar = Bar(", time_to_fill = 0");
  // A zero fill time is logged once, at load.
  EXPECT_EQ(1u, hge.log.size());
  bar->SetValueAnimated(1.0f);
  bar->Update(0.01f);
  // With no fill time, the whole move is finished in the first update, with no division by zero.
  EXPECT_EQ(1.0f, bar->GetValue());
  EXPECT_EQ(std::vector<std::string>{"bar,1"}, Calls());
}

TEST_F(ProgressBarTest, EventAnswerAnimatesOnItsScreenAndJumpsElsewhere) {
  auto bar = Bar(", on_change_value_snd = 'tick'");
  // With no current screen, the answer jumps to 0.5 without moving, and no sound plays.
  bar->OnEvent(Event("load", "0.5"));
  EXPECT_FLOAT_EQ(0.5f, bar->GetValue());
  EXPECT_FALSE(bar->IsMoving());
  Frames(*bar, 2);
  EXPECT_TRUE(hge.played.empty());

  ShowMenu();
  // Once a screen is current, the answer animates instead. 1.5 is clamped to a target of 1.
  bar->OnEvent(Event("load", "1.5"));
  EXPECT_TRUE(bar->IsMoving());
  EXPECT_EQ(1.0f, bar->GetTarget());
  // The half-second sound starts again each time it has played out.
  Frames(*bar, 4);
  EXPECT_EQ((std::vector<HEFFECT>{tick_, tick_}), hge.played);
  EXPECT_FALSE(bar->IsMoving());
  EXPECT_EQ(std::vector<std::string>{"bar,1"}, Calls());
}

TEST_F(ProgressBarTest, DescribesItsValues) {
  auto bar = Bar(", value = 0.5");
  // Values are printed with six decimals, and the fill time is printed in milliseconds as given.
  EXPECT_EQ(
      "time_to_fill = 2000\ngot_max_call_back = record\nvalue current = "
      "0.500000\nvalue = 0.500000",
      bar->ToStringSpecial());
}

}  // namespace
