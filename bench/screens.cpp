// Screen flow costs: from start to the main menu with an empty splash
// configuration, and the work of one screen switch apart from its fades
// (fade time 0, so each fade stage lasts one frame). The menu's pictures
// and buttons come from the demo's static resources, loaded as they are
// first needed. Run from the repository root, headless:
//   SDL_VIDEODRIVER=offscreen bench_screens
#include <chrono>
#include <cstdio>

#include "app/agame_window.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "app/scene_works.h"
#include "managers/resourse_manager.h"
#include "platform/hge.h"
#include "screens/splash_screen.h"
#include "script/lua_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since)
      .count();
}

// The six stages of a switch, one frame each with fade time 0.
const int kSwitchFrames = 6;
void RunSwitch() {
  for (int i = 0; i < kSwitchFrames; ++i) AGameWindow::UpdateSceneWorks(0.016f);
}

}  // namespace

int main() {
  HGE* hge = hgeCreate(HGE_VERSION);
  g_hge = hge;
  if (!hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  GameConfig::fade_time = 0.0f;
  auto start = Clock::now();
  lua_init();
  // Without a loading item the splash creates no resources.
  auto* resources = new ResourseManager("assets/data/res/static.res", "");
  AGameWindow::PushSceneWork(std::make_shared<SceneWorkUpdate>());
  auto splash = SplashScreen::Start(hge, "", "", "g_main_screen");
  AGameWindow::UpdateSceneWorks(0.016f);  // the splash requests the switch
  RunSwitch();
  std::printf("start to main menu (empty splash): %.2f ms, on %s\n",
              Milliseconds(start),
              AGameWindow::GetCurrentScreen()->GetId().c_str());

  const int kSwitches = 200;
  auto switches = Clock::now();
  for (int i = 0; i < kSwitches; ++i) {
    AGameWindow::FadeToScreen(i % 2 ? "g_main_screen" : "", false, "");
    RunSwitch();
  }
  std::printf("one screen switch without fades: %.3f ms (mean of %d)\n",
              Milliseconds(switches) / kSwitches, kSwitches);

  AGameWindow::SetScreenById("");
  AGameWindow::DeleteScreenById("g_main_screen");
  AGameWindow::DeleteScreenById("");
  delete resources;
  script::shutdown();
  hge->System_Shutdown();
  g_hge = nullptr;
  hge->Release();
  return 0;
}
