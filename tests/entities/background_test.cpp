// Screen backgrounds: the background table, the cross-faded ring of
// sprites, drawing order, and the script functions that change them.
#include <cstdio>
#include <fstream>

#include "engine/hge_sprite.h"
#include "entities/back_ground.h"
#include "managers/resourse_manager.h"
#include "screens/ascreen.h"
#include "support/screens_fixture.h"

namespace {

// Minimal concrete screen. Its one override handles no control click, returning false.
class PlainScreen : public AScreen {
 public:
  using AScreen::AScreen;
  bool OnControlClick(int) override { return false; }
};

// Each test writes its resource file under a name that includes the test's name, so tests never
// share files. The four 64 x 32 images back one sprite each.
class BackGroundTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    prefix_ = std::string(BINARY_DIR) + "/background_test_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const char* name : {"a.png", "b.png", "c.png", "main.png"})
      hge.AddImage(name, 64, 32);
    std::ofstream(prefix_ + ".res")
        << "Texture ta { filename = a.png }\n"
           "Texture tb { filename = b.png }\n"
           "Texture tc { filename = c.png }\n"
           "Texture tm { filename = main.png }\n"
           "Sprite spr_a { texture = ta rect = 0, 0, 64, 32 }\n"
           "Sprite spr_b { texture = tb rect = 0, 0, 64, 32 }\n"
           "Sprite spr_c { texture = tc rect = 0, 0, 64, 32 }\n"
           "Sprite spr_main { texture = tm rect = 0, 0, 64, 32 }\n";
    harness_.Start(GameHarness::Options().Resources(prefix_ + ".res"));
  }
  // No screen stays current after the test. The files are removed whether or not the test passed.
  void TearDown() override {
    AGameWindow::SetScreenById("");
    std::remove((prefix_ + ".res").c_str());
    std::remove((prefix_ + ".lua").c_str());
    ScreensTest::TearDown();
  }

  // The background of the script value `code`.
  std::unique_ptr<BackGround> Make(const std::string& code) {
    Run("value = " + code);
    lua_getglobal(L, "value");
    std::unique_ptr<BackGround> background;
    try {
      background = std::make_unique<BackGround>(L, "bg", "scr", 0);
    } catch (...) {
      lua_pop(L, 1);
      throw;
    }
    lua_pop(L, 1);
    return background;
  }
  std::string MakeFatal(const std::string& code) {
    return FatalText([&] { Make(code); });
  }
  // A quad's texture identifies which sprite drew it.
  HTEXTURE Texture(const char* sprite) {
    return harness_.resources->GetSprite(sprite)->GetTexture();
  }

  std::string prefix_;
};

// Three sprites. The ring repeats the first at its end, so it holds four entries.
const char kRing[] =
    "{ position = { 10, 20 }, "
    "sprites_liner_interpolation = { 'spr_a', 'spr_b', 'spr_c' } }";

}  // namespace

TEST_F(BackGroundTest, RingClosesOnItsFirstSpriteAndCrossFades) {
  auto background = Make(kRing);
  const auto& ring = background->GetRingSprites();
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_EQ(ring[3], ring[0]);
  EXPECT_EQ(background->GetCurrentSpritesIndex(), 0.0f);

  // Index 1.25 lies between ring[1] (spr_b) and ring[2] (spr_c) with fraction 0.25. spr_b gets
  // alpha 0.75 * 255, truncated to 0xBF, and spr_c gets 0.25 * 255, truncated to 0x3F. The lower
  // index is drawn first.
  background->SetCurrentSpritesIndex(1.25f);
  hge.quads.clear();
  background->Render();
  ASSERT_EQ(hge.quads.size(), 2u);
  EXPECT_EQ(hge.quads[0].tex, Texture("spr_b"));
  EXPECT_EQ(hge.quads[0].v[0].col, 0xBFFFFFFFu);
  EXPECT_EQ(hge.quads[1].tex, Texture("spr_c"));
  EXPECT_EQ(hge.quads[1].v[0].col, 0x3FFFFFFFu);
  EXPECT_FLOAT_EQ(hge.quads[1].v[0].x, 10.0f);
  EXPECT_FLOAT_EQ(hge.quads[1].v[0].y, 20.0f);

  // Past the last listed sprite the ring fades back to the first.
  background->SetCurrentSpritesIndex(2.5f);
  EXPECT_EQ(ring[2]->GetVertexColor() >> 24, 0x7Fu);
  EXPECT_EQ(ring[0]->GetVertexColor() >> 24, 0x7Fu);
  // A whole index draws only that ring entry, fully opaque.
  background->SetCurrentSpritesIndex(3.0f);
  hge.quads.clear();
  background->Render();
  ASSERT_EQ(hge.quads.size(), 1u);
  EXPECT_EQ(hge.quads[0].tex, Texture("spr_a"));
  EXPECT_EQ(hge.quads[0].v[0].col, 0xFFFFFFFFu);

  for (const char* bad : {"-0.1", "4.5"}) {
    EXPECT_EQ(MessageOf(FatalText(
                  [&] { background->SetCurrentSpritesIndex(std::stof(bad)); })),
              std::string("incorrect index for SetCurrentSpritesIndex. index "
                          "= ") +
                  bad + "index should be in range (0:2)");
  }
  EXPECT_EQ(background->GetCurrentSpritesIndex(), 3.0f);
}

TEST_F(BackGroundTest, BadTablesAreFatal) {
  EXPECT_EQ(MessageOf(MakeFatal("5")), "background is not a table.");
  EXPECT_EQ(MessageOf(MakeFatal("{ parts = { 5 } }")), "part have error row.");
  // A table entry where a sprite name is expected gives the nil error.
  std::string nil =
      MakeFatal("{ sprites_liner_interpolation = { 'spr_a', {} } }");
  EXPECT_EQ(ReporterOf(nil), "BackGround::BackGround");
  EXPECT_EQ(MessageOf(nil), "Nil value occure");
  // An unknown name is skipped, which leaves too few.
  EXPECT_EQ(MessageOf(MakeFatal(
                "{ sprites_liner_interpolation = { 'spr_a', 'nowhere' } }")),
            "Minimum 2 sprites needed for sprites_liner_interpolation in "
            "screen: scr");
  EXPECT_EQ(MessageOf(MakeFatal("{ sprite = 'nowhere' }")),
            "Can't load sprite with id nowhere");
  // Every value of Lua's stack is where it was.
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(BackGroundTest, ScreenDrawsItsBackgroundAndScriptsChangeIt) {
  std::ofstream(prefix_ + ".lua")
      << "with_back = { background = { sprite = 'spr_main', position = "
         "{ 5, 6 }, sprites_liner_interpolation = { 'spr_a', 'spr_b' } } }\n"
         "plain = {}\n";
  auto screen =
      std::make_shared<PlainScreen>(nullptr, prefix_ + ".lua", "with_back");
  EXPECT_EQ(screen->GetBackgroundName(), "with_back");
  hge.quads.clear();
  // The main sprite comes first at (5, 6). Then spr_a at index 0 is fully opaque, and spr_b is
  // drawn with alpha 0.
  screen->RenderBackground();
  // The main sprite under the ring, whose next sprite is drawn even while
  // transparent.
  ASSERT_EQ(hge.quads.size(), 3u);
  EXPECT_EQ(hge.quads[0].tex, Texture("spr_main"));
  EXPECT_FLOAT_EQ(hge.quads[0].v[0].x, 5.0f);
  EXPECT_EQ(hge.quads[1].tex, Texture("spr_a"));
  EXPECT_EQ(hge.quads[2].v[0].col, 0x00FFFFFFu);

  // The script functions act on the current screen, so it is added, tracked and made current
  // first.
  AGameWindow::AddScreen(screen);
  Track("with_back");
  AGameWindow::SetScreenById("with_back");
  // An empty name removes the main sprite, leaving the ring.
  Exec("hge.set_screen_inter_index(1.5) hge.set_screen_back('')");
  EXPECT_EQ(screen->GetBackground()->GetCurrentSpritesIndex(), 1.5f);
  EXPECT_EQ(screen->GetBackground()->GetSprite(), nullptr);
  Exec("hge.set_screen_back('spr_c')");
  EXPECT_EQ(screen->GetBackground()->GetSprite(),
            harness_.resources->GetSprite("spr_c"));
  EXPECT_NE(ExecFatal("hge.set_screen_inter_index(7)"), "<no error>");

  // A table without a background gives no background, an empty name and nothing drawn.
  PlainScreen plain(nullptr, prefix_ + ".lua", "plain");
  EXPECT_EQ(plain.GetBackground(), nullptr);
  EXPECT_EQ(plain.GetBackgroundName(), "");
  hge.quads.clear();
  plain.RenderBackground();
  EXPECT_TRUE(hge.quads.empty());
}
