/*
 * Tests the screen switcher of Game and AGameWindow, which runs a screen change as one stage per
 * frame. TestScreen writes each call into a Log shared with FakeServices, which logs every service
 * the game asks for. The fixture builds a Game over FakeHge with FakeServices, and Frame() runs a
 * single 0.02 s update and returns what it logged. The screen registry and the previous-screen
 * stack are static on AGameWindow, so each test registers its own screens. The tests also cover
 * the previous-screen stack, loading the next episode, the registry, closing the window and how
 * focus pauses the game clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "app/game.h"
#include "app/globals.h"
#include "app/igame_services.h"
#include "app/scene_works.h"
#include "platform/hge.h"
#include "screens/iscreen.h"
#include "support/fake_hge.h"

namespace {

using Log = std::vector<std::string>;

// A screen that records every call; each switch stage finishes after a
// set number of frames (one by default).
class TestScreen : public IScreen {
 public:
  // Each logged entry is prefixed with the id, as in "a:LoadResources"; kind decides
  // IsEpisodeScreen.
  TestScreen(std::string id, std::string kind, Log* log)
      : id_(std::move(id)), kind_(std::move(kind)), log_(log) {}

  // Raising this keeps UpdateFadeOut unfinished for that many frames in a row.
  int fade_out_frames = 1;

  bool LoadResources(float) override { return Stage("LoadResources", 1); }
  bool UpdateFadeIn(float) override { return Stage("UpdateFadeIn", 1); }
  bool AnimationEnter(float) override { return Stage("AnimationEnter", 1); }
  bool AnimationLeave(float) override { return Stage("AnimationLeave", 1); }
  bool UpdateFadeOut(float) override {
    return Stage("UpdateFadeOut", fade_out_frames);
  }
  bool FreeResources(float) override { return Stage("FreeResources", 1); }
  // Update only records; it appears once in every frame the screen is at rest.
  bool Update(float) override {
    Record("Update");
    return false;
  }
  void Render() override {}
  void RenderBackground() override {}
  void RenderLayer(const std::string&) override {}
  std::string GetId() const override { return id_; }
  void SyncWithUserData() override { Record("SyncWithUserData"); }
  float GetTime() const override { return 0; }
  bool NeedDarkOnFocusLost() const override { return false; }
  void SetFocusLost(bool lost) override { focus_lost_ = lost; }
  bool IsFocusLost() const override { return focus_lost_; }
  void RenderFocusLostOverlay() override {}
  std::string GetKind() const override { return kind_; }
  // Only the "selector" and "location" kinds count as episode screens.
  bool IsEpisodeScreen() const override {
    return kind_ == "selector" || kind_ == "location";
  }
  void StartLeaveAnimation() override { Record("StartLeaveAnimation"); }

 private:
  void Record(const std::string& what) { log_->push_back(id_ + ":" + what); }
  // Finished on the frames-th call in a row of the same stage.
  bool Stage(const std::string& what, int frames) {
    Record(what);
    calls_ = last_stage_ == what ? calls_ + 1 : 1;
    last_stage_ = what;
    return calls_ >= frames;
  }

  std::string id_, kind_;
  Log* log_;
  bool focus_lost_ = false;
  std::string last_stage_;
  int calls_ = 0;
};

// Logs every service call in the same Log the screens use, so a test can see the order of screen
// and service calls together.
class FakeServices : public IGameServices {
 public:
  explicit FakeServices(Log* log) : log_(log) {}
  // Called from LoadNextEpisodeScreens so a test can register the next episode's screens at the
  // moment the game asks for them.
  std::function<void(const std::string&)> on_next_episode;
  // Returned by AskExitHandler; in ClosingTheWindow true means the handler took over and the
  // window stays open.
  bool exit_handler_result = false;

  void OnChangeScreen(const std::string& old_id,
                      const std::string& new_id) override {
    log_->push_back("OnChangeScreenCallback(" + old_id + "," + new_id + ")");
  }
  void LoadNextEpisodeScreens(const std::string& id) override {
    log_->push_back("LoadNextEpisodeScreens(" + id + ")");
    if (on_next_episode) on_next_episode(id);
  }
  void SaveUserData() override { log_->push_back("SaveUserData"); }
  void ChangeVideoMode(bool windowed) override {
    log_->push_back(std::string("ChangeVideoMode(") +
                    (windowed ? "true" : "false") + ")");
  }
  bool AskExitHandler() override {
    log_->push_back("ExitHandler");
    return exit_handler_result;
  }
  void DispatchEvent(const std::string& name) override {
    log_->push_back("event " + name);
  }

 private:
  // Not owned; it points at the fixture's log_.
  Log* log_;
};

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With mouse_over false, focus gain reports the mouse as entering and the next frame reports
    // it as leaving.
    hge_.mouse_over = false;  // the window has no mouse yet
    auto services = std::make_unique<FakeServices>(&log_);
    services_ = services.get();
    // Game takes ownership of the services; services_ keeps a raw pointer to them, valid as long
    // as game_ lives, so tests can configure them afterwards.
    game_ = std::make_unique<Game>(&hge_, std::move(services));
  }
  // The Game holds pointers to hge_ and log_, so it is destroyed here while both are still alive.
  void TearDown() override { game_.reset(); }
  std::shared_ptr<TestScreen> AddScreen(const std::string& id,
                                        const std::string& kind = "") {
    auto screen = std::make_shared<TestScreen>(id, kind, &log_);
    // Registration goes into the static AGameWindow registry, not into this Game object.
    AGameWindow::AddScreen(screen);
    return screen;
  }
  // Screen "a" current and at rest, as after start-up.
  void StartOn(const std::string& id) {
    // SetScreenById alone runs no stage; pushing SceneWorkUpdate puts the screen in its resting
    // update state with no switch pending.
    AGameWindow::SetScreenById(id);
    AGameWindow::PushSceneWork(std::make_shared<SceneWorkUpdate>());
  }
  // Runs one frame and returns what it logged.
  Log Frame() {
    // Clearing first means the returned log holds only this frame's calls.
    log_.clear();
    game_->Update(0.02f);
    return log_;
  }
  std::string CurrentId() {
    auto screen = AGameWindow::GetCurrentScreen();
    return screen ? screen->GetId() : "<none>";
  }

  FakeHge hge_;
  Log log_;
  FakeServices* services_ = nullptr;
  std::unique_ptr<Game> game_;
};

TEST_F(GameWindowTest, SwitchRunsOneStageAFrameInOrder) {
  AddScreen("a");
  AddScreen("b");
  StartOn("a");
  log_.clear();
  AGameWindow::FadeToScreen("b", false, "");
  // FadeToScreen reports the change through OnChangeScreen at once, before any frame runs.
  EXPECT_EQ(log_, Log{"OnChangeScreenCallback(a,b)"});

  // One stage per frame. The first frame both starts the leave animation and runs its first step,
  // then come fade out, free, load, fade in and enter, and from then on only b's Update.
  const Log expected[] = {
      {"a:StartLeaveAnimation", "a:AnimationLeave"},
      {"a:UpdateFadeOut"},
      {"a:FreeResources"},
      {"b:LoadResources"},
      {"b:UpdateFadeIn"},
      {"b:AnimationEnter"},
      {"b:Update"},
      {"b:Update"},
  };
  for (const Log& frame : expected) EXPECT_EQ(Frame(), frame);
  EXPECT_EQ(CurrentId(), "b");
}

TEST_F(GameWindowTest, AStageThatIsNotFinishedRunsAgainNextFrame) {
  AddScreen("a")->fade_out_frames = 3;
  AddScreen("b");
  StartOn("a");
  AGameWindow::FadeToScreen("b", false, "");
  // The first frame is the leave frame; the three UpdateFadeOut frames follow it.
  Frame();
  EXPECT_EQ(Frame(), Log{"a:UpdateFadeOut"});
  EXPECT_EQ(Frame(), Log{"a:UpdateFadeOut"});
  EXPECT_EQ(Frame(), Log{"a:UpdateFadeOut"});
  EXPECT_EQ(Frame(), Log{"a:FreeResources"});
}

TEST_F(GameWindowTest, BackNavigationThroughThePreviousScreenStack) {
  AddScreen("menu");
  AddScreen("options");
  StartOn("menu");
  // Popping the empty stack returns "" and changes nothing.
  EXPECT_EQ(AGameWindow::PopPrevScreenId(), "");  // empty: no change
  EXPECT_EQ(AGameWindow::GetPrevScreenId(), "");

  // The true argument pushes the current id, "menu", on the previous-screen stack.
  AGameWindow::FadeToScreen("options", true, "");
  // Seven frames: leave, fade out, free, load, fade in, enter and one update.
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(CurrentId(), "options");
  EXPECT_EQ(AGameWindow::GetPrevScreenId(), "menu");

  // Popping returns "menu" and empties the stack; false keeps "options" from being pushed in turn.
  AGameWindow::FadeToScreen(AGameWindow::PopPrevScreenId(), false, "");
  for (int i = 0; i < 7; ++i) Frame();
  EXPECT_EQ(CurrentId(), "menu");
  EXPECT_EQ(AGameWindow::GetPrevScreenId(), "");
}

TEST_F(GameWindowTest, UnknownTargetLoadsTheNextEpisodeAndSyncs) {
  AddScreen("menu");
  AddScreen("selector1", "selector");
  AddScreen("location1", "location");
  StartOn("location1");
  // Fills the previous-screen stack so the test can check that loading the next episode clears it.
  AGameWindow::PushPrevScreenId("selector1");
  services_->on_next_episode = [this](const std::string&) {
    AddScreen("location2", "location");
  };

  AGameWindow::FadeToScreen("location2", false, "sync");
  // Three frames run leave, fade out and free. On the fourth the target is still unknown, so the
  // next episode is loaded.
  for (int i = 0; i < 3; ++i) Frame();
  // LoadNextEpisodeScreens runs first and the hook adds location2. "sync" then makes every
  // remaining screen call SyncWithUserData before location2 loads its resources. The menu screen,
  // whose kind is not an episode kind, survives and syncs.
  EXPECT_EQ(Frame(),
            (Log{"LoadNextEpisodeScreens(location2)", "menu:SyncWithUserData",
                 "location2:SyncWithUserData", "location2:LoadResources"}));
  // The episode screens that existed before the load are removed, and the previous-screen stack is
  // emptied.
  EXPECT_EQ(AGameWindow::FindScreenById("selector1"), nullptr);
  EXPECT_EQ(AGameWindow::FindScreenById("location1"), nullptr);
  EXPECT_EQ(AGameWindow::GetPrevScreenId(), "");
  EXPECT_EQ(CurrentId(), "location2");
}

// If the target is still not found after the next-episode load, the fourth frame throws
// crush_exception.
TEST_F(GameWindowTest, TargetMissingEvenInTheNextEpisodeIsFatal) {
  AddScreen("a");
  StartOn("a");
  AGameWindow::FadeToScreen("nowhere", false, "");
  for (int i = 0; i < 3; ++i) Frame();
  try {
    Frame();
    FAIL() << "no fatal error";
  } catch (const crush_exception& error) {
    // The match starts at "):" because the message carries a prefix before that point.
    EXPECT_NE(std::string(error.what())
                  .find("):can't find next location even in next episode: "
                        "screen id = nowhere.\n"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(GameWindowTest, ScreenRegistryKeepsOneEntryPerObject) {
  auto a = AddScreen("a");
  // Adding the same object again keeps a single entry.
  AGameWindow::AddScreen(a);
  // Another object with the same id is kept, and FindScreenById returns the one added first.
  auto twin = AddScreen("a");  // same id, another object: both stay
  EXPECT_EQ(AGameWindow::FindScreenById("a"), a);
  AGameWindow::SetScreenById("a");
  // Deleting the current screen also clears the current-screen pointer.
  AGameWindow::DeleteScreenById("a");
  EXPECT_EQ(CurrentId(), "<none>");
  EXPECT_EQ(AGameWindow::FindScreenById("a"), twin);
  // Each DeleteScreenById removes one entry, so the twin goes only on the second call.
  AGameWindow::DeleteScreenById("a");
  EXPECT_EQ(AGameWindow::FindScreenById("a"), nullptr);
}

TEST_F(GameWindowTest, ClosingTheWindow) {
  struct Case {
    const char* screen;
    bool handler_takes_over;
    bool closes;
    Log calls;
  } cases[] = {
      {"g_splash_screens", false, true, {}},
      {"menu", true, false, {"ExitHandler"}},
      {"menu", false, true, {"ExitHandler", "SaveUserData"}},
  };
  AddScreen("g_splash_screens");
  AddScreen("menu");
  for (const Case& c : cases) {
    AGameWindow::SetScreenById(c.screen);
    services_->exit_handler_result = c.handler_takes_over;
    log_.clear();
    EXPECT_EQ(game_->Exit(), c.closes) << c.screen;
    EXPECT_EQ(log_, c.calls) << c.screen;
  }
  // A script that took over the close ends the game with the quit flag.
  EXPECT_FALSE(game_->Update(0));
  AGameWindow::SetQuit(true);
  EXPECT_TRUE(game_->Update(0));
}

TEST_F(GameWindowTest, FocusPausesTheClockAndReportsTheMouse) {
  AddScreen("a");
  StartOn("a");
  // The game clock advances by each frame's delta time.
  game_->Update(0.5f);
  EXPECT_FLOAT_EQ(Game::GetGameClock(), 0.5f);

  log_.clear();
  // Losing focus dispatches the event and stops the clock, so the next 0.5 s update adds nothing.
  game_->FocusLost();
  EXPECT_EQ(log_, Log{"event HGE_FOCUS_LOST"});
  game_->Update(0.5f);
  EXPECT_FLOAT_EQ(Game::GetGameClock(), 0.5f);

  // Without a window the mouse is outside: focus gain reports it as
  // entering, and the next frame as leaving.
  log_.clear();
  game_->FocusGain();
  EXPECT_EQ(log_, (Log{"event HGE_FOCUS_GAIN", "event HGE_MOUSE_ENTER"}));
  EXPECT_EQ(Frame(), (Log{"a:Update", "event HGE_MOUSE_LEAVE"}));
  // After focus returns the clock runs again: 0.5 + 0.02 = 0.52.
  EXPECT_FLOAT_EQ(Game::GetGameClock(), 0.52f);

  // A script pause stops the clock even with focus; it is turned off at once because the flag is
  // static and would leak into later tests.
  Game::SetClockPausedByScript(true);
  game_->Update(1.0f);
  Game::SetClockPausedByScript(false);
  EXPECT_FLOAT_EQ(Game::GetGameClock(), 0.52f);

  log_.clear();
  // Restoring graphics calls ChangeVideoMode once; the test does not check its argument.
  game_->GfxRestore();
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("ChangeVideoMode(", 0), 0u);
}

}  // namespace
