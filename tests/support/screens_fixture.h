// A script state with the demo's first script, and screens registered with
// the game window, for the screen and scheduler tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "managers/schedule_event_manager.h"
#include "screens/iscreen.h"
#include "support/script_fixture.h"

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

class ScreensTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ScheduleEventManager::ResetInstance();
  }
  void TearDown() override {
    AGameWindow::SetScreenById("");
    for (const std::string& id : registered_) AGameWindow::DeleteScreenById(id);
    ScheduleEventManager::ResetInstance();
    ScriptTest::TearDown();
  }

  // Registers an id-only screen (once per id) and makes it current.
  void Show(const std::string& id) {
    if (!AGameWindow::FindScreenById(id)) {
      AGameWindow::AddScreen(std::make_shared<IdScreen>(id));
      registered_.push_back(id);
    }
    AGameWindow::SetScreenById(id);
  }
  void Track(const std::string& id) { registered_.push_back(id); }

  // Runs a chunk through the engine's protected call, so that fatal errors
  // raised inside native functions reach the caller unchanged.
  void Exec(const std::string& code) {
    ASSERT_EQ(0, luaL_loadstring(L, code.c_str()));
    if (script::protected_call(L, 0, 0) != 0) {
      std::string error = lua_tostring(L, -1);
      lua_pop(L, 1);
      FAIL() << error;
    }
  }
  std::string ExecFatal(const std::string& code) {
    return MessageOf(FatalText([&] {
      luaL_loadstring(L, code.c_str());
      script::protected_call(L, 0, 0);
    }));
  }

  std::vector<std::string> registered_;
};
