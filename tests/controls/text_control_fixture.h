// A script state, a resource script with the test font, an audio manager
// whose effects the engine records, and scripted random numbers, for the
// tests of labels, numbers and input fields.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/acontrol.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "support/fake_hge.h"
#include "support/script_fixture.h"

class TextControlHge : public FakeHge {
 public:
  HCHANNEL Effect_Play(HEFFECT effect) override {
    played.push_back(sounds[effect]);
    return 1;
  }
  // Scripted draws, else the lowest value.
  int Random_Int(int min, int max) override {
    int_ranges.push_back({min, max});
    if (ints.empty()) return min;
    int value = ints.front();
    ints.pop_front();
    return value;
  }
  float Random_Float(float min, float max) override {
    float_ranges.push_back({min, max});
    return min;
  }
  bool Input_GetKeyState(int key) override { return held.count(key) > 0; }
  std::string System_GetClipboard() override { return clipboard; }

  std::vector<std::string> played;  // effect files
  std::deque<int> ints;
  std::vector<std::pair<int, int>> int_ranges;
  std::vector<std::pair<float, float>> float_ranges;
  std::map<int, bool> held;
  std::string clipboard;
};

class TextControlTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string media = std::string(TEST_DATA_DIR) + "/media/";
    hge.AddImage(media + "test.png", 64, 16);
    hge.AddImage("back.png", 8, 8);
    hge.AddImage("focus.png", 8, 8);
    hge.AddFile("t.res",
                "Sprite back { texture = back.png rect = 0, 0, 8, 8 }\n"
                "Sprite focus { texture = focus.png rect = 0, 0, 8, 8 }\n"
                "Font caption { filename = " +
                    media + "test.fnt }\n");
    for (const char* sound : {"tick.wav", "tock.wav", "click.wav"})
      hge.AddFile(sound, "sound");
    hge.AddFile("effects.ini", "");
    resources = std::make_unique<ResourseManager>("t.res", "");
    AudioManager::Resources sounds;
    sounds.effect = [this](const std::string& name) -> HEFFECT {
      return hge.Effect_Load((name + ".wav").c_str(), 0);
    };
    audio = std::make_unique<AudioManager>(&hge, "", "", "effects.ini", sounds);
    g_audio_manager = audio.get();
    player = std::make_unique<Player>(&hge, 1, "tester", "ep1", 0, 10);
    lua_init();
    L = g_lua_state;
    set_control_lookup({[this](const std::string& id) {
                          auto it = controls.find(id);
                          return it == controls.end()
                                     ? std::shared_ptr<Object>()
                                     : it->second;
                        },
                        [] { return std::string("menu"); }});
    Run("calls = {}\n"
        "function record(...) calls[#calls + 1] = table.concat("
        "  (function(t) for i = 1, #t do t[i] = tostring(t[i]) end "
        "   return t end)({...}), ',') end\n");
    hge.log.clear();
  }
  void TearDown() override {
    set_control_lookup({});
    controls.clear();
    script::shutdown();
    player.reset();
    g_audio_manager = nullptr;
  }

  void Run(const std::string& code) {
    ASSERT_EQ(0, luaL_dostring(L, code.c_str())) << lua_tostring(L, -1);
  }
  // The script callbacks so far, each "arg,arg,...", then forgets them.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    lua_getglobal(L, "calls");
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
      lua_rawgeti(L, -1, i);
      calls.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    Run("calls = {}");
    return calls;
  }
  // A control loaded from the table the Lua expression gives.
  template <class Control>
  std::shared_ptr<Control> Load(const std::string& table) {
    EXPECT_EQ(0, luaL_dostring(L, ("return " + table).c_str()));
    auto control = std::make_shared<Control>();
    control->LoadFromLuaTable(L, "menu", nullptr);
    lua_settop(L, 0);
    controls[control->GetName()] = control;
    return control;
  }
  std::string Fatal(const std::function<void()>& action) {
    return MessageOf(FatalText(action));
  }
  // Quads drawn since the last call.
  size_t Drawn() {
    size_t count = hge.quads.size();
    hge.quads.clear();
    return count;
  }

  TextControlHge hge;
  std::unique_ptr<ResourseManager> resources;
  std::unique_ptr<AudioManager> audio;
  std::unique_ptr<Player> player;
  std::map<std::string, std::shared_ptr<Object>> controls;
  lua_State* L = nullptr;
};
