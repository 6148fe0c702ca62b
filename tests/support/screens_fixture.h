// A script state with the demo's first script, and screens registered with
// the game window, for the screen and scheduler tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/script_fixture.h"

class ScreensTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    harness_.Start(GameHarness::Options().Screens());
  }

  // Registers an id-only screen (once per id) and makes it current.
  void Show(const std::string& id) { harness_.Show(id); }
  void Track(const std::string& id) { harness_.Track(id); }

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
};
