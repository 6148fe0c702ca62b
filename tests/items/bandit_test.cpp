// Bandits on a location: their timed course, the choice of the next one,
// kills and misses, `show_bandit`, the gun cursor and broken tables.
#include "items/bandit.h"

#include <string>

#include "items/location_fixture.h"
#include "managers/cursor_manager.h"

namespace {

// The highlight is the square sprite (32 x 32 around the bandit's
// position); both gun animations are the ring turning.
std::string Bandits(const std::string& bandits,
                    const std::string& common_extra = "") {
  return "loc = { bandit_common_data = { gun_load_anim = 'ring_turning', "
         "gun_shoot_anim = 'ring_turning', wait_time = { 1000, 1000 }, "
         "appear_time = 500, visible_time = { 2000, 2000 }, "
         "fire_event_on_bandit_kill = 'BANDIT_KILLED', " +
         common_extra + " }, bandits = " + bandits + " }";
}

std::string BanditEntry(const std::string& id, int x, int y) {
  return "{ id = '" + id +
         "', sprite = 'ring', highlight = 'square', "
         "position = { " +
         std::to_string(x) + ", " + std::to_string(y) + " } },";
}

class BanditTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    for (const char* name : {"BANDIT_KILLED", "LOCATION_HINT_FULL"})
      harness_.player->AddEventListener(name, &listener_);
  }
  void TearDown() override {
    for (const char* name : {"BANDIT_KILLED", "LOCATION_HINT_FULL"})
      harness_.player->RemoveEventListener(name, &listener_);
    LocationTest::TearDown();
  }
  Bandit& BanditAt(size_t i) { return *location_->GetBandits().at(i); }
  // The bandit shown now, or null.
  Bandit* Shown() {
    for (const auto& bandit : location_->GetBandits())
      if (bandit->GetState() != Bandit::kHidden) return bandit.get();
    return nullptr;
  }
  void Frames(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) location_->OnUpdate(dt);
  }
};

TEST_F(BanditTest, ACourseWaitsFadesInStaysVanishesAndHides) {
  LocationScreen& location =
      Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }"));
  location.EnableBandits(true);
  Bandit& bandit = BanditAt(0);
  // Frames of 10 ms, counted from the one that chose it; the state after
  // that many frames (times away from the phases' ends).
  struct Step {
    int frames;
    int state;
  };
  const Step steps[] = {
      {50, Bandit::kWaiting},  {120, Bandit::kFadingIn},
      {160, Bandit::kVisible}, {340, Bandit::kVisible},
      {360, Bandit::kGone},    {395, Bandit::kGone},
  };
  int done = 0;
  for (const Step& step : steps) {
    Frames(step.frames - done);
    done = step.frames;
    EXPECT_EQ(step.state, bandit.GetState()) << "after " << done << " frames";
  }
  // Hidden at 4 s; the next course starts in the frame after.
  while (bandit.GetState() != Bandit::kHidden && done < 420) {
    Frames(1);
    ++done;
  }
  EXPECT_NEAR(400, done, 1);
  Frames(1);
  EXPECT_EQ(Bandit::kWaiting, bandit.GetState());
  // Half-way through the fade the bandit is half transparent.
  Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }")).EnableBandits(true);
  Frames(125);
  EXPECT_NEAR(0.5f, (BanditAt(0).GetColor() >> 24) / 255.0f, 0.03f);
}

TEST_F(BanditTest, TheSameBanditNeverShowsTwiceRunningUnlessItIsAlone) {
  Open(Bandits("{ " + BanditEntry("a", 100, 100) + BanditEntry("b", 400, 100) +
               BanditEntry("c", 700, 100) + " }"))
      .EnableBandits(true);
  hge.random_int = [](int, int max) { return max; };  // always the last
  std::string order;
  for (int course = 0; course < 4; ++course) {
    Frames(1);
    order += Shown()->GetName();
    Shown()->SetState(Bandit::kHidden);
  }
  EXPECT_EQ("cbcb", order);

  Open(Bandits("{ " + BanditEntry("alone", 100, 100) + " }"))
      .EnableBandits(true);
  for (int course = 0; course < 3; ++course) {
    Frames(1);
    ASSERT_NE(nullptr, Shown());
    Shown()->SetState(Bandit::kHidden);
  }
}

TEST_F(BanditTest, AKillTakesTheClickAndAMissLeavesItToTheField) {
  LocationScreen& location =
      Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }"));
  location.EnableBandits(true);
  Frames(160);  // visible
  ASSERT_EQ(Bandit::kVisible, BanditAt(0).GetState());
  hge.MoveTo(310, 300);
  location.OnFieldClick(310, 300);
  EXPECT_EQ(Bandit::kShot, BanditAt(0).GetState());
  EXPECT_EQ("BANDIT_KILLED;LOCATION_HINT_FULL;", listener_.seen);

  // Gone (not drawn): a click on it is a miss, judged as a field click.
  Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }")).EnableBandits(true);
  Frames(360);
  ASSERT_EQ(Bandit::kGone, BanditAt(0).GetState());
  listener_.seen.clear();
  location_->OnFieldClick(310, 300);
  EXPECT_EQ(Bandit::kShot, BanditAt(0).GetState());
  EXPECT_EQ("USER_CLICK_ON_FIELD_WRONG;", listener_.seen);
  // Waiting (not yet shown): the click goes past it.
  Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }")).EnableBandits(true);
  Frames(10);
  listener_.seen.clear();
  location_->OnFieldClick(310, 300);
  EXPECT_EQ(Bandit::kWaiting, BanditAt(0).GetState());
  EXPECT_EQ("USER_CLICK_ON_FIELD_WRONG;", listener_.seen);
}

TEST_F(BanditTest, AShownBanditStaysUntilShotAndDisablingHidesAll) {
  Open(Bandits("{ " + BanditEntry("a", 100, 100) + BanditEntry("b", 300, 300) +
               " }"));
  Run("hge.show_bandit('b') hge.show_bandit('nobody')");
  Frames(1000);  // 10 s: far past its visible time
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_EQ(Bandit::kVisible, BanditAt(1).GetState());
  hge.MoveTo(300, 300);
  location_->OnFieldClick(300, 300);
  EXPECT_EQ(Bandit::kShot, BanditAt(1).GetState());
  Frames(100);  // the shot plays out, then it hides
  EXPECT_EQ(Bandit::kHidden, BanditAt(1).GetState());

  Run("hge.bandits_enable(true)");
  Frames(200);
  ASSERT_NE(nullptr, Shown());
  Run("hge.bandits_enable(false)");
  EXPECT_EQ(nullptr, Shown());
}

TEST_F(BanditTest, TheGunCursorReplacesTheGameCursorOverAShownBandit) {
  LocationScreen& location =
      Open(Bandits("{ " + BanditEntry("b", 300, 300) + " }"));
  location.ShowBandit("b");
  hge.MoveTo(310, 300);
  Frames(1);
  EXPECT_TRUE(g_cursor_manager->IsHidden());
  EXPECT_TRUE(BanditAt(0).HasHiddenCursor());
  hge.MoveTo(600, 600);
  Frames(1);
  EXPECT_FALSE(g_cursor_manager->IsHidden());
}

TEST_F(BanditTest, BrokenTablesAreFatalWithTheirTexts) {
  struct Case {
    std::string table;
    std::string text;
  };
  const Case cases[] = {
      {"loc = { bandit_common_data = { gun_shoot_anim = 'ring_turning' } }",
       "Can't load 'gun_load_anim' for Bandits. Look at bandit_common_data."},
      {"loc = { bandit_common_data = { gun_load_anim = 'ring_turning' } }",
       "Can't load 'gun_shoot_anim' for Bandits. Look at bandit_common_data."},
      {"loc = { bandit_common_data = { gun_load_anim = 'ring_turning', "
       "gun_shoot_anim = 'ring_turning' }, bandits = { { id = 'b', "
       "sprite = 'ring', highlight = 'nothing' } } }",
       "Can't load highlight sprite for Bandit with id 'b' on location :loc."},
  };
  for (const Case& c : cases)
    EXPECT_NE(std::string::npos, OpenFatal(c.table).find(c.text)) << c.table;
  // Bandits without their common data are not made; a bad element is
  // skipped with a log line.
  EXPECT_TRUE(
      Open("loc = { bandits = { { id = 'b' } } }").GetBandits().empty());
  EXPECT_EQ(1u, Open(Bandits("{ 5, " + BanditEntry("b", 1, 1) + " }"))
                    .GetBandits()
                    .size());
  location_.reset();
  AGameWindow::SetScreenById("");
  EXPECT_EQ(
      "Current screen is not Location.",
      MessageOf(FatalText([&] { ExecChunk(L, "hge.show_bandit('b')"); })));
}

}  // namespace
