// The resource functions of the script library.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "app/crush_exception.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "script_api/common_interface.h"
#include "support/script_fixture.h"

namespace {

// Images and .res files are registered with the fake engine before the harness starts, so both
// resource scripts are available when it loads them. The texture "room" is in resource group 3,
// and each test reaches it through the harness's manager.
class HgeResourcesTest : public ScriptTest {
 protected:
  void SetUp() override {
    hge.AddImage("items1.png", 256, 256);
    hge.AddImage("items2.png", 256, 256);
    hge.AddImage("room.png", 64, 64);
    hge.AddFile(
        "static.res",
        "Texture finditem1_tex { filename = items1.png }\n"
        "Texture finditem2_tex { filename = items2.png }\n"
        "Sprite key { texture = finditem2_tex rect = 16, 32, 48, 24 }\n");
    hge.AddFile("room.res",
                "Texture room { filename = room.png resgroup = 3 }\n"
                "Sprite chair { texture = room rect = 0, 0, 8, 8 }\n");
    ScriptTest::SetUp();
    harness_.Start(GameHarness::Options().Resources("static.res", "room.res"));
    // Points into the harness, which owns the manager and keeps it alive for the test.
    resources = harness_.resources.get();
  }

  // Runs code; a fatal error inside a native function comes out as is.
  void Run(const std::string& code) {
    ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0);
    // A script error makes the assertion fail with the message left on the stack. A native fatal
    // error instead leaves as an exception, which tests can catch.
    ASSERT_EQ(script::protected_call(L, 0, 0), 0) << lua_tostring(L, -1);
  }
  // Numbers count as strings to lua_isstring, so numeric globals come back as their text; anything
  // else reads as "<nil>". The pop keeps the Lua stack balanced across calls.
  std::string Global(const char* name) {
    lua_getglobal(L, name);
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<nil>";
    lua_pop(L, 1);
    return text;
  }

  ResourseManager* resources = nullptr;
};

// Groups are addressed by number: loading and freeing group 3 switches the "room" texture on and
// off. switch_resources picks up a file added after start, so "attic" becomes findable afterwards.
TEST_F(HgeResourcesTest, GroupsAndSwitching) {
  ResDesc* room = resources->dynamic_manager().Find(kResKindTexture, "room");
  Run("hge.load_res_group(3)");
  EXPECT_TRUE(room->IsLoaded());
  Run("hge.free_res_group(3)");
  EXPECT_FALSE(room->IsLoaded());
  hge.AddFile("attic.res", "Texture attic { filename = room.png }\n");
  Run("hge.switch_resources('attic.res')");
  EXPECT_NE(resources->dynamic_manager().Find(kResKindTexture, "attic"),
            nullptr);
}

// The rect comes back exactly as declared for "key". The texture name is returned for "key" but is
// empty for "chair", even though "chair" names the texture "room". An unknown sprite also gives an
// empty name, while sprite_get_rect treats an unknown sprite as fatal.
TEST_F(HgeResourcesTest, SpriteRectAndAtlasName) {
  Run("x, y, w, h = hge.sprite_get_rect('key')\n"
      "atlas = hge.get_texture_name_for_sprite('key')\n"
      "none = hge.get_texture_name_for_sprite('chair')\n"
      "unknown = hge.get_texture_name_for_sprite('ghost')");
  EXPECT_EQ(
      Global("x") + "," + Global("y") + "," + Global("w") + "," + Global("h"),
      "16,32,48,24");
  EXPECT_EQ(Global("atlas"), "finditem2_tex");
  EXPECT_EQ(Global("none"), "");
  EXPECT_EQ(Global("unknown"), "");
  // FAIL is reached only if the call returns normally. The expected path is a crush_exception
  // whose text names the sprite.
  try {
    Run("hge.sprite_get_rect('ghost')");
    FAIL();
  } catch (const crush_exception& e) {
    EXPECT_NE(
        std::string(e.what()).find("Can't get sprite rect by name: ghost"),
        std::string::npos);
  }
}

}  // namespace
