/*
 * Tests loading the default cursor from a Lua script and the Lua functions that drive the cursor
 * manager. A parameterized suite gives broken script files and checks that each fatal message
 * starts with that file's own prefix. The other tests use the fixture's fake engine `hge` and read
 * back the cursor's animation settings, or start a game harness with a cursor manager and run Lua
 * against it. In CursorScriptTest the image and the resource script must be added before the
 * harness starts, because the harness loads that script.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/hge_animation.h"
#include "managers/cursor_manager.h"
#include "managers/resourse_manager.h"
#include "support/script_fixture.h"

namespace {

using DefaultCursorTest = ScriptTest;

// One bad-script case: a file name under TEST_DATA_DIR/cursor, and the text the fatal message must
// begin with.
struct BadScriptCase {
  const char* script;
  const char* message_start;
};

class DefaultCursorErrors
    : public DefaultCursorTest,
      public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(DefaultCursorErrors, AreFatalWithTheirOwnText) {
  // The lambda's fatal error is turned into its message text, so the test can compare it instead
  // of the process ending.
  const std::string message = MessageOf(FatalText([] {
    LoadDefaultCursor(
        g_hge, std::string(TEST_DATA_DIR) + "/cursor/" + GetParam().script);
  }));
  // find returning 0 means the message begins with the prefix, so any text after it (such as the
  // reason a file failed to open) can vary; the full message is printed on failure.
  EXPECT_EQ(0u, message.find(GetParam().message_start)) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DefaultCursorErrors,
    ::testing::Values(
        BadScriptCase{"absent.lua", "cannot open "},
        BadScriptCase{"broken.lua", TEST_DATA_DIR "/cursor/broken.lua:"},
        BadScriptCase{"no_function.lua",
                      "Can't find global function for loading system cursor: "
                      "'LoadSystemCursor'."},
        BadScriptCase{"failing.lua", "lua panic function: "},
        BadScriptCase{"not_table.lua",
                      "global function for loading system cursor: "
                      "'LoadSystemCursor' should return table."},
        BadScriptCase{"missing_texture.lua",
                      "Can't load texture for system cursor. Check this path: "
                      "'missing.png'."}));

TEST_F(DefaultCursorTest, DemoCursorIsAnAnimatedPointerThatOwnsItsTexture) {
  // A 192 by 32 image holds six 32-pixel frames side by side (192 / 32 = 6), which matches the
  // frame count and width checked below.
  hge.AddImage("assets/pictures/cursor_brass.png", 192, 32);
  // With no script path the call loads the demo cursor, whose texture is the image added above.
  auto cursor = LoadDefaultCursor(&hge);
  EXPECT_EQ("default", cursor->GetName());
  EXPECT_FLOAT_EQ(3.0f, cursor->GetReplayTime());
  hgeAnimation& animation = cursor->GetAnimation();
  EXPECT_EQ(6, animation.GetFrames());
  // The mode is the two flags combined with bitwise OR: the animation plays forward and then back.
  EXPECT_EQ(HGEANIM_FORWARD | HGEANIM_PINGPONG, animation.GetMode());
  EXPECT_TRUE(animation.IsPlaying());
  float hot_x = 0, hot_y = 0;
  animation.GetHotSpot(&hot_x, &hot_y);
  EXPECT_FLOAT_EQ(2.0f, hot_x);
  EXPECT_FLOAT_EQ(2.0f, hot_y);
  EXPECT_FLOAT_EQ(32.0f, animation.GetWidth());

  // Dropping the only owner destroys the cursor, and its texture must be freed with it, which
  // leaves the fake engine with no textures.
  cursor.reset();
  EXPECT_TRUE(hge.textures.empty());
}

TEST_F(DefaultCursorTest, CursorWithoutAnimationIsFatal) {
  EXPECT_EQ("anim is NULL.", MessageOf(FatalText([this] {
              // Building a cursor with a null animation is fatal; this checks the exact text.
              Helpers::Cursor cursor(&hge, "hand", nullptr, 1.0f);
            })));
}

class CursorScriptTest : public DefaultCursorTest {
 protected:
  void SetUp() override {
    DefaultCursorTest::SetUp();
    // 128 pixels wide gives the four 32-pixel frames that hand_anim declares.
    hge.AddImage("cursor.png", 128, 32);
    hge.AddFile("static.res",
                "Texture cursor_tex { filename = cursor.png }\n"
                "Animation hand_anim { texture = cursor_tex "
                "rect = 0, 0, 32, 32 frames = 4 fps = 10 }\n");
    // Options is a builder: the static resource script plus a cursor manager.
    harness_.Start(GameHarness::Options().Resources("static.res").Cursor());
    // The harness owns the manager; the fixture only keeps a pointer to it.
    manager = harness_.cursor.get();
  }

  CursorManager* manager = nullptr;
};

TEST_F(CursorScriptTest, AddedCursorWithTimeZeroReplaysOnClicks) {
  Run("hge.cursor_add('hand', 'hand_anim', 0)\n"
      "hge.cursor_add('glint', 'hand_anim', 2.5)\n"
      "hge.cursor_select('hand')");
  ASSERT_NE(nullptr, manager->GetCurrent());
  EXPECT_EQ("hand", manager->GetCurrent()->GetName());
  // A time of 0 is stored as -1, which per the test name means the cursor replays on clicks
  // instead of on a timer; the nonzero 2.5 is kept as given.
  EXPECT_FLOAT_EQ(-1.0f, manager->GetCurrent()->GetReplayTime());
  Run("hge.cursor_select('glint')");
  EXPECT_FLOAT_EQ(2.5f, manager->GetCurrent()->GetReplayTime());

  EXPECT_EQ("anim is NULL.", MessageOf(FatalText([this] {
              // An unknown animation name leaves the cursor without an animation, which gives the
              // same fatal error as the null constructor above.
              luaL_loadstring(L, "hge.cursor_add('x', 'no_such_anim', 1)");
              script::protected_call(L, 0, 0);
            })));
}

TEST_F(CursorScriptTest, WithoutAManagerTheFunctionsDoNothing) {
  // With the global pointer cleared, every hge.cursor_* call returns without acting, while the
  // harness still holds the manager checked below.
  g_cursor_manager = nullptr;
  // Not even a cursor without animation is built.
  Run("hge.cursor_add('x', 'no_such_anim', 1) hge.cursor_select('x')\n"
      "hge.cursor_hide(true) hge.cursor_show_system(true)\n"
      "hge.cursor_disable_buttons(true) hge.cursor_detach_ge()\n"
      "id = hge.cursor_get_ge_id()");
  // cursor_get_ge_id gives no value here, which reads back as empty text.
  EXPECT_EQ("", GlobalText("id"));
  EXPECT_EQ(nullptr, manager->GetCurrent());
  EXPECT_FALSE(manager->IsHidden());
  EXPECT_FALSE(manager->IsSystem());
}

TEST_F(CursorScriptTest, MouseAndCarriedEntityQueries) {
  // The script reads the fake engine's mouse position.
  hge.mouse_x = 12.5f;
  hge.mouse_y = 40.0f;
  Run("x, y = hge.cursor_get_pos()\n"
      "id = hge.cursor_get_ge_id()\n"
      "over = tostring(hge.cursor_is_over_screen())\n"
      "hge.cursor_set_pos(x + 1, y + 2)\n"
      "hge.cursor_hide(true)\n"
      "hge.cursor_attach_interactive_item('key')");
  EXPECT_EQ("12.5", GlobalText("x"));
  EXPECT_EQ("", GlobalText("id")) << "nothing carried";
  EXPECT_EQ("true", GlobalText("over"));
  // The script moved the mouse by (1, 2): 12.5 + 1 = 13.5 and 40 + 2 = 42.
  EXPECT_FLOAT_EQ(13.5f, hge.mouse_x);
  EXPECT_FLOAT_EQ(42.0f, hge.mouse_y);
  EXPECT_TRUE(manager->IsHidden());
  ASSERT_FALSE(hge.log.empty());
  // Attaching the item 'key' here only writes a log line, and that last line must begin with
  // "WARNING: ".
  EXPECT_EQ(0u, hge.log.back().find("WARNING: ")) << hge.log.back();
}

}  // namespace
