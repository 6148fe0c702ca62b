/*
 * Tests ResourseManager, which serves names from a static resource script and a dynamic one. The
 * fixture's fake engine provides three images and three .res scripts, and each test builds a
 * manager from them. The tests check that a static name hides the same name in the dynamic script
 * for every kind, that resource groups load and free within their own script, that SwitchResources
 * reparses only for a new script name, and that one manager at a time is registered in
 * g_resource_manager.
 */
#include "managers/resourse_manager.h"

#include <gtest/gtest.h>

#include "app/crush_exception.h"
#include "engine/hge_sprite.h"
#include "support/fake_hge.h"

namespace {

class ResourseManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    hge.AddImage("static_bg.png", 32, 32);
    hge.AddImage("dynamic_bg.png", 32, 32);
    hge.AddImage("room.png", 32, 32);
    hge.AddFile("static.res",
                "Texture bg { filename = static_bg.png resgroup = 1 }\n"
                "Sprite cursor { texture = bg resgroup = 1 }\n");
    // The dynamic script declares "bg" too, as another kind and as a
    // texture: the static name wins for every kind.
    hge.AddFile("dynamic.res",
                "Texture bg { filename = dynamic_bg.png }\n"
                "Sprite bg { texture = room }\n"
                "Texture room { filename = room.png resgroup = 5 }\n");
    // Used only by the switch test; it declares just the texture "room", with no sprite "bg".
    hge.AddFile("episode2.res", "Texture room { filename = room.png }\n");
  }

  FakeHge hge;
};

TEST_F(ResourseManagerTest, StaticNamesWinOverTheDynamicScript) {
  ResourseManager rm("static.res", "dynamic.res");
  // The constructor registers the instance as the global manager.
  EXPECT_EQ(g_resource_manager, &rm);
  EXPECT_EQ(rm.GetName(), "ResourseManager");
  // TextureOf maps the handle back to the fake texture record, whose file shows which declaration
  // won.
  EXPECT_EQ(hge.TextureOf(rm.GetTexture("bg"))->file, "static_bg.png");
  // The dynamic sprite "bg" is hidden because the static script already uses "bg", even though
  // there it is a texture.
  EXPECT_EQ(rm.GetSprite("bg"), nullptr);
  EXPECT_NE(rm.GetSprite("cursor"), nullptr);
  EXPECT_NE(rm.GetTexture("room"), 0u);
  // An undeclared file is declared in the dynamic script.
  EXPECT_NE(rm.GetTexture("room.png"), 0u);
  // The file name is now declared in the dynamic manager under the name it was looked up by.
  EXPECT_NE(rm.dynamic_manager().Find(kResKindTexture, "room.png"), nullptr);
}

TEST_F(ResourseManagerTest, GroupsOfEachScript) {
  ResourseManager rm("static.res", "dynamic.res");
  // Group 1 of the static script holds both the texture bg and the sprite cursor.
  EXPECT_TRUE(rm.PrecacheStatic(1));
  EXPECT_TRUE(rm.static_manager().Find(kResKindSprite, "cursor")->IsLoaded());
  EXPECT_TRUE(rm.LoadResGroup(5));
  EXPECT_TRUE(rm.dynamic_manager().Find(kResKindTexture, "room")->IsLoaded());
  // Freeing dynamic group 5 unloads only that script's "room"; the static texture stays loaded.
  rm.FreeResGroup(5);
  EXPECT_FALSE(rm.dynamic_manager().Find(kResKindTexture, "room")->IsLoaded());
  EXPECT_TRUE(rm.static_manager().Find(kResKindTexture, "bg")->IsLoaded());
}

TEST_F(ResourseManagerTest, SwitchReloadsOnlyForANewScriptName) {
  ResourseManager rm("static.res", "dynamic.res");
  // Loads "room" so the switches below can show whether it survived.
  rm.GetTexture("room");
  // The script given at creation is not remembered: switching to it reparses.
  rm.SwitchResources("dynamic.res");
  // The script was reparsed, so "room" is a new and unloaded entry.
  EXPECT_FALSE(rm.dynamic_manager().Find(kResKindTexture, "room")->IsLoaded());
  rm.GetTexture("room");
  rm.SwitchResources("dynamic.res");
  // A second switch to the same name is skipped, so the loaded "room" is kept.
  EXPECT_TRUE(rm.dynamic_manager().Find(kResKindTexture, "room")->IsLoaded());
  rm.SwitchResources("episode2.res");
  // After the switch only episode2.res is in effect, and it declares no sprite "bg".
  EXPECT_EQ(rm.dynamic_manager().Find(kResKindSprite, "bg"), nullptr);
  // "room" still resolves, now from episode2.res.
  EXPECT_NE(rm.GetTexture("room"), 0u);
}

TEST_F(ResourseManagerTest, OnlyOneAtATime) {
  {
    ResourseManager rm("static.res", "");
    // With no dynamic script, "room" is declared nowhere, and no file of that name exists, so the
    // handle is 0.
    EXPECT_EQ(rm.GetTexture("room"), 0u);  // empty dynamic manager, no file
    try {
      // A second manager while the first is alive throws crush_exception.
      ResourseManager second("static.res", "");
      FAIL();
    } catch (const crush_exception& e) {
      EXPECT_NE(std::string(e.what()).find(
                    "ERROR: second initialize of ResourceManager"),
                std::string::npos);
    }
    // The failed construction leaves the global pointing to the first manager.
    EXPECT_EQ(g_resource_manager, &rm);
  }
  // Destroying the manager clears the global pointer.
  EXPECT_EQ(g_resource_manager, nullptr);
}

}  // namespace
