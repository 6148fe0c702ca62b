// A fresh script state (running the demo's first script) over the fake
// engine for each test, and readers of fatal-error texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "script/lua_support.h"
#include "script_api/script_function.h"
#include "support/game_harness.h"

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.Start(GameHarness::Options().Script());
    L = harness_.L;
  }
  void TearDown() override { harness_.Stop(); }

  void Run(const std::string& code) {
    ASSERT_EQ(0, luaL_dostring(L, code.c_str())) << lua_tostring(L, -1);
  }
  std::string GlobalText(const char* name) {
    lua_getglobal(L, name);
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
    lua_pop(L, 1);
    return text;
  }
  // The texts of the global array `name` (empty when it is no table).
  std::vector<std::string> GlobalTexts(const char* name) {
    std::vector<std::string> texts;
    lua_getglobal(L, name);
    for (int i = 1;
         lua_istable(L, -1) && i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
      lua_rawgeti(L, -1, i);
      texts.push_back(lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>");
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return texts;
  }

  GameHarness harness_;
  FakeHge& hge = harness_.hge;
  lua_State* L = nullptr;
};

// The text of the fatal error `action` raises, or "<no error>".
template <typename Action>
std::string FatalText(Action action) {
  try {
    action();
  } catch (const crush_exception& error) {
    return error.what();
  }
  return "<no error>";
}

// The message part of a fatal text: what follows "file(line):", without the
// closing line break.
inline std::string MessageOf(const std::string& fatal_text) {
  size_t start = fatal_text.find("):");
  if (start == std::string::npos) return fatal_text;
  std::string message = fatal_text.substr(start + 2);
  if (!message.empty() && message.back() == '\n') message.pop_back();
  return message;
}

// The reporting source of a fatal text: what precedes "(line):".
inline std::string ReporterOf(const std::string& fatal_text) {
  return fatal_text.substr(0, fatal_text.find('('));
}

// Runs a chunk through the engine's protected call, so that fatal errors
// raised inside native functions reach the caller unchanged; a script
// error fails the test.
inline void ExecChunk(lua_State* L, const std::string& code) {
  ASSERT_EQ(0, luaL_loadstring(L, code.c_str()));
  if (script::protected_call(L, 0, 0) != 0) {
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    FAIL() << error;
  }
}

// The message of the fatal error a chunk raises, or "<no error>".
inline std::string FatalMessageOfChunk(lua_State* L, const std::string& code) {
  return MessageOf(FatalText([&] {
    luaL_loadstring(L, code.c_str());
    script::protected_call(L, 0, 0);
  }));
}
