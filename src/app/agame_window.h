// The engine's client: configures the engine, receives its frame, render,
// focus, device-restore and close callbacks, and owns the process-wide
// screen machinery (registered screens, the current screen, the previous-
// screen stack, the scene-work stack that carries a screen switch through
// its stages, and the screen fade). Game derives from it and fills in the
// hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/object.h"

class HGE;
class hgeGUI;
class IScreen;
class ScreenFade;
class ISceneWork;
class IGameServices;

class AGameWindow : public Object {
 public:
  explicit AGameWindow(HGE* hge);
  // Empties the previous-screen stack, the screen list and the scene-work
  // stack and forgets the current, leaving and entering screens.
  ~AGameWindow() override;

  virtual bool PreInit() = 0;
  virtual bool Init() = 0;
  // True stops the engine loop.
  virtual bool Update(float dt) = 0;
  virtual bool Render() = 0;
  virtual bool FocusLost() = 0;
  virtual bool FocusGain() = 0;
  virtual bool GfxRestore() = 0;
  // True when the window may close.
  virtual bool Exit() = 0;

  // Configures the engine from config.ini, initialises the game and runs
  // the engine loop until it ends.
  void Run(const std::string& title);
  // The engine's frame callback.
  bool FrameFunc();
  // Polled every frame; true asks to bring the window to the front (a
  // second copy of the game was started).
  void SetRaiseRequestCheck(std::function<bool()> check);

  // Screen operations, class-wide.
  static void AddScreen(const std::shared_ptr<IScreen>& screen);
  static std::shared_ptr<IScreen> FindScreenById(const std::string& id);
  static std::shared_ptr<IScreen> GetCurrentScreen();
  static void SetScreenById(const std::string& id);
  static void DeleteScreenById(const std::string& id);
  // Requests a switch: leave animation, fade-out, free, load, fade-in and
  // enter animation, one stage at a time. Needs a current screen.
  static void FadeToScreen(const std::string& id, bool push_previous,
                           const std::string& param);
  static void PushPrevScreenId(const std::string& id);
  // The top of the previous-screen stack, removed; "" when empty.
  static std::string PopPrevScreenId();
  static std::string GetPrevScreenId();
  static void PushSceneWork(const std::shared_ptr<ISceneWork>& work);
  // Runs the top scene work once; pops it when it reports finished.
  static void UpdateSceneWorks(float dt);
  static bool HasSceneWork();
  // True from a screen switch's request until the new screen has entered:
  // the per-frame update is then not the only scene work.
  static bool IsSwitchingScreens();
  // Removes the episode screens (IScreen::IsEpisodeScreen) from the screen
  // list and the previous-screen stack; a current one goes too.
  static void DeleteEpisodeScreens();
  // When id is not registered: drops the episode screens, asks the scripts
  // for the next episode's screens, and with "sync" in param lets every
  // screen read the player's data again.
  static void LoadNextEpisode(const std::string& id, const std::string& param);
  static void SetCurrentScreen(const std::shared_ptr<IScreen>& screen);
  static void ClearLeavingScreen();

  static void SetQuit(bool quit);
  static bool GetQuit();
  static void SetItemOverCursor(bool on);
  static bool GetItemOverCursor();

  // The fade of screen switches: driven by the screens' switch stages and
  // drawn by the current screen.
  static ScreenFade& Fade();

  // The window's services (script calls, events); set by the game.
  static void SetServices(IGameServices* services);
  static IGameServices* Services();

  // The window's console container: the developer console and the
  // controls the scripts add to it (g_console_controls of the splash). Set
  // by the game while its console exists; null without one.
  static void SetConsoleContainer(hgeGUI* container);
  static hgeGUI* ConsoleContainer();

 protected:
  // Per-frame hooks of the frame function that come before Update.
  virtual void UpdateCursor(float dt) = 0;
  virtual void UpdateConsole(float dt) = 0;

  HGE* const hge_;

 private:
  std::function<bool()> raise_request_check_;
};
