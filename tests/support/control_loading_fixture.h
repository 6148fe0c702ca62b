// Controls loaded by the factory into the GUI list of a test screen, with a
// plain test kind "box" (and a plain "hint", see plain_hint.h), a player to
// dispatch events and the script lookup of the `hge` control functions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/globals.h"
#include "controls/acontrol.h"
#include "controls/control_factory.h"
#include "engine/hge_gui.h"
#include "events/event.h"
#include "events/player.h"
#include "screens/ascreen.h"
#include "support/plain_hint.h"
#include "support/screens_fixture.h"

// A control with no drawing of its own that answers its events by calling
// its handler with the event's name and text.
class BoxControl : public AControl {
 public:
  explicit BoxControl(std::string kind = "box") : AControl(std::move(kind)) {}
  void OnEvent(const Event& event) override {
    if (!AcceptEvent(event)) return;
    ++accepted_events;
    handler_.Call_va("ss", event.name.c_str(), event.param.c_str());
  }
  int accepted_events = 0;
};

class TestScreen : public AScreen {
 public:
  explicit TestScreen(const std::string& id) : AScreen(nullptr, id) {}
  bool OnControlClick(int) override { return false; }
};

class TestFileScreen : public AScreen {
 public:
  TestFileScreen(const std::string& file, const std::string& table)
      : AScreen(nullptr, file, table) {}
  bool OnControlClick(int) override { return false; }
};

class ControlLoadingTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    harness_.Start(GameHarness::Options().Player());
    saved_box_ =
        SetControlCreator("box", [] { return std::make_shared<BoxControl>(); });
    saved_hint_ =
        SetControlCreator("hint", [] { return std::make_shared<PlainHint>(); });
    screen_ = std::make_shared<TestScreen>("menu");
    ControlLookup lookup;
    lookup.find = [this](const std::string& id) -> std::shared_ptr<Object> {
      return Find(id);
    };
    lookup.screen_id = [] { return std::string("menu"); };
    set_control_lookup(std::move(lookup));
  }
  void TearDown() override {
    set_control_lookup(ControlLookup());
    screen_.reset();
    SetControlCreator("box", saved_box_);
    SetControlCreator("hint", saved_hint_);
    ScreensTest::TearDown();
  }

  // Loads the list the Lua expression gives into the screen "menu".
  void Load(const std::string& list) {
    ASSERT_EQ(0, luaL_dostring(L, ("return " + list).c_str()))
        << lua_tostring(L, -1);
    try {
      LoadControls(L, screen_->GetGui(), nullptr, "menu", screen_.get());
    } catch (...) {
      lua_settop(L, 0);
      throw;
    }
    lua_settop(L, 0);
  }
  // The message of the fatal error loading the list raises.
  std::string LoadError(const std::string& list) {
    return MessageOf(FatalText([&] { Load(list); }));
  }
  std::shared_ptr<AControl> Find(const std::string& id) const {
    int numeric_id = screen_->GetControlId(id);
    if (numeric_id < 0) return nullptr;
    return std::dynamic_pointer_cast<AControl>(
        screen_->GetGui()->GetCtrlShared(numeric_id));
  }
  std::shared_ptr<BoxControl> Box(const std::string& id) const {
    return std::dynamic_pointer_cast<BoxControl>(Find(id));
  }

  hgeGUI& Gui() { return *screen_->GetGui(); }

  std::shared_ptr<TestScreen> screen_;

 private:
  ControlCreator saved_box_;
  ControlCreator saved_hint_;
};
