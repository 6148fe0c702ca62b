// Lazy loading, groups, precaching, purging and undeclared file names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/hge_animation.h"
#include "engine/hge_distortion_mesh.h"
#include "engine/hge_font.h"
#include "engine/hge_sprite.h"
#include "engine/resources/res_script_manager.h"
#include "engine/string_table.h"
#include "support/fake_hge.h"

namespace {

// Every test builds its own manager from t.res. The fake engine holds the images with their sizes
// and the plain files. Texture b points at missing.png, which is never added, so loading it fails.
class ResScriptLoading : public testing::Test {
 protected:
  void SetUp() override {
    hge.AddImage("a.png", 64, 64);
    hge.AddImage("c.png", 128, 32);
    hge.AddImage("pics/loose.png", 16, 16);
    hge.AddFile("tick.wav", "RIFF");
    hge.AddFile("tune.xm", "xm");
    hge.AddFile("words.txt", "[HGESTRINGTABLE]\nhello = \"Hello\"\n");
    hge.AddFile("t.res",
                "Texture a { filename = a.png resgroup = 1 }\n"
                "Texture b { filename = missing.png resgroup = 1 }\n"
                "Texture c { filename = c.png resgroup = 1 }\n"
                "Texture d { filename = a.png resgroup = 2 mipmap = true }\n"
                "Sound tick { filename = tick.wav resgroup = 2 }\n"
                "Music tune { filename = tune.xm amplify = 80 }\n"
                "Sprite hand { texture = c rect = 8, 0, 16, 32\n"
                "  hotspot = 8, 16 color = 80FFFFFF zorder = 0.2\n"
                "  blendmode = COLORADD flip = true, false }\n"
                "Sprite on_loose { texture = pics/loose.png rect = 0,0,8,8 }\n"
                "Animation gear { texture = a rect = 0, 0, 16, 16\n"
                "  frames = 4 fps = 8 mode = PINGPONG }\n"
                "Target screen { size = 512, 128 zbuffer = true }\n"
                "Distortion water { texture = c rect = 0, 0, 128, 32\n"
                "  mesh = 5, 3 color = 80FFFFFF zorder = 0.3 }\n"
                "StringTable words { filename = words.txt }\n");
  }

  FakeHge hge;
};

// Construction only parses, so a.png is not loaded until GetTexture asks for it. A second call
// returns the cached handle without loading again, and the script's mipmap flag reaches the loaded
// texture. A failed load and an unknown name both return 0.
TEST_F(ResScriptLoading, NothingLoadsUntilFirstUseThenOnce) {
  ResScriptManager rm("t.res");
  EXPECT_EQ(hge.LoadCount("a.png"), 0);
  HTEXTURE a = rm.GetTexture("a");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(rm.GetTexture("a"), a);
  EXPECT_EQ(hge.LoadCount("a.png"), 1);
  EXPECT_FALSE(hge.TextureOf(a)->mipmap);
  EXPECT_TRUE(hge.TextureOf(rm.GetTexture("d"))->mipmap);
  EXPECT_EQ(rm.GetTexture("b"), 0u);
  HMUSIC tune = rm.GetMusic("tune");
  ASSERT_NE(tune, 0u);
  EXPECT_EQ(hge.amplification[tune], 80);
  HTARGET screen = rm.GetTarget("screen");
  ASSERT_NE(screen, 0u);
  EXPECT_EQ(hge.Texture_GetWidth(screen, false), 512);
  EXPECT_EQ(rm.GetTarget("nowhere"), 0u);
}

// Sprites are cut from textures fetched through the same manager, so the sprite's handle equals
// GetTexture("c"). A blend of 3 is the sprite default with COLORADD applied. The mesh has 5
// columns and 3 rows, so (4, 2) is its last vertex, and it still carries the script's colour.
TEST_F(ResScriptLoading, SpriteIsCutFromItsTextureWithItsLooks) {
  ResScriptManager rm("t.res");
  auto hand = rm.GetSprite("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand, rm.GetSprite("hand"));
  EXPECT_EQ(hand->GetTexture(), rm.GetTexture("c"));
  float x, y, w, h;
  hand->GetTextureArea(&x, &y, &w, &h);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 32);
  float hx, hy;
  hand->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 8);
  EXPECT_EQ(hy, 16);
  EXPECT_EQ(hand->GetVertexColor(), 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(hand->GetVertexDepth(), 0.2f);
  EXPECT_EQ(hand->GetBlend(), 3);
  bool fx, fy;
  hand->GetFlip(&fx, &fy);
  EXPECT_TRUE(fx);
  EXPECT_FALSE(fy);

  auto gear = rm.GetAnimation("gear");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->GetFrames(), 4);
  EXPECT_EQ(gear->GetMode(), 6);
  EXPECT_EQ(rm.GetSprite("gear"), nullptr);  // names are per kind

  auto water = rm.GetDistortionMesh("water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->GetColumns(), 5);
  EXPECT_EQ(water->GetColor(4, 2), 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(water->GetZ(0, 0), 0.3f);

  auto words = rm.GetStringTable("words");
  ASSERT_NE(words, nullptr);
  EXPECT_STREQ(words->Find("hello"), "Hello");
}

// A name no script declares is tried as a file path for textures, effects, string tables, raw
// resources and streams. A file that is found loads once and is declared under its path with the
// group given. GetResource reports the byte size, which is 2 for "xm".
TEST_F(ResScriptLoading, UndeclaredFileNamesAreLoadedAndDeclared) {
  ResScriptManager rm("t.res");
  HTEXTURE loose = rm.GetTexture("pics/loose.png", 4);
  ASSERT_NE(loose, 0u);
  EXPECT_EQ(rm.GetTexture("pics/loose.png"), loose);
  EXPECT_EQ(hge.LoadCount("pics/loose.png"), 1);
  EXPECT_EQ(rm.Find(kResKindTexture, "pics/loose.png")->resgroup(), 4);
  EXPECT_NE(rm.GetEffect("tick.wav"), 0u);
  EXPECT_NE(rm.GetStringTable("words.txt"), nullptr);
  uint32_t size = 0;
  EXPECT_NE(rm.GetResource("tune.xm", 0, &size), nullptr);
  EXPECT_EQ(size, 2u);

  // A missing file is none and declares nothing.
  EXPECT_EQ(rm.GetTexture("nope.png"), 0u);
  EXPECT_EQ(rm.GetStream("nope.ogg"), 0u);
  EXPECT_EQ(rm.GetStringTable("nope.txt"), nullptr);
  EXPECT_EQ(rm.Find(kResKindTexture, "nope.png"), nullptr);
  // The other kinds never guess a file.
  EXPECT_EQ(rm.GetSprite("pics/loose.png"), nullptr);
  EXPECT_EQ(rm.GetFont("pics/loose.png"), nullptr);
}

// Precache returns false at the first load that fails and leaves the rest of that group, and every
// other group, untouched.
TEST_F(ResScriptLoading, PrecacheStopsAtTheFirstFailureNewestFirst) {
  ResScriptManager rm("t.res");
  // Group 1 in list order is c, b, a: b fails, so a is never tried.
  EXPECT_FALSE(rm.Precache(1));
  EXPECT_EQ(hge.LoadCount("c.png"), 1);
  EXPECT_EQ(hge.LoadCount("missing.png"), 1);
  EXPECT_EQ(hge.LoadCount("a.png"), 0);
  EXPECT_FALSE(rm.Find(kResKindTexture, "d")->IsLoaded());

  EXPECT_TRUE(rm.Precache(2));
  EXPECT_TRUE(rm.Find(kResKindTexture, "d")->IsLoaded());
  EXPECT_TRUE(rm.Find(kResKindEffect, "tick")->IsLoaded());
  // tune has no resgroup, so precaching group 2 leaves it out.
  EXPECT_FALSE(rm.Find(kResKindMusic, "tune")->IsLoaded());
}

// Group 0 stands for every group. It also loads kinds built on other resources, such as the sprite
// on texture a, and resources declared with no group.
TEST_F(ResScriptLoading, PrecacheOfEverythingLoadsEveryKind) {
  hge.AddFile("ok.res",
              "Texture a { filename = a.png resgroup = 1 }\n"
              "Sprite s { texture = a resgroup = 2 }\n"
              "Target t { }\nStringTable w { filename = words.txt }\n");
  ResScriptManager rm("ok.res");
  EXPECT_TRUE(rm.Precache(0));
  for (auto [kind, name] : {std::pair{kResKindTexture, "a"},
                            {kResKindSprite, "s"},
                            {kResKindTarget, "t"},
                            {kResKindStringTable, "w"}})
    EXPECT_TRUE(rm.Find(kind, name)->IsLoaded()) << name;
}

// Purge(2) frees only group 2, so c, loaded on demand in group 1, stays. Reloading d counts a
// second load of a.png, the file d shares with a. Purge(0) then frees every group and leaves the
// fake with no textures.
TEST_F(ResScriptLoading, PurgeFreesOneGroupAndLaterUseLoadsAgain) {
  ResScriptManager rm("t.res");
  ASSERT_TRUE(rm.Precache(2));
  rm.GetTexture("c");
  rm.Purge(2);
  EXPECT_FALSE(rm.Find(kResKindTexture, "d")->IsLoaded());
  EXPECT_FALSE(rm.Find(kResKindEffect, "tick")->IsLoaded());
  EXPECT_TRUE(rm.Find(kResKindTexture, "c")->IsLoaded());
  EXPECT_NE(rm.GetTexture("d"), 0u);
  EXPECT_EQ(hge.LoadCount("a.png"), 2);
  rm.Purge(0);
  EXPECT_FALSE(rm.Find(kResKindTexture, "c")->IsLoaded());
  EXPECT_TRUE(hge.textures.empty());
}

// throw_on_load makes the fake throw while loading blob.bin. The manager lets a runtime_error out
// whose message ends with the resource's name.
TEST_F(ResScriptLoading, LoadingExceptionNamesTheResource) {
  hge.AddFile("x.res", "Resource blob { filename = blob.bin resgroup = 3 }\n");
  hge.throw_on_load = "blob.bin";
  ResScriptManager rm("x.res");
  try {
    rm.Precache(3);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "disk on fire can't load resource RESTYPE index 1 res name: "
                 "blob");
  }
}

// ChangeScript frees what was loaded and drops the old declarations before reading the new script,
// so only z is known afterwards.
TEST_F(ResScriptLoading, ChangeScriptForgetsEverythingBefore) {
  hge.AddFile("other.res", "Texture z { filename = c.png }\n");
  ResScriptManager rm("t.res");
  rm.GetTexture("a");
  rm.ChangeScript("other.res");
  EXPECT_TRUE(hge.textures.empty());
  EXPECT_EQ(rm.Find(kResKindTexture, "a"), nullptr);
  EXPECT_NE(rm.GetTexture("z"), 0u);
}

}  // namespace
