/*
 * Checks the debug module through its free functions and global state. The system font fails to
 * load when no engine is set, and a second init is fatal. Developer mode saves each control's
 * enabled and static flags from a provider callback and restores them when it ends. The overlay
 * text is formatted and placed beside the cursor. Developer mode can be switched from scripts, and
 * `hge.log` writes its arguments to the engine's log file. Fatal errors are caught with FatalText
 * and read back with MessageOf.
 */
#include "app/debug.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/globals.h"
#include "support/script_fixture.h"

TEST(DebugTest, SystemFontFailsOnceThenSecondInitIsFatal) {
  // Without an engine nothing can be loaded.
  HGE* saved = g_hge;
  // With g_hge cleared DebugInit has no engine to load the font with; the saved pointer is put
  // back at the end so later tests keep their engine.
  g_hge = nullptr;
  EXPECT_EQ(MessageOf(FatalText([] { DebugInit(); })),
            "not found system font file: assets/system/font/font.fnt");
  // The failed first call still counts as an init, so the second call fails on the repeat check,
  // not on the font.
  EXPECT_EQ(MessageOf(FatalText([] { DebugInit(); })),
            "Second time init debug.");
  // A failed init leaves no font behind for later callers.
  EXPECT_EQ(GetSystemFont(), nullptr);
  g_hge = saved;
}

TEST(DebugTest, DeveloperModeRestoresEveryControlsFlags) {
  struct Control {
    bool enabled, is_static;
  };
  std::vector<Control> controls{{false, true}, {true, false}, {false, false}};
  // SetDeveloperMode calls this provider for pointers to each control's two flags; they point into
  // `controls`, which is never resized, so they stay valid until the provider is cleared.
  SetDeveloperModeControls([&] {
    std::vector<DeveloperModeFlags> flags;
    for (Control& c : controls) flags.push_back({&c.enabled, &c.is_static});
    return flags;
  });
  // Switching on forces every control to enabled and non-static, whatever it held before.
  SetDeveloperMode(true);
  EXPECT_TRUE(IsDeveloperMode());
  for (const Control& c : controls) {
    EXPECT_TRUE(c.enabled);
    EXPECT_FALSE(c.is_static);
  }
  SetDeveloperMode(true);  // a second "on" must not forget the originals
  // The flags return to the originals taken at the first "on": {false, true}, {true, false} and
  // {false, false}.
  SetDeveloperMode(false);
  EXPECT_FALSE(IsDeveloperMode());
  EXPECT_FALSE(controls[0].enabled);
  EXPECT_TRUE(controls[0].is_static);
  EXPECT_TRUE(controls[1].enabled);
  EXPECT_FALSE(controls[2].enabled);
  // The provider captures locals of this test by reference, so it is cleared before they go out of
  // scope.
  SetDeveloperModeControls(nullptr);
}

TEST(DebugTest, OverlayTextAndPlacement) {
  // The overlay text gets a second line with the mouse position; whole numbers print without a
  // fraction (10) and others keep it (20.5).
  EXPECT_EQ(DeveloperOverlayText("id = \"b\"", 10, 20.5f),
            "id = \"b\"\nmouse pos: {10, 20.5}");
  struct Case {
    float x, y, tx, ty;
  };
  // Text of 100 x 40 pixels.
  for (const Case& c : {Case{10, 20, 42, 20}, Case{512, 20, 412, 20},
                        Case{10, 384, 42, 344}, Case{600, 700, 500, 660}}) {
    float tx = 0, ty = 0;
    // Expected results: at (10, 20) the text sits 32 px right of the cursor at its y (42, 20). At
    // x 512 it moves to the cursor's left by its full width (412 = 512 - 100), and at y 384 it
    // moves above by its full height (344 = 384 - 40).
    DeveloperOverlayPlace(c.x, c.y, 100, 40, &tx, &ty);
    EXPECT_EQ(tx, c.tx) << c.x << "," << c.y;
    EXPECT_EQ(ty, c.ty) << c.x << "," << c.y;
  }
}

TEST(DebugTest, DeveloperModeFromScripts) {
  GameHarness harness;
  harness.Start(GameHarness::Options().Script());
  ASSERT_EQ(0,
            luaL_dostring(harness.L,
                          "hge.set_developer_mode(true) a = hge.is_debug()"));
  EXPECT_TRUE(IsDeveloperMode());
  // Called with no argument, the binding turns developer mode off.
  ASSERT_EQ(0, luaL_dostring(harness.L, "hge.set_developer_mode()"));
  EXPECT_FALSE(IsDeveloperMode());
}

TEST(DebugTest, ScriptLogLineIsLiteral) {
  std::string path = std::string(BINARY_DIR) + "/script_log_test.log";
  std::remove(path.c_str());
  // A real engine instance is made here so the log goes to a file that can be read back
  // afterwards.
  HGE* hge = hgeCreate(HGE_VERSION);
  HGE* saved = g_hge;
  g_hge = hge;
  hge->System_SetState(HGE_LOGFILE, path.c_str());
  lua_init();
  // The expected lines show how `hge.log` writes: each argument as text followed by a space, then
  // a newline. nil and true are written as words, a table and a function as "some table" and "some
  // function", and 1e20 as 1e+20. A leading "100% %s" is written as it stands, not used as a
  // format.
  ASSERT_EQ(0, luaL_dostring(g_lua_state,
                             "hge.log(1, 'a', nil, true) "
                             "hge.log('100% %s', 2.5, {}, print, 1e20)"));
  // The script state is shut down and the log path cleared before the engine is released; the file
  // is read only after that.
  script::shutdown();
  hge->System_SetState(HGE_LOGFILE, "");
  g_hge = saved;
  hge->Release();
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("1 a nil true \n"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("100% %s 2.5 some table some function 1e+20 \n"),
            std::string::npos)
      << text.str();
}
