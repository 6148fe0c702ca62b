// Controls loaded straight from script tables, over the game harness: the
// loaded controls are found by id by the `hge` control functions (as on a
// screen "menu"); scripts call `record(...)`, whose calls the test reads
// back, and event handlers may answer with `answer` (a number) or
// `answer_bool` ("on").
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/object.h"
#include "script/lua_support.h"
#include "support/script_fixture.h"

class ControlTableTest : public ScriptTest {
 protected:
  // The services beyond the script state that SetUp starts.
  virtual GameHarness::Options Services() { return GameHarness::Options(); }

  void SetUp() override {
    ScriptTest::SetUp();
    harness_.Start(Services());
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
    ScriptTest::TearDown();
  }

  // The script's record calls so far, each "arg,arg,...", then forgets
  // them.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls = GlobalTexts("calls");
    Run("calls = {}");
    return calls;
  }
  // A control loaded from the table the Lua expression gives, findable by
  // the script functions under its id.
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
  // Files of the textures drawn since the last call.
  std::vector<std::string> Drawn() {
    std::vector<std::string> files;
    for (const hgeQuad& quad : hge.quads)
      files.push_back(hge.TextureOf(quad.tex)->file);
    hge.quads.clear();
    return files;
  }
  void MouseAt(float x, float y) { hge.MoveTo(x, y); }

  std::map<std::string, std::shared_ptr<Object>> controls;
};
