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
  void Exec(const std::string& code) { ExecChunk(L, code); }
  std::string ExecFatal(const std::string& code) {
    return FatalMessageOfChunk(L, code);
  }
};
