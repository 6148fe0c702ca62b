// Value controls, images, areas, lists and holders loaded straight from a
// script table: an engine that reports a test-set mouse and records quads
// and log lines, a resource script with small pictures, the script
// recorder `record` and a lookup of loaded controls by id.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "controls/acontrol.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "support/fake_hge.h"
#include "support/script_fixture.h"

class WidgetHge : public FakeHge {
 public:
  void Input_GetMousePos(float* x, float* y) override {
    *x = mouse_x;
    *y = mouse_y;
  }
  bool Input_GetKeyState(int key) override {
    return key == HGEK_LBUTTON && left_held;
  }
  HCHANNEL Effect_Play(HEFFECT effect) override {
    played.push_back(effect);
    return 1;
  }
  float Channel_GetLength(HCHANNEL) override { return channel_length; }
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color,
                      float) override {
    lines.push_back({x1, y1, x2, y2, color});
  }
  struct Line {
    float x1, y1, x2, y2;
    uint32_t color;
  };
  std::vector<Line> lines;

  float mouse_x = 0.0f, mouse_y = 0.0f;
  bool left_held = false;
  float channel_length = 0.5f;
  std::vector<HEFFECT> played;
};

class WidgetTest : public testing::Test {
 protected:
  static constexpr uint32_t kClear = 0x00000000;
  static constexpr uint32_t kOpaque = 0xFF000000;
  const std::string kMediaDir = std::string(TEST_DATA_DIR) + "/media/";

  void SetUp() override {
    hge.AddImage("track.png", 8, 8);
    hge.AddImage("thumb.png", 4, 4);
    hge.AddImage("bar.png", 100, 20);
    hge.AddImage("light.png", 200, 200);
    // Its glyph "A" is 10 x 16.
    hge.AddImage(kMediaDir + "test.png", 64, 16);
    // A 4 x 2 mask whose left half is clear.
    hge.AddImage("mask.png", 4, 2,
                 {kClear, kClear, kOpaque, kOpaque,  //
                  kClear, kClear, kOpaque, kOpaque});
    hge.AddFile("w.res",
                "Sprite track { texture = track.png rect = 0, 0, 8, 8 }\n"
                "Sprite thumb { texture = thumb.png rect = 0, 0, 4, 4 "
                "hotspot = 2, 2 }\n"
                "Sprite bar { texture = bar.png rect = 0, 0, 100, 20 }\n"
                "Sprite fill { texture = bar.png rect = 10, 4, 80, 12 }\n"
                "Sprite mask { texture = mask.png rect = 0, 0, 4, 2 }\n"
                "Sprite light { texture = light.png rect = 0, 0, 200, 200 }\n"
                "Animation once { texture = bar.png rect = 0, 0, 10, 10\n"
                "  frames = 4 fps = 4 mode = FORWARD, NOLOOP }\n"
                "Animation spin { texture = bar.png rect = 0, 0, 10, 10\n"
                "  frames = 4 fps = 4 }\n"
                "Font rows { filename = " +
                    kMediaDir + "test.fnt }\n");
    hge.AddFile("effects.ini", "");
    resources = std::make_unique<ResourseManager>("w.res", "");
    // Controls with events listen to the player's.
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
        "   return t end)({...}), ',') end\n"
        "function answer(event, text) return tonumber(text) end\n"
        "function answer_bool(event, text) return text == 'on' end\n");
  }
  void TearDown() override {
    set_control_lookup({});
    controls.clear();
    script::shutdown();
    player.reset();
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
    EXPECT_EQ(0, luaL_dostring(L, ("return " + table).c_str()))
        << lua_tostring(L, -1);
    auto control = std::make_shared<Control>();
    control->LoadFromLuaTable(L, "menu", nullptr);
    lua_settop(L, 0);
    controls[control->GetName()] = control;
    return control;
  }
  void MouseAt(float x, float y) {
    hge.mouse_x = x;
    hge.mouse_y = y;
  }
  // Files of the textures drawn since the last call.
  std::vector<std::string> Drawn() {
    std::vector<std::string> files;
    for (const hgeQuad& quad : hge.quads)
      files.push_back(hge.TextureOf(quad.tex)->file);
    hge.quads.clear();
    return files;
  }

  WidgetHge hge;
  std::unique_ptr<ResourseManager> resources;
  std::unique_ptr<Player> player;
  std::map<std::string, std::shared_ptr<Object>> controls;
  lua_State* L = nullptr;
};
