// The splash sequence: picture timing, the loading item's steps and
// progress bar, the developer console's controls, the switch to the first
// screen, and bad splash tables.
#include <fstream>

#include "controls/label.h"
#include "engine/hge_gui.h"
#include "managers/resourse_manager.h"
#include "screens/splash_item_loading.h"
#include "screens/splash_item_picture.h"
#include "screens/splash_screen.h"
#include "support/screens_fixture.h"

namespace {

class SplashTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The fake knows these images with their pixel sizes; the bar's 320 by 32 matches the
    // rectangle in kLoading.
    hge.AddImage("pic.png", 1024, 768);
    hge.AddImage("load.png", 256, 128);
    hge.AddImage("bar.png", 320, 32);
    path_ = std::string(BINARY_DIR) + "/splash_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".lua";
    Track("g_splash_screens");
    Track("g_main_screen");
  }
  void TearDown() override {
    // The loading item or the test may create the resource manager; deleting a null pointer does
    // nothing.
    delete g_resource_manager;
    std::remove(path_.c_str());
    ScreensTest::TearDown();
  }
  std::shared_ptr<SplashScreen> Start(const std::string& table_code) {
    // The file assigns the given Lua text to g_splash_screens; Start reads that table and names
    // g_main_screen as the screen to switch to.
    std::ofstream(path_) << "g_splash_screens = " << table_code;
    return SplashScreen::Start(&hge, path_, "g_splash_screens",
                               "g_main_screen");
  }
  std::string StartFatal(const std::string& table_code) {
    return MessageOf(FatalText([&] { Start(table_code); }));
  }
  // Frames until the splash requests the switch (the window then starts
  // the leave animation instead of updating the splash).
  int FramesUntilSwitch(SplashScreen& splash, float dt) {
    // Frames count from 1; -1 means no switch within 1000 frames.
    for (int frame = 1; frame <= 1000; ++frame) {
      splash.Update(dt);
      if (AGameWindow::HasSceneWork()) return frame;
    }
    return -1;
  }

  std::string path_;
};

// One loading item whose bar rectangle starts at x 100, y 600 and is 320 wide and 32 tall.
const char kLoading[] =
    "{ { kind = 'loading', image_path = 'load.png', progress_image = "
    "'bar.png', progress_image_rect = { 100, 600, 320, 32 } "
    "} }";

}  // namespace

TEST_F(SplashTest, PictureFadesInWaitsAndFadesOut) {
  SplashItemPicture picture(&hge, "pic.png", 2.0f, 1.0f, 1.0f);
  // The picture starts fully transparent with white color bits.
  EXPECT_EQ(picture.GetColor(), 0x00FFFFFFu);
  std::vector<uint32_t> colors;
  int frames = 0;
  while (!picture.Update(0.25f)) colors.push_back(picture.GetColor()), ++frames;
  EXPECT_EQ(frames, 16);  // 4 s, and the item ends on the next frame
  EXPECT_EQ(colors[0], 0x40FFFFFFu);
  EXPECT_EQ(colors[3], 0xFFFFFFFFu);  // full opacity after 1 s
  EXPECT_EQ(colors[11], 0xFFFFFFFFu);
  EXPECT_EQ(colors[12], 0xBFFFFFFFu);
  EXPECT_EQ(colors[15], 0x00FFFFFFu);
  // A texture the fake cannot load is fatal when the picture is built.
  EXPECT_EQ(MessageOf(FatalText(
                [&] { SplashItemPicture(&hge, "none.png", 1, 1, 1); })),
            "can't load texture: none.png");
}

TEST_F(SplashTest, LoadingTakesSeventeenFramesAndGrowsInSixteenths) {
  auto splash = Start(kLoading);
  EXPECT_EQ(AGameWindow::GetCurrentScreen(), splash);
  auto* loading = dynamic_cast<SplashItemLoading*>(splash->GetFrontItem());
  ASSERT_NE(loading, nullptr);

  // The first update creates the resource manager and loads no group; each later update loads one.
  splash->Update(0.01f);
  EXPECT_NE(g_resource_manager, nullptr);
  EXPECT_EQ(loading->GetLoadedGroups(), 0);
  for (int k = 1; k <= 4; ++k) splash->Update(0.01f);
  EXPECT_EQ(loading->GetLoadedGroups(), 4);
  hge.quads.clear();
  splash->Render();
  // The picture, then the bar: a quarter of the texture over a quarter of
  // the rectangle.
  ASSERT_GE(hge.quads.size(), 2u);
  const hgeQuad& bar = hge.quads[1];
  EXPECT_FLOAT_EQ(bar.v[0].x, 100.0f);
  EXPECT_FLOAT_EQ(bar.v[1].x, 180.0f);
  EXPECT_FLOAT_EQ(bar.v[2].y, 632.0f);
  EXPECT_FLOAT_EQ(bar.v[1].tx, 0.25f);

  // With all 16 groups the bar reaches 100 + 320 = 420, the rectangle's right edge.
  EXPECT_EQ(loading->ProgressRight(16), 420.0f);
  // 5 frames so far; the 17th finishes the item (which the splash then
  // drops) and the 18th switches.
  EXPECT_EQ(FramesUntilSwitch(*splash, 0.01f), 13);
  // The switch loads the main screen with kind "main_screen" and pushes the splash's id on the
  // previous-screen stack.
  ASSERT_NE(AGameWindow::FindScreenById("g_main_screen"), nullptr);
  EXPECT_EQ(AGameWindow::FindScreenById("g_main_screen")->GetKind(),
            "main_screen");
  EXPECT_EQ(AGameWindow::PopPrevScreenId(), "g_splash_screens");
}

TEST_F(SplashTest, EmptyConfigurationSwitchesOnTheFirstFrame) {
  // Without a loading item nothing creates the resources, yet the main
  // menu needs its background.
  hge.AddImage("assets/data/pictures/main_background.png", 1024, 768);
  new ResourseManager("assets/data/res/static.res", "");
  // An empty path and table give a splash with no items, which only logs a warning.
  auto splash = SplashScreen::Start(&hge, "", "", "g_main_screen");
  EXPECT_EQ(hge.log.back(), "WARNING: splash screen not set in config.ini");
  EXPECT_EQ(AGameWindow::GetCurrentScreen(), splash);
  EXPECT_EQ(FramesUntilSwitch(*splash, 0.01f), 1);
  // The id popped is "", so nothing usable is on the stack.
  EXPECT_EQ(AGameWindow::PopPrevScreenId(), "");
  // Removes the splash, which is registered under the empty table name.
  AGameWindow::DeleteScreenById("");
}

TEST_F(SplashTest, BadTables) {
  struct Case {
    const char* table;
    const char* message;
  };
  for (const Case& c : {
           // Each case breaks one rule: not a table, an unknown kind, a missing or non-string back
           // image, or a texture the fake cannot load for the image or loading item.
           Case{"5", "g_splash_screens - is not a valid screen table"},
           Case{"{ { kind = 'slides' } }", "incorrect kind of splash: slides"},
           Case{"{ { kind = 'image' } }",
                "invalid component in splash screen lua table. in 'back' "
                "field"},
           Case{"{ { kind = 'image', back = {} } }", "Nil value occure"},
           Case{"{ { kind = 'image', back = 'gone.png' } }",
                "can't load texture: gone.png"},
           Case{"{ { kind = 'loading', image_path = 'gone.png' } }",
                "cat't load texture for loading screen.gone.png"},
           Case{"{ { kind = 'loading', image_path = 'load.png', "
                "progress_image = 'gone.png' } }",
                "cat't load texture for loading screen.gone.png"},
       }) {
    EXPECT_EQ(StartFatal(c.table), c.message) << c.table;
  }
  // Elements that are no tables are skipped.
  EXPECT_EQ(Start("{ 1, 'x', { kind = 'video', video_path = 'intro.ogv' } }")
                ->GetItemCount(),
            1u);
}

TEST_F(SplashTest, ConsoleControlsJoinTheWindowsConsoleContainer) {
  hgeGUI container(&hge);
  AGameWindow::SetConsoleContainer(&container);
  // The console controls are read from a global set before the splash starts, and are built at its
  // first update.
  Exec(
      "g_console_controls = { { id = 'console_hint', kind = 'label', "
      "rect = { 0, 360, 300, 20 }, text = 'F12 closes' } }");
  auto splash = Start(kLoading);
  splash->Update(0.01f);
  // The container lives on the stack, so the window must lose its pointer before the test ends.
  AGameWindow::SetConsoleContainer(nullptr);
  ASSERT_EQ(container.GetCtrls().size(), 1u);
  auto* label = dynamic_cast<Controls::Label*>(container.GetCtrls()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetName(), "console_hint");
  EXPECT_EQ(label->GetText(), "F12 closes");
}

// One splash a test: each first step registers its splash screen.
TEST_F(SplashTest, BrokenConsoleControlsAreFatal) {
  hgeGUI container(&hge);
  Exec("g_console_controls = { { id = 'odd', kind = 'slides' } }");
  // An unknown control kind in the console table makes the first update fatal with the control's
  // name and kind in the text.
  AGameWindow::SetConsoleContainer(&container);
  EXPECT_EQ(MessageOf(FatalText([&] { Start(kLoading)->Update(0.01f); })),
            "can't load console controls, error:problem loading control "
            "\"odd\" kind \"slides\" course: unknown kind of control - "
            "'slides' on screen: console.");
  AGameWindow::SetConsoleContainer(nullptr);
}

TEST_F(SplashTest, ConsoleControlsWithoutAConsoleWindowAreLeftOut) {
  Exec("g_console_controls = { { id = 'odd', kind = 'slides' } }");
  Start(kLoading)->Update(0.01f);
  // Without a console container the controls are skipped with a log line instead of a fatal error.
  EXPECT_EQ(hge.log.back(), "console controls: no console window, left out");
}

TEST_F(SplashTest, ConsoleControlsOtherThanATableAreNone) {
  hgeGUI container(&hge);
  AGameWindow::SetConsoleContainer(&container);
  Exec("g_console_controls = 'none'");
  Start(kLoading)->Update(0.01f);
  AGameWindow::SetConsoleContainer(nullptr);
  // A string in place of the table adds no control and raises no error.
  EXPECT_TRUE(container.GetCtrls().empty());
}
