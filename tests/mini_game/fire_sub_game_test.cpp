// The fire round of a mini-game: its start and delay, the gun's pistols and
// recharge, shots that hit bandits, citizens or nothing, the choice of the
// next bandits, the pause, the developer controls and broken tables. Fixed
// random numbers and 10 ms frames.
#include <deque>
#include <memory>
#include <string>

#include "items/bandit.h"
#include "items/location_fixture.h"
#include "screens/mini_game/bandit_control.h"
#include "screens/mini_game/sub_game_bandits_fire.h"

namespace {

using Fire = MiniGameScreen::SubGameBanditsFire;

// The gun animations are the ring turning (two frames at 10 fps, once):
// a shot or a recharge ends after 0.1 s. Bandits wait 1 s and stay 2 s
// with the engine's lowest random numbers.
std::string Screen(const std::string& bandits,
                   const std::string& common_extra = "",
                   const std::string& fire_extra = "") {
  return "mg = { fire_common_data = { gun_pistols_count = 3, "
         "kills_to_max = 4, probability = 0.5, wait_time_min = { 1000, 3000 }, "
         "wait_time_max = { 200, 600 }, visible_time_min = { 2000, 4000 }, "
         "visible_time_max = { 500, 1000 }, gun_load_anim = 'ring_turning', "
         "gun_shoot_anim = 'ring_turning', gun_recharge_anim = 'ring_turning', "
         "on_bandit_kill = 'OnBanditKill', on_citizen_kill = 'OnCitizenKill', "
         "on_gun_update_pistols_count = 'OnPistols', " +
         common_extra +
         " }, star_common_data = { particle_system = 'trail', "
         "destenation_position = { { 900, 20 } }, "
         "coin_fly_animation = 'ring_turning' }, "
         "fire = { round_time = 30, appere_time = 0.5, "
         "gun_rect = { 0, 0, 1024, 600 }, " +
         fire_extra + " bandits = " + bandits +
         " } } "
         "log = '' "
         "function OnBanditKill(id, x, y) "
         "  log = log .. 'bandit ' .. id .. ' ' .. x .. ',' .. y .. ';' end "
         "function OnCitizenKill(id, x, y) "
         "  log = log .. 'citizen ' .. id .. ';' end "
         "function OnPistols(n) log = log .. n .. ';' end ";
}

std::string BanditEntry(const std::string& id, int x, int y,
                        bool citizen = false) {
  return "{ id = '" + id +
         "', sprite = 'ring', highlight = 'square', position = { " +
         std::to_string(x) + ", " + std::to_string(y) +
         " }, is_citizen = " + (citizen ? "true" : "false") + " },";
}

class FireSubGameTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    // Draws in turn 0, 1, 2, ... of each range.
    hge.random_int = [this](int low, int high) {
      return low + draws_++ % (high - low + 1);
    };
  }
  void TearDown() override {
    fire_.reset();
    screen_.reset();
    LocationTest::TearDown();
  }

  // Builds the screen and its fire round from the table text.
  Fire& Load(const std::string& table) {
    fire_.reset();
    screen_.reset();
    std::ofstream(path_) << table;
    screen_ = std::make_shared<MiniGameScreen>(&hge, path_, "mg");
    fire_ = std::make_unique<Fire>(screen_.get(), 1);
    script::StackGuard guard(L);
    lua_getglobal(L, "mg");
    Fire::LoadCommon(L, lua_gettop(L), "mg");
    lua_getfield(L, -1, "fire");
    fire_->LoadFromLua(L, "mg");
    return *fire_;
  }
  std::string LoadFatal(const std::string& table) {
    return MessageOf(FatalText([&] { Load(table); }));
  }
  // Started as the scripts start it, and past its half-second delay, with
  // the mouse at (x, y).
  Fire& Start(const std::string& table, float x = 700, float y = 500) {
    Load(table).ClearDone();
    hge.MoveTo(x, y);
    for (int n = 0; n < 100 && !fire_->IsActive(); ++n) Frames(1);
    EXPECT_TRUE(fire_->IsActive());
    Frames(1);  // the first bandits are chosen
    return *fire_;
  }
  void Frames(int n, bool paused = false) {
    for (int i = 0; i < n; ++i) fire_->Update(0.01f, paused);
  }
  Bandit& BanditAt(size_t i) { return *fire_->GetBandits().at(i); }
  // Frames until the first bandit has faded in (at most 5 s).
  void UntilVisible(size_t i = 0) {
    for (int n = 0; n < 500 && BanditAt(i).GetState() != Bandit::kVisible; ++n)
      Frames(1);
    ASSERT_EQ(Bandit::kVisible, BanditAt(i).GetState());
  }
  // A click at the mouse and the frame that fires the shot.
  void Shoot(float x, float y) {
    hge.MoveTo(x, y);
    Frames(1);
    EXPECT_TRUE(fire_->OnClick(10, x, y));
    Frames(1);
  }

  // Frames until the shot has played out.
  void FinishShot() {
    for (int n = 0; n < 100 && fire_->GetState() == Fire::kGunShooting; ++n)
      Frames(1);
  }

  std::shared_ptr<MiniGameScreen> screen_;
  std::unique_ptr<Fire> fire_;
  int draws_ = 0;
};

TEST_F(FireSubGameTest, NothingHappensBeforeTheStartAndTheDelay) {
  Fire& fire = Load(Screen("{ " + BanditEntry("a", 300, 300) + " }"));
  hge.MoveTo(310, 300);
  Frames(200);
  EXPECT_FALSE(fire.IsStarted());
  EXPECT_FALSE(fire.IsActive());
  EXPECT_FALSE(fire.IsGunActive());
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_FLOAT_EQ(30.0f, fire.GetTimeLeft());

  // Started, it waits its appere_time before the clock runs and the first
  // bandit is chosen.
  fire.ClearDone();
  Frames(49);
  EXPECT_FALSE(fire.IsActive());
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_FLOAT_EQ(30.0f, fire.GetTimeLeft());
  Frames(3);
  EXPECT_TRUE(fire.IsActive());
  EXPECT_EQ(Bandit::kWaiting, BanditAt(0).GetState());
  EXPECT_TRUE(fire.IsGunActive());
}

TEST_F(FireSubGameTest, PistolsCountDownAndTheGunRecharges) {
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) + " }"));
  EXPECT_EQ("", GlobalText("log"));
  for (int shot = 0; shot < 3; ++shot) {
    Shoot(700, 500);
    EXPECT_EQ(Fire::kGunShooting, fire.GetState());
    FinishShot();
  }
  EXPECT_EQ("2;1;0;", GlobalText("log"));
  EXPECT_EQ(0, fire.GetPistols());
  EXPECT_EQ(Fire::kGunRecharging, fire.GetState());
  // A click while recharging is taken and does nothing.
  EXPECT_TRUE(fire.OnClick(10, 700, 500));
  EXPECT_EQ(Fire::kGunRecharging, fire.GetState());
  Frames(20);
  EXPECT_EQ(Fire::kGunReady, fire.GetState());
  EXPECT_EQ(3, fire.GetPistols());
  EXPECT_EQ("2;1;0;3;", GlobalText("log"));
  EXPECT_FLOAT_EQ(3.0f, fire.GetParam("gun_pistols"));
  fire.SetParam("gun_pistols", 7.9f);
  EXPECT_EQ(7, fire.GetPistols());
  EXPECT_EQ("2;1;0;3;7;", GlobalText("log"));
}

TEST_F(FireSubGameTest, AClickIsSwallowedWhileShootingAndIgnoredOffTheField) {
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) + " }"));
  hge.MoveTo(700, 500);
  Frames(1);
  ASSERT_TRUE(fire.OnClick(10, 700, 500));
  EXPECT_EQ(Fire::kGunFired, fire.GetState());
  EXPECT_TRUE(fire.OnClick(10, 700, 500));
  Frames(1);
  EXPECT_TRUE(fire.OnClick(10, 700, 500));
  Frames(20);
  EXPECT_EQ(2, fire.GetPistols());  // one shot, not three

  // Below the gun's field the gun is put away and the cursor comes back.
  hge.MoveTo(700, 650);
  Frames(1);
  EXPECT_FALSE(fire.IsGunActive());
  EXPECT_FALSE(g_cursor_manager->IsHidden());
  EXPECT_FALSE(fire.OnClick(10, 700, 650));
  hge.MoveTo(700, 500);
  Frames(1);
  EXPECT_TRUE(g_cursor_manager->IsHidden());
  fire.Complete();
  EXPECT_FALSE(fire.OnClick(10, 700, 500));
  Frames(1);
  EXPECT_FALSE(fire.IsGunActive());
  EXPECT_FALSE(g_cursor_manager->IsHidden());
}

TEST_F(FireSubGameTest, HitsCountKillsAndMissesOrCitizensEndTheRun) {
  // The citizen comes along when the draw in [0, 1] is at most
  // 1 - probability and the last appearance had none.
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) +
                            BanditEntry("b", 500, 300) +
                            BanditEntry("c", 700, 300, true) + " }"));
  UntilVisible(0);
  Shoot(310, 300);
  EXPECT_EQ(1, fire.GetKills());
  EXPECT_EQ("bandit a 310,300;2;", GlobalText("log"));
  EXPECT_EQ(Bandit::kShot, BanditAt(0).GetState());
  ASSERT_EQ(1u, fire.GetStars().size());
  EXPECT_EQ(CollectibleItem::kFlying, fire.GetStars()[0]->GetState());

  // The next pair: bandit b (not a again) and the citizen.
  Frames(120);
  ASSERT_EQ(Bandit::kVisible, BanditAt(1).GetState());
  EXPECT_EQ(Bandit::kVisible, BanditAt(2).GetState());
  Shoot(310, 300);  // where a was: a miss
  EXPECT_EQ(0, fire.GetKills());
  EXPECT_EQ(1, fire.GetPistols());
  EXPECT_EQ(Bandit::kVisible, BanditAt(1).GetState());
  Frames(20);
  Shoot(510, 300);
  EXPECT_EQ(1, fire.GetKills());
  EXPECT_EQ(Bandit::kHidden, BanditAt(2).GetState());  // the others go
  EXPECT_EQ(2u, fire.GetStars().size());

  // Shooting a citizen ends the run and gives no star.
  fire.SetParam("gun_pistols", 3);
  Frames(20);
  while (BanditAt(2).GetState() != Bandit::kVisible && fire.GetTimeLeft() > 0)
    Frames(1);
  Shoot(710, 300);
  EXPECT_EQ(CollectibleItem::kDone, fire.GetStars()[0]->GetState());
  EXPECT_EQ(0, fire.GetKills());
  EXPECT_NE(std::string::npos, GlobalText("log").find("citizen c;"));
  EXPECT_EQ(2u, fire.GetStars().size());
}

TEST_F(FireSubGameTest, AimingLoadsTheGunOnlyOverAFullyShownBandit) {
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) + " }", "",
                            "show_star = false,"));
  hge.MoveTo(310, 300);
  Frames(1);
  EXPECT_EQ(Fire::kGunReady, fire.GetState());  // still waiting
  UntilVisible();
  Frames(1);
  EXPECT_EQ(Fire::kGunAiming, fire.GetState());
  hge.MoveTo(700, 500);
  Frames(1);
  EXPECT_EQ(Fire::kGunReady, fire.GetState());
  Shoot(310, 300);
  EXPECT_TRUE(fire.GetStars().empty());
}

TEST_F(FireSubGameTest, TheNextBanditsFollowTheChoosingRule) {
  Fire& fire = Load(Screen("{ " + BanditEntry("a", 100, 100) +
                           BanditEntry("b", 300, 100) +
                           BanditEntry("c", 500, 100, true) + " }"));
  // Redrawn while the same as the last or of the wrong kind.
  std::deque<int> draws = {0, 2, 0, 1, 0, 1, 2};
  hge.random_int = [&](int, int) {
    const int next = draws.front();
    draws.pop_front();
    return next;
  };
  EXPECT_EQ(1, fire.ChooseBandit(0, false));
  EXPECT_EQ(2, fire.ChooseBandit(-1, true));
  EXPECT_TRUE(draws.empty());

  // At most 1000 redraws; then the last draw is taken.
  hge.random_int = [](int, int) { return 0; };
  hge.random_draws = 0;
  EXPECT_EQ(0, fire.ChooseBandit(0, false));
  EXPECT_EQ(1001, hge.random_draws);
}

TEST_F(FireSubGameTest, CitizensComeEveryOtherTimeAndKillsShortenTheWait) {
  // probability 0: a citizen whenever the last appearance had none, never
  // the first time.
  Start(Screen("{ " + BanditEntry("a", 100, 100) + BanditEntry("b", 300, 100) +
                   BanditEntry("c", 500, 100, true) + " }",
               "probability = 0"));
  std::string shown;
  for (int appearance = 0; appearance < 4; ++appearance) {
    for (size_t i = 0; i < 3; ++i)
      if (BanditAt(i).GetState() != Bandit::kHidden)
        shown += BanditAt(i).GetName();
    shown += ";";
    for (size_t i = 0; i < 3; ++i) BanditAt(i).SetState(Bandit::kHidden);
    Frames(1);
  }
  EXPECT_EQ("a;bc;a;bc;", shown);

  // Waits and visible times go from the _min ranges towards the _max ones
  // as kills grow to kills_to_max (4): with 2 kills, half-way.
  hge.random_float = [](float low, float high) { return (low + high) / 2; };
  Start(Screen("{ " + BanditEntry("a", 300, 300) + " }", "probability = 1"),
        310, 300);
  UntilVisible();
  Shoot(310, 300);
  Frames(20);
  UntilVisible();
  Shoot(310, 300);
  ASSERT_EQ(2, fire_->GetKills());
  while (BanditAt(0).GetState() != Bandit::kWaiting) Frames(1);
  // Wait half-way between 2 s and 0.4 s: 1.2 s; visible between 3 s and
  // 0.75 s: 1.875 s.
  int frames = 0;
  while (BanditAt(0).GetState() == Bandit::kWaiting) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(120, frames, 1);
  frames = 0;
  while (BanditAt(0).GetState() != Bandit::kGone) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(188, frames, 2);
}

TEST_F(FireSubGameTest, APauseHidesTheBanditsAndPutsTheGunAway) {
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) + " }"));
  UntilVisible();
  EXPECT_TRUE(g_cursor_manager->IsHidden());
  const float time_left = fire.GetTimeLeft();
  Frames(10, true);
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_FALSE(fire.IsGunActive());
  EXPECT_FALSE(g_cursor_manager->IsHidden());
  EXPECT_FLOAT_EQ(time_left, fire.GetTimeLeft());
  EXPECT_FALSE(fire.OnClick(10, 700, 500));
  Frames(1);
  EXPECT_TRUE(fire.IsGunActive());
  EXPECT_EQ(Bandit::kWaiting, BanditAt(0).GetState());
}

TEST_F(FireSubGameTest, CompleteResetAndLeavingRestoreTheRound) {
  Fire& fire = Start(Screen("{ " + BanditEntry("a", 300, 300) +
                            BanditEntry("b", 500, 300) + " }"));
  UntilVisible();
  Shoot(310, 300);
  fire.Complete();
  EXPECT_TRUE(fire.IsDone());
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  Frames(300);
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_EQ(Bandit::kHidden, BanditAt(1).GetState());

  fire.Reset();
  EXPECT_FALSE(fire.IsDone());
  EXPECT_FALSE(fire.IsActive());  // the delay again
  EXPECT_EQ(3, fire.GetPistols());
  EXPECT_TRUE(fire.GetStars().empty());
  EXPECT_FLOAT_EQ(30.0f, fire.GetTimeLeft());
  EXPECT_EQ(Bandit::kWaiting, BanditAt(0).GetState());
  EXPECT_EQ(Bandit::kWaiting, BanditAt(1).GetState());

  fire.SetParam("gun_pistols", 1);
  EXPECT_TRUE(fire.FreeResources(0.0f));
  EXPECT_EQ(3, fire.GetPistols());
  EXPECT_EQ(Bandit::kHidden, BanditAt(0).GetState());
  EXPECT_FALSE(g_cursor_manager->IsHidden());
}

TEST_F(FireSubGameTest, EachBanditHasAHiddenDeveloperControl) {
  Load(Screen("{ " + BanditEntry("a", 300, 300) + " }",
              "field_offset = { 10, 20 }"));
  EXPECT_EQ(310.0f, BanditAt(0).GetPosition().x);
  auto* control = dynamic_cast<MiniGameScreen::BanditControl*>(
      screen_->GetGui()->GetCtrls().back().get());
  ASSERT_NE(nullptr, control);
  EXPECT_EQ("a_bandit_control", control->GetName());
  EXPECT_EQ("button", control->GetKind());
  EXPECT_FALSE(control->bEnabled);
  EXPECT_FALSE(control->bVisible);
  EXPECT_EQ(310.0f, control->rect.x1);
  EXPECT_EQ(320.0f, control->rect.y1);
  EXPECT_EQ(342.0f, control->rect.x2);
  EXPECT_EQ(352.0f, control->rect.y2);

  control->Move(5, -5);
  EXPECT_EQ(315.0f, BanditAt(0).GetPosition().x);
  EXPECT_EQ(315.0f, BanditAt(0).GetPosition().y);
  // Widened by 32: twice the size, and the rectangle fits it again.
  control->rect.x2 += 32;
  control->OnResize(32, 4);
  float hs = 0, vs = 0;
  BanditAt(0).GetScale(&hs, &vs);
  EXPECT_FLOAT_EQ(2.0f, hs);
  EXPECT_EQ(379.0f, control->rect.x2);
  EXPECT_EQ(379.0f, control->rect.y2);
  EXPECT_NE(std::string::npos, control->ToString().find("scale: 2.000000"));
  control->OnResize(0, 0);
  BanditAt(0).GetScale(&hs, &vs);
  EXPECT_FLOAT_EQ(2.0f, hs);
}

TEST_F(FireSubGameTest, TheScreenStartsTheRoundAndPassesTheShotsOn) {
  // The round as the screen's only sub-game.
  std::ofstream(path_) << Screen("{ " + BanditEntry("a", 300, 300) + " }") +
                              "mg.fire.game_type = 'fire' "
                              "mg.sub_games = { mg.fire } "
                              "function OnSubGameAppere(index, kind) "
                              "  log = log .. kind .. index .. ';' end";
  auto screen = std::make_shared<MiniGameScreen>(&hge, path_, "mg");
  AGameWindow::AddScreen(screen);
  harness_.Track("mg");
  AGameWindow::SetScreenById("mg");
  screen->LoadResources(0.0f);
  auto* fire = dynamic_cast<Fire*>(screen->GetCurrentSubGame());
  ASSERT_NE(nullptr, fire);
  hge.MoveTo(310, 300);
  for (int n = 0; n < 100; ++n) screen->OnUpdate(0.01f);
  EXPECT_FALSE(fire->IsActive());
  EXPECT_EQ("", GlobalText("log"));

  Run("hge.start_current_subgame()");
  Bandit& bandit = *fire->GetBandits().at(0);
  for (int n = 0; n < 500 && bandit.GetState() != Bandit::kVisible; ++n)
    screen->OnUpdate(0.01f);
  EXPECT_EQ("fire1;", GlobalText("log"));
  EXPECT_TRUE(screen->OnControlClick(AControl::NextAutomaticId()));
  screen->OnUpdate(0.01f);
  EXPECT_EQ("fire1;bandit a 310,300;2;", GlobalText("log"));
  Run("pistols = hge.mini_game_get_property('gun_pistols')");
  EXPECT_EQ("2", GlobalText("pistols"));
  EXPECT_EQ(Fire::kGunShooting, screen->GetCurrentState());

  Run("hge.complete_mini_game_part()");
  EXPECT_TRUE(fire->IsDone());
  EXPECT_FALSE(screen->OnControlClick(1));
  EXPECT_TRUE(g_cursor_manager->IsHidden());
  screen->FreeResources(0.0f);
  EXPECT_FALSE(g_cursor_manager->IsHidden());
  EXPECT_EQ(3, fire->GetPistols());
}

TEST_F(FireSubGameTest, BrokenTablesAreFatalWithTheirTexts) {
  const std::string bandits = "{ " + BanditEntry("a", 300, 300) + " }";
  const std::string screen = Screen(bandits);
  auto without = [&](const std::string& key) {
    std::string table = screen;
    const size_t at = table.find(key + " = ");
    table.replace(at, key.size(), "unused_" + key);
    return table;
  };
  struct Case {
    std::string table;
    std::string text;
  };
  const Case cases[] = {
      {without("fire_common_data"),
       "Can't load 'fire_common_data' for bandits."},
      {without("star_common_data"),
       "Can't load 'star_common_data' for bandits."},
      {without("gun_load_anim"),
       "Can't load 'gun_load_anim' for Bandits. Look at fire_common_data."},
      {without("gun_shoot_anim"),
       "Can't load 'gun_shoot_anim' for Bandits. Look at fire_common_data."},
      {without("gun_recharge_anim"),
       "Can't load 'gun_recharge_anim' for Bandits. Look at "
       "fire_common_data."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, LoadFatal(c.table)) << c.text;
  // A bandit that is not a table is skipped with a log line.
  Load(Screen("{ 5, " + BanditEntry("a", 300, 300) + " }"));
  EXPECT_EQ(1u, fire_->GetBandits().size());
}

}  // namespace
