// A screen's controls: the enter and leave stages, click routing to the
// screen, drawing order, transforms cut when the screen is freed, and the
// script functions and developer mode that reach the current screen's
// controls.
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "app/debug.h"
#include "app/screen_fade.h"
#include "controls/acontrol.h"
#include "screens/ascreen.h"
#include "support/screens_fixture.h"

namespace {

// Collects draw records in order, from StageControl::Render and from the fixture's quad hook;
// SetUp points it at draws_ and TearDown sets it back to null, so any render outside a test
// records nothing.
std::vector<std::string>* g_draws = nullptr;

// A control whose enter and leave animations end when the test says so,
// and that reports a left press as a click.
class StageControl : public AControl {
 public:
  // Every stage control covers the rectangle from (0, 0) to (100, 100), so the press at (50, 50)
  // in Press lands on it; it starts enabled and not static, which the focus and developer-mode
  // checks below depend on.
  StageControl(const std::string& name, int gui_id) : AControl("stage") {
    SetName(name);
    id = gui_id;
    rect.Set(0, 0, 100, 100);
    bEnabled = true;
    bStatic = false;
  }
  void Enter() override { ++enters; }
  void Leave() override { ++leaves; }
  bool IsDone() override { return done; }
  // Adding a bool adds 0 or 1, so presses counts only downs; a release returns false and so
  // produces no click.
  bool MouseLButton(bool down) override {
    presses += down;
    return down;
  }
  void Render() override {
    if (g_draws) g_draws->push_back(GetName());
  }

  // Starting at true makes a control finish its enter and leave stages at once unless a test
  // clears it.
  bool done = true;
  int enters = 0;
  int leaves = 0;
  int presses = 0;
};

// A GUI object that is no control.
class PlainObject : public hgeGUIObject {
 public:
  // Covers the same rectangle as the stage controls, so a press hits it, yet it is no AControl;
  // the click test uses it to reach the screen's failed cast.
  explicit PlainObject(int gui_id) {
    id = gui_id;
    rect.Set(0, 0, 100, 100);
    bEnabled = true;
  }
  void Render() override {}
  bool MouseLButton(bool down) override { return down; }
};

class GuiScreen : public AScreen {
 public:
  explicit GuiScreen(HGE* hge) : AScreen(hge, "gui_screen") {}
  // Records each id the GUI routes to the screen; returning false is what makes the screen log an
  // unhandled-click warning.
  bool OnControlClick(int id) override {
    clicks.push_back(id);
    return handles;
  }
  std::vector<int> clicks;
  bool handles = false;
};

// Counts its updates; finishes after `frames` of them, never when 0.
class CountingTransform : public ITransform {
 public:
  explicit CountingTransform(int frames) : frames_(frames) {}
  void Reset() override {}
  void Update(float) override { ++updates; }
  void OnFinish() override {}
  // With frames_ at 0 the first condition stays false, so the transform never finishes, which is
  // the endless case the freeing test needs cut.
  bool IsFinished() const override { return frames_ > 0 && updates >= frames_; }
  int updates = 0;

 private:
  int frames_;
};

class ScreenGuiTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    g_draws = &draws_;
    // Untextured quads are the developer-mode shading.
    hge.on_quad = [](const hgeQuad& quad) {
      if (g_draws && quad.tex == 0) g_draws->push_back("quad");
    };
    // Each test gets a fresh screen that the window does not know yet; only MakeCurrent adds it.
    screen_ = std::make_shared<GuiScreen>(&hge);
  }
  void TearDown() override {
    // Developer mode outlives a test and rewrites control flags, so it is switched off before the
    // next test starts.
    SetDeveloperMode(false);
    g_draws = nullptr;
    ScreensTest::TearDown();
  }
  // Registering the name as well as adding the control is what lets lookup_control and the script
  // focus calls find it by name.
  std::shared_ptr<StageControl> Add(const std::string& name, int gui_id) {
    auto control = std::make_shared<StageControl>(name, gui_id);
    screen_->GetGui()->AddCtrl(control);
    screen_->RegisterControlId(name, gui_id);
    return control;
  }
  // The point (50, 50) lies inside the rectangles every test object sets.
  void Press() {
    hge.NextFrame();
    hge.MoveTo(50, 50);
    hge.Press(HGEK_LBUTTON);
  }
  // The screen must be added before SetScreenById can select it, and the lookup is installed last
  // so script calls resolve names against this current screen.
  void MakeCurrent() {
    AGameWindow::AddScreen(screen_);
    Track(screen_->GetId());
    AGameWindow::SetScreenById(screen_->GetId());
    AScreen::InstallControlLookup();
  }

  std::vector<std::string> draws_;
  std::shared_ptr<GuiScreen> screen_;
};

TEST_F(ScreenGuiTest, EnterStageIgnoresInputUntilRegisteredControlsAreDone) {
  auto a = Add("a", 1);
  a->done = false;
  // Loading starts the enter stage, which calls Enter once on the registered control.
  screen_->LoadResources(0.0f);
  EXPECT_EQ(1, a->enters);
  Press();
  // While the control is not done, AnimationEnter returns false and the press reaches no control,
  // but the list is not marked suspended: input is ignored, not blocked.
  EXPECT_FALSE(screen_->AnimationEnter(0.1f));
  EXPECT_EQ(0, a->presses);
  EXPECT_FALSE(screen_->GetGui()->IsInputSuspended());

  // A list blocked by a script stays blocked after the stage.
  screen_->GetGui()->SetInputSuspended(true);
  a->done = true;
  // Once every registered control is done, the stage ends and leaves a suspension set during it
  // untouched.
  EXPECT_TRUE(screen_->AnimationEnter(0.1f));
  EXPECT_TRUE(screen_->GetGui()->IsInputSuspended());
}

TEST_F(ScreenGuiTest, LeaveStageEndsWhenTheListReportsItsEnd) {
  auto a = Add("a", 1);
  AGameWindow::Fade().SetOverlayOn(false);
  // Starting the leave stage calls Leave on each control, but the overlay is turned on only when
  // AnimationLeave first returns true.
  screen_->StartLeaveAnimation();
  EXPECT_EQ(1, a->leaves);
  a->done = false;
  EXPECT_FALSE(screen_->AnimationLeave(0.1f));
  EXPECT_FALSE(AGameWindow::Fade().IsOverlayOn());
  a->done = true;
  EXPECT_TRUE(screen_->AnimationLeave(0.1f));
  EXPECT_TRUE(AGameWindow::Fade().IsOverlayOn());
  // The fade belongs to the window and outlives the test, so its overlay is switched off again.
  AGameWindow::Fade().SetOverlayOn(false);
}

TEST_F(ScreenGuiTest, ClicksGoToTheScreenAndUnhandledOnesAreLogged) {
  struct Case {
    int gui_id;
    bool handles;
    std::vector<int> clicks;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {5, true, {5}, {}},
      {5,
       false,
       {5},
       {"WARNING: not handled click on control with id: c, 5. on screen id: "
        "gui_screen"}},
      {2000, false, {}, {}},  // automatic ids are the controls' own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gui_id);
    // A new screen per case starts with no clicks and no registered ids, so the name "c" can be
    // registered again.
    screen_ = std::make_shared<GuiScreen>(&hge);
    screen_->handles = c.handles;
    auto control = Add("c", c.gui_id);
    hge.log.clear();
    Press();
    screen_->Update(0.1f);
    // The control counts its press in every case, even when the screen never sees the click.
    EXPECT_EQ(1, control->presses);
    EXPECT_EQ(c.clicks, screen_->clicks);
    EXPECT_EQ(c.log, hge.log);
    // Releasing the button makes the next case's press a new one.
    hge.Release(HGEK_LBUTTON);
  }

  screen_ = std::make_shared<GuiScreen>(&hge);
  // The object is added but not registered; the click on it makes Update fatal with the cast
  // message.
  screen_->GetGui()->AddCtrl(std::make_shared<PlainObject>(6));
  Press();
  EXPECT_EQ("ERROR: cast class exception. control id '6",
            MessageOf(FatalText([&] { screen_->Update(0.1f); })));
}

TEST_F(ScreenGuiTest, ControlsDrawBeforeTheFadeOverlay) {
  Add("a", 1);
  Add("b", 2)->bVisible = false;
  AGameWindow::Fade().SetOverlayOn(true);
  screen_->Render();
  AGameWindow::Fade().SetOverlayOn(false);
  // The invisible control draws nothing, and the overlay's untextured quad comes after the visible
  // control.
  EXPECT_EQ((std::vector<std::string>{"a", "quad"}), draws_);
}

TEST_F(ScreenGuiTest, FreeingFinishesTransformsAndCutsEndlessOnes) {
  auto a = Add("a", 1);
  auto ending = std::make_shared<CountingTransform>(3);
  auto endless = std::make_shared<CountingTransform>(0);
  a->AddTransform(ending);
  a->AddTransform(endless);
  // Freeing drives the finite transform to exactly its 3 updates, keeps updating the endless one
  // past that, and then removes both from the control.
  EXPECT_TRUE(screen_->FreeResources(0.0f));
  EXPECT_EQ(3, ending->updates);
  EXPECT_GT(endless->updates, 3);
  EXPECT_TRUE(a->GetTransforms().empty());
}

TEST_F(ScreenGuiTest, ScriptsAndDeveloperModeReachTheCurrentScreensControls) {
  auto a = Add("a", 1);
  auto b = Add("b", 2);
  b->bEnabled = false;
  b->bStatic = true;
  MakeCurrent();

  // After MakeCurrent a registered name yields the same control object, and an unknown name yields
  // null.
  EXPECT_EQ(a, lookup_control("a"));
  EXPECT_EQ(nullptr, lookup_control("nobody"));

  Exec("hge.control_set_focus('a')");
  EXPECT_EQ(1, screen_->GetGui()->GetFocus());
  Exec("hge.control_set_focus('b')");  // disabled and static
  // The disabled, static control cannot take focus, and the call leaves focus at 0.
  EXPECT_EQ(0, screen_->GetGui()->GetFocus());
  Exec("hge.control_set_focus('a') hge.control_set_focus('nobody')");
  // Naming an unknown control after a valid one clears focus to 0 instead of keeping it on "a".
  EXPECT_EQ(0, screen_->GetGui()->GetFocus());

  Exec("hge.block_gui(true)");
  EXPECT_TRUE(screen_->GetGui()->IsInputSuspended());
  Exec("hge.block_gui(false)");
  EXPECT_FALSE(screen_->GetGui()->IsInputSuspended());

  SetDeveloperMode(true);
  // Developer mode makes the disabled, static control enabled and not static, and turning it off
  // restores both flags.
  EXPECT_TRUE(b->bEnabled);
  EXPECT_FALSE(b->bStatic);
  SetDeveloperMode(false);
  EXPECT_FALSE(b->bEnabled);
  EXPECT_TRUE(b->bStatic);
}

}  // namespace
