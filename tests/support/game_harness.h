// The game's services for a unit test, built in the game's start-up order
// (fake engine, script state, resource manager, audio manager, player with
// its event dispatcher, cursor manager, screens) and taken down as at exit,
// so that a test names the services it needs instead of wiring the
// process-wide pointers by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/agame_window.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/cursor_manager.h"
#include "managers/resourse_manager.h"
#include "managers/schedule_event_manager.h"
#include "screens/iscreen.h"
#include "script/lua_support.h"
#include "support/fake_hge.h"

// Only an id: enough for whatever asks which screen is current.
class IdScreen : public IScreen {
 public:
  explicit IdScreen(std::string id) : id_(std::move(id)) {}
  bool LoadResources(float) override { return true; }
  bool UpdateFadeIn(float) override { return true; }
  bool AnimationEnter(float) override { return true; }
  bool AnimationLeave(float) override { return true; }
  bool UpdateFadeOut(float) override { return true; }
  bool FreeResources(float) override { return true; }
  bool Update(float) override { return false; }
  void Render() override {}
  void RenderBackground() override {}
  void RenderLayer(const std::string&) override {}
  std::string GetId() const override { return id_; }
  void SyncWithUserData() override {}
  float GetTime() const override { return 0; }
  bool NeedDarkOnFocusLost() const override { return false; }
  void SetFocusLost(bool) override {}
  bool IsFocusLost() const override { return false; }
  void RenderFocusLostOverlay() override {}
  std::string GetKind() const override { return ""; }
  void StartLeaveAnimation() override {}

 private:
  std::string id_;
};

class GameHarness {
 public:
  // The services to start, each with what the game would give it unless
  // the test says otherwise: Options().Script().Resources("static.res").
  struct Options {
    Options& Script() {
      script = true;
      return *this;
    }
    Options& Resources(std::string static_script,
                       std::string dynamic_script = "") {
      static_resources = std::move(static_script);
      dynamic_resources = std::move(dynamic_script);
      return *this;
    }
    // Sounds left empty come from the resource manager (or are loaded as
    // files), as in the game.
    Options& Audio(std::string table = "assets/audio/sound/effects.ini",
                   AudioManager::Resources sounds = {}) {
      audio = true;
      effects_table = std::move(table);
      audio_sounds = std::move(sounds);
      return *this;
    }
    Options& Player() {
      player = true;
      return *this;
    }
    Options& Cursor() {
      cursor = true;
      return *this;
    }
    Options& Screens() {
      screens = true;
      return *this;
    }

    bool script = false;
    std::string static_resources;  // a resource manager when not empty
    std::string dynamic_resources;
    bool audio = false;
    std::string effects_table;
    AudioManager::Resources audio_sounds;
    bool player = false;
    bool cursor = false;
    bool screens = false;
  };

  GameHarness() = default;
  ~GameHarness() { Stop(); }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Starts the services asked for that do not run yet, in start-up order.
  // A test may start more later, but none that comes before one running.
  void Start(const Options& options) {
    if (options.script && !L) {
      ExpectNoneAfter(kScript);
      lua_init();
      L = g_lua_state;
    }
    if (!options.static_resources.empty() && !resources) {
      ExpectNoneAfter(kResources);
      resources = std::make_unique<ResourseManager>(options.static_resources,
                                                    options.dynamic_resources);
    }
    if (options.audio && !audio) {
      ExpectNoneAfter(kAudio);
      audio = std::make_unique<AudioManager>(
          &hge, "assets/audio/ambient/", "assets/audio/environmental/",
          options.effects_table, options.audio_sounds);
      g_audio_manager = audio.get();
    }
    if (options.player && !player) {
      ExpectNoneAfter(kPlayer);
      player = std::make_unique<Player>(&hge, 1, "Tester", "1", 0, 10);
    }
    if (options.cursor && !cursor) {
      ExpectNoneAfter(kCursor);
      cursor = std::make_unique<CursorManager>(&hge);
      g_cursor_manager = cursor.get();
    }
    if (options.screens && !screens_) {
      screens_ = true;
      ScheduleEventManager::ResetInstance();
    }
  }

  // Takes every service down as the game does at exit: the screens, the
  // cursor manager, the script state, then the player and the managers it
  // used; the engine stays.
  void Stop() {
    if (screens_) {
      AGameWindow::SetScreenById("");
      for (const std::string& id : registered_)
        AGameWindow::DeleteScreenById(id);
      registered_.clear();
      ScheduleEventManager::ResetInstance();
      screens_ = false;
    }
    if (cursor) {
      g_cursor_manager = nullptr;
      cursor.reset();
    }
    if (L) {
      script::shutdown();
      L = nullptr;
    }
    player.reset();
    if (audio) {
      g_audio_manager = nullptr;
      audio.reset();
    }
    resources.reset();
  }

  // Registers an id-only screen (once per id) and makes it current.
  void Show(const std::string& id) {
    if (!AGameWindow::FindScreenById(id)) {
      AGameWindow::AddScreen(std::make_shared<IdScreen>(id));
      Track(id);
    }
    AGameWindow::SetScreenById(id);
  }
  // A screen the code under test registers, deleted when the screens stop.
  void Track(const std::string& id) { registered_.push_back(id); }

  FakeHge hge;
  lua_State* L = nullptr;
  std::unique_ptr<ResourseManager> resources;
  std::unique_ptr<AudioManager> audio;
  std::unique_ptr<Player> player;
  std::unique_ptr<CursorManager> cursor;

 private:
  enum Stage { kScript, kResources, kAudio, kPlayer, kCursor };
  void ExpectNoneAfter(Stage stage) {
    const bool running[] = {L != nullptr, resources != nullptr,
                            audio != nullptr, player != nullptr,
                            cursor != nullptr};
    for (int later = stage + 1; later <= kCursor; ++later)
      if (running[later]) {
        ADD_FAILURE() << "services start in the game's order: service " << stage
                      << " asked for after service " << later;
        return;
      }
  }

  bool screens_ = false;
  std::vector<std::string> registered_;
};
