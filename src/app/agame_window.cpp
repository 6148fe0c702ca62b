/*
 * Keeps screens and screen switching in one process-wide state reached through State(), so the
 * static methods share the registry, current screen, back stack and work stack whichever
 * AGameWindow object exists. Run configures the engine from the initial and then the user
 * configuration files, installs the frame and render callbacks, and starts the loop. Each frame,
 * FrameFunc passes the time step to the cursor, the console and Update. FadeToScreen records the
 * leaving and entering screens and pushes six scene works. UpdateSceneWorks advances only the top
 * work per call and removes it once its Update returns true.
 */
#include "app/agame_window.h"

#include <unistd.h>

#include <algorithm>

#include "app/crush_exception.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "app/igame_services.h"
#include "app/iscene_work.h"
#include "app/scene_works.h"
#include "app/screen_fade.h"
#include "app/user_folder.h"
#include "app/version_check.h"
#include "platform/hge.h"
#include "screens/iscreen.h"

namespace {

using ScreenPtr = std::shared_ptr<IScreen>;

// The window's process-wide screen state.
struct ScreenState {
  // Holds no nulls and no duplicates, as AddScreen keeps it. FindScreenById returns the first
  // match, so a later screen with a repeated id is never found.
  std::vector<ScreenPtr> screens;  // registration order
  ScreenPtr current;
  // Set by FadeToScreen. It is cleared by SetScreenById, ClearLeavingScreen and
  // DeleteEpisodeScreens; entering is only replaced by the next FadeToScreen.
  ScreenPtr leaving;
  ScreenPtr entering;
  std::string target_id;
  std::string param;
  // Holding shared pointers keeps these screens alive even after DeleteScreenById removes them
  // from screens.
  std::vector<ScreenPtr> previous;                 // back = top
  std::vector<std::shared_ptr<ISceneWork>> works;  // back = top
  bool quit = false;
  bool item_over_cursor = false;
  ScreenFade fade;
  IGameServices* services = nullptr;
  hgeGUI* console_container = nullptr;
};

// A function-local static, built on first use, so static calls made before any window is
// constructed still reach it.
ScreenState& State() {
  static ScreenState state;
  return state;
}

bool IsEpisodeScreen(const ScreenPtr& screen) {
  return screen->IsEpisodeScreen();
}

}  // namespace

AGameWindow::AGameWindow(HGE* hge) : Object("GameWindow"), hge_(hge) {}

// Resets the shared screen state so that a later window starts clean. The services, the console
// container, target_id and param keep their values.
AGameWindow::~AGameWindow() {
  ScreenState& state = State();
  state.previous.clear();
  state.current.reset();
  state.leaving.reset();
  state.entering.reset();
  state.screens.clear();
  state.works.clear();
  state.quit = false;
  state.item_over_cursor = false;
  state.fade = ScreenFade();
}

void AGameWindow::Run(const std::string& title) {
  // The window's engine is the one everybody else uses.
  g_hge = hge_;
  hge_->System_SetState(HGE_SHOWSPLASH, false);

  // The initial configuration is the ini file only long enough to read the path prefix and
  // postfix; the user folder's config.ini replaces it below.
  hge_->System_SetState(HGE_INIFILE, GameConfig::kInitialConfig);
  GameConfig::path_prefix = hge_->Ini_GetString(
      "game", "path_prefix", GameConfig::path_prefix.c_str());
  GameConfig::path_postfix = hge_->Ini_GetString(
      "game", "path_postfix", GameConfig::path_postfix.c_str());

  std::string folder = GetUserFolder(title);
  GameConfig::user_folder = folder;
  hge_->System_SetState(HGE_LOGFILE, (folder + "game.log").c_str());
  hge_->System_SetState(HGE_INIFILE, (folder + "config.ini").c_str());
  hge_->System_SetState(HGE_USERFOLDER, folder.c_str());

  // A folder without a save file (or without a configuration) gets a fresh
  // configuration.
  if (access((folder + "config.ini").c_str(), F_OK) != 0 ||
      access((folder + "/save.tbl").c_str(), F_OK) != 0) {
    if (!VersionCheck::CopyFile(GameConfig::kInitialConfig,
                                folder + "config.ini"))
      CRUSH("can't copy config.ini to user folder.");
  }

  // The callbacks capture this, so the window must outlive the loop that System_Start runs.
  hge_->System_SetState(HGE_FRAMEFUNC, [this] { return FrameFunc(); });
  hge_->System_SetState(HGE_RENDERFUNC, [this] {
    Render();
    return false;
  });
  hge_->System_SetState(HGE_EXITFUNC, [this] { return Exit(); });
  hge_->System_SetState(HGE_FOCUSLOSTFUNC, [this] { return FocusLost(); });
  hge_->System_SetState(HGE_FOCUSGAINFUNC, [this] { return FocusGain(); });
  hge_->System_SetState(HGE_GFXRESTOREFUNC, [this] { return GfxRestore(); });

  hge_->System_SetState(HGE_TITLE, title.c_str());
  // The window is windowed only when settings/full_screen is not true; a missing key means full
  // screen.
  hge_->System_SetState(HGE_WINDOWED, !GameConfig::IsTrue(hge_->Ini_GetString(
                                          "settings", "full_screen", "true")));
  hge_->System_SetState(HGE_SCREENWIDTH, 1024);
  hge_->System_SetState(HGE_SCREENHEIGHT, 768);
  hge_->System_SetState(HGE_SCREENBPP, 32);
  hge_->System_SetState(HGE_ZBUFFER, false);
  hge_->System_SetState(HGE_HIDEMOUSE, true);
  hge_->System_SetState(HGE_DONTSUSPEND, false);
  hge_->System_SetState(HGE_FPS, 0);
  hge_->System_SetState(HGE_TEXTUREFILTER, true);
  hge_->System_SetState(HGE_USESOUND, true);
  hge_->System_SetState(HGE_FXVOLUME,
                        hge_->Ini_GetInt("settings", "effect_volume", 75));
  hge_->System_SetState(HGE_MUSVOLUME, 100);
  hge_->System_SetState(HGE_SAMPLERATE, 44100);
  hge_->System_SetState(HGE_STREAMVOLUME,
                        hge_->Ini_GetInt("settings", "stream_volume", 75));

  // A fade that never ends would leave the screen black for good.
  const float fade_time =
      hge_->Ini_GetFloat("settings", "fade_time", GameConfig::kDefaultFadeTime);
  if (GameConfig::IsSaneFadeTime(fade_time)) {
    GameConfig::fade_time = fade_time;
  } else {
    hge_->System_Log(
        "WARNING: settings/fade_time %g is not between 0 and %g seconds; "
        "using %g",
        fade_time, GameConfig::kMaxFadeTime, GameConfig::kDefaultFadeTime);
    GameConfig::fade_time = GameConfig::kDefaultFadeTime;
  }

  CRUSH_ASSERT(PreInit(), "Error: PreInit() failed.");
  CRUSH_ASSERT(hge_->System_Initiate(), "Call System_Initiate() return error.");
  CRUSH_ASSERT(Init(), "Error! Engine not Init().");
  hge_->System_Start();
}

bool AGameWindow::FrameFunc() {
  // The check is optional; when it is set and returns true, the window is raised before the frame
  // updates.
  if (raise_request_check_ && raise_request_check_())
    hge_->System_RaiseWindow();
  float dt = hge_->Timer_GetDelta();
  UpdateCursor(dt);
  UpdateConsole(dt);
  return Update(dt);
}

void AGameWindow::SetRaiseRequestCheck(std::function<bool()> check) {
  raise_request_check_ = std::move(check);
}

void AGameWindow::AddScreen(const ScreenPtr& screen) {
  auto& screens = State().screens;
  if (screen &&
      std::find(screens.begin(), screens.end(), screen) == screens.end())
    screens.push_back(screen);
}

ScreenPtr AGameWindow::FindScreenById(const std::string& id) {
  for (const ScreenPtr& screen : State().screens)
    if (screen->GetId() == id) return screen;
  return nullptr;
}

ScreenPtr AGameWindow::GetCurrentScreen() { return State().current; }

// Switches at once, with no fade or works. An unknown id leaves no current screen, and
// FadeToScreen then refuses to start.
void AGameWindow::SetScreenById(const std::string& id) {
  ScreenState& state = State();
  state.current.reset();
  state.leaving.reset();
  state.current = FindScreenById(id);
}

// Only the registry and current let go of the screen; it stays alive in the back stack or as
// leaving or entering.
void AGameWindow::DeleteScreenById(const std::string& id) {
  ScreenPtr screen = FindScreenById(id);
  if (!screen) return;
  ScreenState& state = State();
  if (state.current == screen) state.current.reset();
  state.screens.erase(
      std::find(state.screens.begin(), state.screens.end(), screen));
}

void AGameWindow::FadeToScreen(const std::string& id, bool push_previous,
                               const std::string& param) {
  ScreenState& state = State();
  ScreenPtr target = FindScreenById(id);
  ScreenPtr old = state.current;
  // A switch needs a current screen. The target may be unknown; entering is then null, and the id
  // and param still reach SceneWorkLoadResources.
  CRUSH_ASSERT(old, "screen switch to '" + id + "' without a current screen");
  if (push_previous) state.previous.push_back(old);
  state.leaving = old;
  state.entering = target;
  state.target_id = id;
  state.param = param;
  // A stack: they run from the last pushed to the first.
  PushSceneWork(std::make_shared<SceneWorkAnimationEnter>());
  // Taken from the top, the switch runs the leave animation, fade-out, freeing, loading, fade-in
  // and enter animation, in that order.
  PushSceneWork(std::make_shared<SceneWorkUpdateFadeIn>());
  PushSceneWork(std::make_shared<SceneWorkLoadResources>(target, id, param));
  PushSceneWork(std::make_shared<SceneWorkFreeResources>());
  PushSceneWork(std::make_shared<SceneWorkUpdateFadeOut>());
  PushSceneWork(std::make_shared<SceneWorkAnimationLeave>());
  // Services hear of the switch when it is queued, before any of its works has run.
  if (state.services) state.services->OnChangeScreen(old->GetId(), id);
}

void AGameWindow::PushPrevScreenId(const std::string& id) {
  // Unknown ids are ignored.
  if (ScreenPtr screen = FindScreenById(id)) State().previous.push_back(screen);
}

std::string AGameWindow::PopPrevScreenId() {
  auto& previous = State().previous;
  // An empty stack gives "", which cannot be told apart from a screen whose id is empty.
  if (previous.empty()) return "";
  std::string id = previous.back()->GetId();
  previous.pop_back();
  return id;
}

std::string AGameWindow::GetPrevScreenId() {
  const auto& previous = State().previous;
  return previous.empty() ? "" : previous.back()->GetId();
}

void AGameWindow::PushSceneWork(const std::shared_ptr<ISceneWork>& work) {
  if (work) State().works.push_back(work);
}

void AGameWindow::UpdateSceneWorks(float dt) {
  auto& works = State().works;
  if (works.empty()) return;
  // Keep the work alive while it runs: it may push works of its own.
  std::shared_ptr<ISceneWork> top = works.back();
  // One work advances per call. A work that returns false stays where it is and runs again on the
  // next call.
  if (!top->Update(dt)) return;
  // The work is searched for, not popped from the back, because works it pushed now sit above it:
  // for [A, T], where T pushes B, the stack becomes [A, T, B], and erasing T leaves [A, B].
  auto found = std::find(works.rbegin(), works.rend(), top);
  // next(found).base() is the forward iterator to the element found refers to, so only the topmost
  // copy of the work is erased.
  if (found != works.rend()) works.erase(std::next(found).base());
}

bool AGameWindow::HasSceneWork() { return !State().works.empty(); }

// True only when more than one work is stacked; a single work does not count as a switch.
bool AGameWindow::IsSwitchingScreens() { return State().works.size() > 1; }

void AGameWindow::DeleteEpisodeScreens() {
  ScreenState& state = State();
  // Episode screens leave the registry and the back stack. current is dropped only if it is one,
  // leaving is always dropped, and entering is kept.
  if (state.current && IsEpisodeScreen(state.current)) state.current.reset();
  state.leaving.reset();
  auto drop = [](std::vector<ScreenPtr>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), IsEpisodeScreen),
               list.end());
  };
  drop(state.screens);
  drop(state.previous);
}

void AGameWindow::LoadNextEpisode(const std::string& id,
                                  const std::string& param) {
  // Nothing is done when the target screen is already registered, so the present episode stays.
  if (FindScreenById(id)) return;
  DeleteEpisodeScreens();
  ScreenState& state = State();
  if (state.services) state.services->LoadNextEpisodeScreens(id);
  // param only has to contain "sync" somewhere, as in "load,sync".
  if (param.find("sync") != std::string::npos) {
    // The loop walks a copy, so changes made to the registry during a sync don't disturb it.
    std::vector<ScreenPtr> screens = state.screens;
    for (const ScreenPtr& screen : screens) screen->SyncWithUserData();
  }
}

// Unlike SetScreenById, this leaves leaving and the stacks untouched.
void AGameWindow::SetCurrentScreen(const ScreenPtr& screen) {
  State().current = screen;
}

void AGameWindow::ClearLeavingScreen() { State().leaving.reset(); }

void AGameWindow::SetQuit(bool quit) { State().quit = quit; }
bool AGameWindow::GetQuit() { return State().quit; }
void AGameWindow::SetItemOverCursor(bool on) { State().item_over_cursor = on; }
bool AGameWindow::GetItemOverCursor() { return State().item_over_cursor; }

// The single fade shared by every window.
ScreenFade& AGameWindow::Fade() { return State().fade; }

void AGameWindow::SetServices(IGameServices* services) {
  State().services = services;
}
IGameServices* AGameWindow::Services() { return State().services; }

void AGameWindow::SetConsoleContainer(hgeGUI* container) {
  State().console_container = container;
}
hgeGUI* AGameWindow::ConsoleContainer() { return State().console_container; }
