// Complex animations: stage timing, the choice of the first animation by
// the scripts, the next animation waiting to be played, finishing, select
// events, and the screen functions that play them.
#include "effects/complex_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/complex_animations.h"
#include "events/event.h"
#include "events/player.h"
#include "support/screens_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// SetUp starts a player game and defines script functions that record each call as comma-joined
// text in calls; GetScreenAnimation returns the global first, which the tests set to steer which
// animation is chosen at load.
class ComplexAnimationTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    harness_.Start(GameHarness::Options().Player());
    Run("calls = {}\n"
        "function record(...) calls[#calls + 1] = table.concat({...}, ',') "
        "end\n"
        "first = ''\n"
        "function GetScreenAnimation(screen, id) record('get', screen, id) "
        "return first end\n"
        "function SetScreenAnimation(screen, id, animation) "
        "record('set', screen, id, animation) end\n"
        "function hands(id) record('hands', id) end\n"
        "function chime(id) record('chime', id) end\n"
        "function birds(id) record('birds', id) end\n");
  }
  // Evaluates the table text onto the Lua stack, loads a ComplexAnimation from it for screen
  // "hall", and clears the stack; a script error fails the EXPECT with Lua's message.
  std::unique_ptr<ComplexAnimation> Load(const std::string& table) {
    EXPECT_EQ(0, luaL_dostring(L, ("return " + table).c_str()))
        << lua_tostring(L, -1);
    auto animation = std::make_unique<ComplexAnimation>();
    animation->LoadFromLuaTable(L, "hall");
    lua_settop(L, 0);
    return animation;
  }
  // Returns the recorded calls and empties the list, so each check sees only the calls since the
  // previous one.
  Texts Calls() {
    Texts calls = GlobalTexts("calls");
    Run("calls = {}");
    return calls;
  }

  // Stages at 0, 1.5 and 3 s; "strike" is followed by "rest".
  const std::string kClock =
      "{id = 'clock', animations = {"
      " {id = 'strike', next_animation = 'rest', select_event = 'NOON',"
      "  stages = {{start_time = 0, callback = 'hands'},"
      "            {start_time = 1.5, callback = 'chime'},"
      "            {start_time = 3, callback = 'birds'}}},"
      " {id = 'rest', stages = {{start_time = 1, callback = 'hands'}}}}}";
};

// At load the scripts are asked for an animation: an empty answer picks the first one, an
// animation id or a select event picks that one, and the choice is reported through
// SetScreenAnimation; an unknown id is fatal, and a loaded animation is kSelected but not playing.
TEST_F(ComplexAnimationTest, ScriptsChooseTheFirstAnimationAndHearOfIt) {
  auto clock = Load(kClock);
  EXPECT_EQ(Texts({"get,hall,clock", "set,hall,clock,strike"}), Calls());
  EXPECT_EQ(ComplexAnimation::kSelected, clock->GetState());
  EXPECT_FALSE(clock->IsPlaying());
  Run("first = 'rest'");
  auto resting = Load(kClock);
  EXPECT_EQ("rest", resting->GetCurrentAnimationId());
  Run("first = 'NOON'");  // a select event names its animation too
  EXPECT_EQ("strike", Load(kClock)->GetCurrentAnimationId());
  Run("first = 'bell'");
  EXPECT_EQ("can't find complex animation by id 'bell'",
            MessageOf(FatalText([&] { Load(kClock); })));
  lua_settop(L, 0);
}

// Play fires the 0 s stage at once; 1.4 s reaches no stage, and 0.1 s more reaches 1.5 s, and each
// callback receives the animation id.
TEST_F(ComplexAnimationTest, StagesFireAtTheirTimesOneAUpdate) {
  auto clock = Load(kClock);
  Calls();
  clock->Play();
  EXPECT_EQ(Texts({"hands,strike"}), Calls());  // the stage at 0 at once
  EXPECT_TRUE(clock->IsPlaying());
  clock->Update(1.4f);
  EXPECT_TRUE(Calls().empty());
  clock->Update(0.1f);
  EXPECT_EQ(Texts({"chime,strike"}), Calls());
  clock->Update(1.5f);
  // The last stage selects the next animation, which waits to be played.
  EXPECT_EQ(Texts({"birds,strike", "set,hall,clock,rest"}), Calls());
  EXPECT_EQ(ComplexAnimation::kSelected, clock->GetState());
  clock->Update(5.0f);
  EXPECT_TRUE(Calls().empty());
}

// A 4 s update passes both the 1.5 s and 3 s stages but fires only the chime; the birds and the
// choice of rest wait for the next update, even one of 0 s.
TEST_F(ComplexAnimationTest, OneLongUpdateFiresOnlyTheNextStage) {
  auto clock = Load(kClock);
  clock->Play();
  Calls();
  clock->Update(4.0f);
  EXPECT_EQ(Texts({"chime,strike"}), Calls());
  clock->Update(0.0f);
  EXPECT_EQ(Texts({"birds,strike", "set,hall,clock,rest"}), Calls());
}

// Rest has no next animation, so after its only stage it is kFinished and Play does nothing;
// dispatching NOON selects strike through its select event, after which Play starts it.
TEST_F(ComplexAnimationTest, WithoutNextTheAnimationFinishesUntilSelected) {
  Run("first = 'rest'");
  auto clock = Load(kClock);
  clock->Play();
  clock->Update(1.0f);
  Calls();
  EXPECT_EQ(ComplexAnimation::kFinished, clock->GetState());
  clock->Play();
  clock->Update(2.0f);
  EXPECT_TRUE(Calls().empty());
  // The select event picks "strike" again.
  Player::Get()->DispatchEvent(Event("NOON"));
  EXPECT_EQ(Texts({"set,hall,clock,strike"}), Calls());
  clock->Play();
  EXPECT_EQ(Texts({"hands,strike"}), Calls());
}

// Nothing is recorded even at load, so an empty list never asks the scripts for a first animation.
TEST_F(ComplexAnimationTest, EmptyAnimationListNeverCallsAScript) {
  auto empty = Load("{id = 'none', animations = {}}");
  empty->Play();
  empty->Update(1.0f);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(empty->IsPlaying());
}

// Every entry of screen.complex_animations is loaded and played together: Play fires the clock's 0
// s stage, and one 2 s update fires only its next stage plus fly's 2 s stage, after which fly,
// lacking a next animation, reports no_next_animation_id.
TEST_F(ComplexAnimationTest, ScreenTableListAndScriptFunctions) {
  Run("screen = {complex_animations = {" + kClock +
      ", {id = 'birds', animations = {{id = 'fly', stages = {"
      "{start_time = 2, callback = 'birds'}}}}}}}");
  lua_getglobal(L, "screen");
  ComplexAnimations animations;
  animations.Load(L, "hall");
  lua_settop(L, 0);
  ASSERT_EQ(2u, animations.GetAll().size());
  Calls();
  EXPECT_FALSE(animations.IsPlaying());
  animations.Play();
  EXPECT_TRUE(animations.IsPlaying());
  animations.Update(2.0f);
  EXPECT_EQ(Texts({"hands,strike", "chime,strike", "birds,fly",
                   "set,hall,birds,no_next_animation_id"}),
            Calls());
  // The clock still has its 3 s stage ahead.
  EXPECT_TRUE(animations.IsPlaying());  // the clock still plays
}

}  // namespace
