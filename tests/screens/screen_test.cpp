// The standard screen and the screen loader: script tables, kinds, the
// stages of a switch, events, timers, and the script functions around them.
#include <cstdio>
#include <fstream>

#include "app/game_config.h"
#include "app/globals.h"
#include "app/igame_services.h"
#include "app/screen_fade.h"
#include "platform/hge.h"
#include "screens/ascreen.h"
#include "screens/screen_loader.h"
#include "support/screens_fixture.h"

namespace {

// Records each service call as a line of text in call order; on_next_episode lets a test load
// screens at the moment the window asks for the next episode.
class RecordingServices : public IGameServices {
 public:
  std::vector<std::string> log;
  std::function<void(const std::string&)> on_next_episode;
  void OnChangeScreen(const std::string& a, const std::string& b) override {
    log.push_back("change " + a + ">" + b);
  }
  void LoadNextEpisodeScreens(const std::string& id) override {
    log.push_back("next " + id);
    if (on_next_episode) on_next_episode(id);
  }
  void SaveUserData() override { log.push_back("save"); }
  void ChangeVideoMode(bool) override {}
  bool AskExitHandler() override { return false; }
  void DispatchEvent(const std::string& name) override {
    log.push_back("event " + name);
  }
};

// Counts SyncWithUserData calls so the fade test can see when the "sync" parameter reaches the
// screens.
class SyncScreen : public IdScreen {
 public:
  using IdScreen::IdScreen;
  void SyncWithUserData() override { ++syncs; }
  int syncs = 0;
};

class CountdownTimer : public IScreenTimer {
 public:
  explicit CountdownTimer(int frames) : frames_(frames) {}
  // Pre-decrementing makes a timer built with n finish on its nth Update; one built with 1
  // finishes on the first.
  bool Update(float) override { return --frames_ <= 0; }

 private:
  int frames_;
};

class ScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The services go in before any screen is loaded, so every service call in a test is recorded.
    AGameWindow::SetServices(&services_);
    // A one-second fade keeps the overlay colors in FadeOutAndInDriveTheOverlay round: a quarter
    // second is a quarter of the fade.
    GameConfig::fade_time = 1.0f;
    // The fade is shared through the window, so each test starts from a default one.
    AGameWindow::Fade() = ScreenFade();
    // Naming the file after the test keeps tests from reading each other's scripts.
    path_ = std::string(BINARY_DIR) + "/screen_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".lua";
    // The log of the handlers below.
    Run("calls = ''");
    // The tables cover the load cases: three empty screen tables, one with a handler named by a
    // string, one given as an inline function and one that turns off darkening, a handler naming
    // an undefined function, and a number instead of a table.
    WriteScript(
        "plain = {} "
        "other = {} "
        "next = {} "
        "handlers = { on_fade_in = 'in_a', on_fade_out = function() "
        "  calls = calls .. 'out;' end, need_dark_on_focus_lost = false } "
        "function in_a() calls = calls .. 'in;' end "
        "missing_handler = { on_fade_in = 'nowhere' } "
        "not_a_table = 5 ");
  }
  void TearDown() override {
    // Empties the previous-screen stack, whose entries outlive a test.
    while (!AGameWindow::PopPrevScreenId().empty()) {
    }
    // Drains the pending scene works, at most 100 steps of one second each, and swallows
    // crush_exception so a test that leaves a failing work does not fail TearDown.
    try {
      for (int i = 0; i < 100 && AGameWindow::HasSceneWork(); ++i)
        AGameWindow::UpdateSceneWorks(1.0f);
    } catch (const crush_exception&) {
    }
    AGameWindow::SetServices(nullptr);
    std::remove(path_.c_str());
    ScreensTest::TearDown();
  }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before Load reads it.
  void WriteScript(const std::string& code) { std::ofstream(path_) << code; }
  std::shared_ptr<AScreen> Load(const std::string& table,
                                const std::string& kind = "common_screen") {
    Track(table);
    return ScreenLoader::Load(&hge, path_, table, kind);
  }
  std::string LoadFatal(const std::string& table, const std::string& kind) {
    return MessageOf(FatalText([&] { Load(table, kind); }));
  }

  RecordingServices services_;
  std::string path_;
};

}  // namespace

TEST_F(ScreenTest, KindsAndTheirScreenData) {
  struct Case {
    const char* table;
    const char* kind;
  };
  for (const Case& c :
       {Case{"plain", "common_screen"}, Case{"other", "selector"},
        Case{"handlers", "main_screen"}}) {
    Load(c.table, c.kind);
    // get_screen_data_by_id returns the file, the table and the kind that the screen was loaded
    // with.
    Exec(std::string("f, t, k = hge.get_screen_data_by_id('") + c.table + "')");
    EXPECT_EQ(GlobalText("f"), path_);
    EXPECT_EQ(GlobalText("t"), c.table);
    EXPECT_EQ(GlobalText("k"), c.kind);
  }
  // Accepted kinds that build nothing, and unknown ids: no values.
  Exec("hge.load_screen('" + path_ + "', 'plain2', 'user_screen') " +
       "n = select('#', hge.get_screen_data_by_id('plain2')) " +
       "m = select('#', hge.get_screen_data_by_id('nobody')) " +
       "loaded = hge.is_loaded_screen('plain2')");
  EXPECT_EQ(GlobalText("n"), "0");
  EXPECT_EQ(GlobalText("m"), "0");
  EXPECT_EQ(GlobalText("loaded"), "<none>");  // false is no text

  // Location and mini-game report their kind; a location saves on leave.
  auto location = Load("other", "location");
  EXPECT_EQ(location->GetKind(), "location");
  EXPECT_EQ(Load("plain", "minigame")->GetKind(), "minigame");
  // SaveUserData is defined only after the location is loaded, so the location looks it up when it
  // is freed.
  Run("function SaveUserData() calls = calls .. 'save;' end");
  location->FreeResources(0.01f);
  EXPECT_EQ(GlobalText("calls"), "save;");
}

TEST_F(ScreenTest, LoadFailures) {
  std::string menu = LoadFatal("plain", "menu");
  // The text must begin with the prefix, which rfind at position 0 checks, and must contain the
  // type error.
  EXPECT_EQ(menu.rfind("can't load screen couse: ", 0), 0u) << menu;
  EXPECT_NE(menu.find("):type is incorrect: 'menu'."), std::string::npos)
      << menu;
  EXPECT_NE(LoadFatal("not_a_table", "selector")
                .find("not_a_table - is not a valid screen table"),
            std::string::npos);
  EXPECT_NE(LoadFatal("nothing_here", "selector")
                .find("nothing_here - is not a valid screen table"),
            std::string::npos);
  // Rewriting the file replaces every table, so only the unclosed "broken" exists and the parser
  // error names the file and its first line.
  WriteScript("broken = {");
  std::string syntax = LoadFatal("broken", "selector");
  EXPECT_NE(syntax.find(path_ + ":1:"), std::string::npos) << syntax;
  // Calling load_screen with too few arguments is fatal with the nil text.
  EXPECT_EQ(ExecFatal("hge.load_screen('x', 'y')"), "Nil value occure");
}

TEST_F(ScreenTest, HandlersRunAtLoadAndFreeOnce) {
  auto screen = Load("handlers");
  // Darkening on lost focus is true unless the table sets need_dark_on_focus_lost to false, as the
  // "plain" screen shows.
  EXPECT_FALSE(screen->NeedDarkOnFocusLost());
  EXPECT_TRUE(Load("plain")->NeedDarkOnFocusLost());
  EXPECT_TRUE(screen->LoadResources(0.01f));
  EXPECT_TRUE(screen->FreeResources(0.01f));
  // A second free still returns true but does not run on_fade_out again, so calls holds each
  // handler once.
  EXPECT_TRUE(screen->FreeResources(0.01f));
  EXPECT_EQ(GlobalText("calls"), "in;out;");
  EXPECT_TRUE(screen->IsFreed());
  // A handler naming a missing function fails when called, not at load.
  auto missing = Load("missing_handler");
  // Loading accepted the handler naming "nowhere"; only calling it fails, and the fatal text names
  // it.
  std::string text = MessageOf(FatalText([&] { missing->LoadResources(0); }));
  EXPECT_NE(text.find("nowhere"), std::string::npos) << text;
}

TEST_F(ScreenTest, FadeOutAndInDriveTheOverlay) {
  auto screen = Load("plain");
  // With no controls the leave stage ends at once and turns the overlay on.
  EXPECT_TRUE(screen->AnimationLeave(0.1f));
  EXPECT_TRUE(AGameWindow::Fade().IsOverlayOn());
  // Half of the one-second fade gives alpha 0x80; reaching exactly 1.0 s gives 0xFF but still
  // returns false, and only the step past it returns true.
  EXPECT_FALSE(screen->UpdateFadeOut(0.5f));
  EXPECT_EQ(AGameWindow::Fade().OverlayColor(), 0x80000000u);
  EXPECT_FALSE(screen->UpdateFadeOut(0.5f));  // exactly F: not yet over
  EXPECT_EQ(AGameWindow::Fade().OverlayColor(), 0xFF000000u);
  EXPECT_TRUE(screen->UpdateFadeOut(0.25f));

  EXPECT_TRUE(screen->LoadResources(0.0f));
  // Fading in counts down: after 0.25 s the alpha is 0xBF, at 1.0 s the overlay is still on, and
  // the step past the end turns it off.
  EXPECT_FALSE(screen->UpdateFadeIn(0.25f));
  EXPECT_EQ(AGameWindow::Fade().OverlayColor(), 0xBF000000u);
  EXPECT_FALSE(screen->UpdateFadeIn(0.75f));
  EXPECT_TRUE(AGameWindow::Fade().IsOverlayOn());
  EXPECT_TRUE(screen->UpdateFadeIn(0.25f));
  EXPECT_FALSE(AGameWindow::Fade().IsOverlayOn());
}

TEST_F(ScreenTest, FadeArgumentsPushAndPassTheParameter) {
  struct Case {
    const char* call;
    const char* prev;
    int syncs;
  };
  // The parameter only shows when the target comes from the next episode:
  // "sync" lets every screen read the player's data again.
  for (const Case& c :
       {Case{"hge.fade('next')", "", 0}, Case{"hge.fade('next', true)", "a", 0},
        Case{"hge.fade('next', true, 'sync')", "a", 1},
        Case{"hge.fade('next', true, 'sync', 1)", "a", 0}}) {
    SCOPED_TRACE(c.call);
    auto a = std::make_shared<SyncScreen>("a");
    AGameWindow::AddScreen(a);
    Track("a");
    AGameWindow::SetScreenById("a");
    // "next" is not in the window until the fade asks the services for the next episode; the
    // callback loads and adds it then.
    services_.on_next_episode = [&](const std::string&) {
      AGameWindow::AddScreen(Load("next"));
    };
    Exec(c.call);
    // Drives the switch in steps of 0.6 s, at most 100 of them.
    for (int i = 0; i < 100 && AGameWindow::HasSceneWork(); ++i)
      AGameWindow::UpdateSceneWorks(0.6f);
    // The previous case's cleanup set p to nil, so this checks that the fade itself sets no p.
    EXPECT_EQ(GlobalText("p"), "<none>");
    // With the push flag the id of "a" is pushed; popping returns it and leaves the stack empty,
    // so get_prev_screen_id gives "".
    Exec("p = hge.pop_prev_screen_id() q = hge.get_prev_screen_id()");
    EXPECT_EQ(GlobalText("p"), c.prev);
    EXPECT_EQ(GlobalText("q"), "");
    EXPECT_EQ(a->syncs, c.syncs);
    // Both screens are deleted so the next case can add them again.
    Exec(
        "p = nil hge.delete_screen_by_id('a') hge.delete_screen_by_id('next')");
  }
}

TEST_F(ScreenTest, MouseMoveFiresOncePerMove) {
  hge.Input_SetMousePos(10, 10);
  auto screen = Load("plain");
  screen->Update(0.01f);
  // The first update at the starting position counts as no move.
  EXPECT_TRUE(services_.log.empty());
  hge.Input_SetMousePos(11, 10);
  screen->Update(0.01f);
  screen->Update(0.01f);
  // One move fires one event, even though two updates follow it.
  EXPECT_EQ(services_.log, std::vector<std::string>{"event MOUSE_MOVE_EVENT"});
  // Screen time sums the three steps of 0.01 s.
  EXPECT_FLOAT_EQ(screen->GetTime(), 0.03f);
}

TEST_F(ScreenTest, AllDialogsClosedOnlyOnTheCurrentScreen) {
  auto screen = Load("plain");
  screen->OnDialogOpened();
  screen->OnDialogOpened();
  screen->OnDialogClosed();
  screen->OnDialogClosed();
  screen->OnDialogClosed();  // below zero: nothing
  // The screen is not current yet, so closing every dialog dispatches nothing.
  EXPECT_TRUE(services_.log.empty());
  AGameWindow::SetScreenById("plain");
  screen->OnDialogOpened();
  screen->OnDialogOpened();
  screen->OnDialogClosed();
  screen->OnDialogClosed();
  screen->OnDialogClosed();
  // On the current screen, closing the last open dialog dispatches the event once, and the extra
  // close adds nothing.
  EXPECT_EQ(services_.log,
            std::vector<std::string>{"event ALL_DIALOGS_CLOSED_ON_SCREEN"});
}

TEST_F(ScreenTest, FinishedTimersLeaveTheOthersInOrder) {
  auto screen = Load("plain");
  auto one = std::make_shared<CountdownTimer>(1);
  auto three = std::make_shared<CountdownTimer>(3);
  screen->AddTimer(three);
  screen->AddTimer(one);
  screen->Update(0.01f);
  // The one-frame timer finished on the first update and the screen released it, leaving only the
  // test's reference; the three-frame timer is still held.
  EXPECT_EQ(one.use_count(), 1);
  EXPECT_EQ(three.use_count(), 2);
  screen->Update(0.01f);
  screen->Update(0.01f);
  EXPECT_EQ(three.use_count(), 1);
}

TEST_F(ScreenTest, ControlIdsAndClicks) {
  auto screen = Load("plain");
  screen->RegisterControlId("ok", 3);
  EXPECT_EQ(screen->GetControlId("ok"), 3);
  // An unknown name gives -1.
  EXPECT_EQ(screen->GetControlId("cancel"), -1);
  EXPECT_EQ(MessageOf(FatalText([&] { screen->RegisterControlId("ok", 4); })),
            "second id: ok in screen: plain");
  AGameWindow::SetScreenById("plain");
  // The "plain" screen has no control with id 7, so the click call is fatal with the cast message,
  // while ids 0 and 2000 pass without a fault.
  EXPECT_EQ(ExecFatal("hge.screen_call_on_user_click(7)"),
            "ERROR: cast class exception. control id '7");
  Exec("hge.screen_call_on_user_click(0) hge.screen_call_on_user_click(2000)");
  EXPECT_EQ(ExecFatal("hge.dialog_get_state('d')"),
            "can't find control with id:'d'.");
  // On a screen without dialogs the queue text is only its header, the top dialog is "" and none
  // is open.
  Exec(
      "s = hge.dialog_queue_state() t = hge.get_top_dialog_on_screen() "
      "any = tostring(hge.is_any_dialog_on_screen())");
  EXPECT_EQ(GlobalText("s"), "Dialog Queue State:");
  EXPECT_EQ(GlobalText("t"), "");
  EXPECT_EQ(GlobalText("any"), "false");
}

TEST_F(ScreenTest, DeletingEpisodeScreensKeepsTheOthers) {
  Load("plain", "common_screen");
  Load("other", "selector");
  Load("handlers", "location");
  AGameWindow::PushPrevScreenId("plain");
  AGameWindow::PushPrevScreenId("handlers");
  // Deleting the episode screens removes the selector and location screens but keeps the common
  // screen, and drops the removed ids from the previous-screen stack, so only "plain" is left on
  // it.
  Exec(
      "hge.delete_current_episode_screens() "
      "a = tostring(hge.is_loaded_screen('plain') == true) "
      "b = tostring(hge.is_loaded_screen('other') == true) "
      "c = tostring(hge.is_loaded_screen('handlers') == true)");
  EXPECT_EQ(GlobalText("a"), "true");
  EXPECT_EQ(GlobalText("b"), "false");
  EXPECT_EQ(GlobalText("c"), "false");
  EXPECT_EQ(AGameWindow::PopPrevScreenId(), "plain");
  EXPECT_EQ(AGameWindow::PopPrevScreenId(), "");
}
