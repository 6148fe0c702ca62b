// The application: the game window with the game's start-up, per-frame,
// rendering, focus, device-restore and close behaviour, and the game clock.
#pragma once

#include <memory>
#include <string>

#include "app/agame_window.h"
#include "app/igame_services.h"
#include "app/wide_screen_decorator.h"

class AudioManager;
class Console;
class CursorManager;
class HGE;
class IScreen;
class MagicParticlesManager;
class hgeGUI;
class hgeParticleManager;

class Game : public AGameWindow {
 public:
  // services: the script calls and events the window uses; nullptr gives
  // the game's real ones.
  explicit Game(HGE* hge, std::unique_ptr<IGameServices> services = nullptr);
  // Tears the managers down in the reverse order of Init (app/globals.h
  // lists them).
  ~Game() override;

  bool PreInit() override;
  bool Init() override;
  bool Update(float dt) override;
  bool Render() override;
  bool FocusLost() override;
  bool FocusGain() override;
  bool GfxRestore() override;
  bool Exit() override;

  // Play time: advances every frame unless paused by a lost focus or by
  // the scripts.
  static float GetGameClock() { return clock_total_; }
  static void SetClockPausedByScript(bool paused) {
    clock_paused_by_script_ = paused;
  }
  static bool IsClockPausedByScript() { return clock_paused_by_script_; }

  // The developer console, shown with F12 in developer mode; null before
  // Init.
  Console* GetConsole() const { return console_.get(); }

 protected:
  void UpdateCursor(float dt) override;
  void UpdateConsole(float dt) override;

 private:
  void UpdateClock(float dt);
  void AttachPacks();

  // Parts of start-up and teardown that belong to managers built
  // elsewhere. Each is the one place where its manager joins the game.
  void InitDebugFont();
  void InitParticles();
  void InitScripts();
  void InitConsole();
  void InitSystemCursor();
  void InitAudio();
  void CreatePlayer();
  void CreateSplashScreen();
  void CreateCursorManager(bool use_system_cursor);
  void ShutdownManagers();
  void RenderOverlays();
  // The decoration waits until the splash pictures have been shown.
  bool MayLoadDecoration(const IScreen& screen) const;

  std::unique_ptr<IGameServices> services_;
  // Published as g_particle_manager, g_magic_particles_manager,
  // g_audio_manager and g_cursor_manager while they live; the particle
  // managers stay empty when Init found ones already published.
  std::unique_ptr<hgeParticleManager> particle_manager_;
  std::unique_ptr<MagicParticlesManager> magic_particles_manager_;
  std::unique_ptr<AudioManager> audio_manager_;
  std::unique_ptr<CursorManager> cursor_manager_;
  std::shared_ptr<Console> console_;
  // The console and the controls the scripts add to it; the console takes
  // its keys from UpdateConsole, so the container routes no input.
  std::unique_ptr<hgeGUI> console_container_;
  // Shared with the screen list, which owns it.
  IScreen* splash_screen_ = nullptr;
  WideScreenDecorator decorator_;
  bool mouse_inside_ = false;

  static inline bool clock_paused_by_focus_ = false;
  static inline bool clock_paused_by_script_ = false;
  static inline float clock_total_ = 0.0f;
};
