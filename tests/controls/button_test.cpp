// Buttons: state pictures and caption drawing, hover, press and release with
// their callbacks and sounds, hit masks, the rotated hit test, events and
// the button functions of the script library.
#include "controls/button.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/acontrol.h"
#include "controls/control_factory.h"
#include "controls/transform_button.h"
#include "engine/hge_font.h"
#include "engine/hge_gui.h"
#include "events/event.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "support/control_table_fixture.h"
#include "support/fake_hge.h"
#include "support/plain_hint.h"

namespace {

using Controls::Button;
using Controls::TransformButton;

// A pixel with zero alpha; the mask tests treat it as a miss.
constexpr uint32_t kClear = 0x00000000;
// A pixel with full alpha, counted as a hit.
constexpr uint32_t kOpaque = 0xFF000000;
// Caption font and picture files come from the test data folder.
const std::string kMediaDir = std::string(TEST_DATA_DIR) + "/media/";

// Loads buttons from Lua tables through ControlTableTest. That base supplies Calls(), which
// returns each 'record' callback as "id,args", Drawn(), which lists the files of the drawn
// pictures, and MouseAt, Run and the script state L.
class ButtonTest : public ControlTableTest {
 protected:
  // The handle that the audio resources give for the "click" effect.
  static constexpr HEFFECT kClick = 77;

  // The fake images and files are added first so that they already exist when the base SetUp runs.
  void SetUp() override {
    // One picture per state, and a 4 x 2 mask whose left half is clear.
    for (const char* name : {"up.png", "over.png", "down.png", "off.png"})
      hge.AddImage(name, 8, 8);
    // A 4 x 2 mask whose two left columns are clear and two right columns opaque.
    hge.AddImage("mask.png", 4, 2,
                 {kClear, kClear, kOpaque, kOpaque,  //
                  kClear, kClear, kOpaque, kOpaque});
    hge.AddImage(kMediaDir + "test.png", 64, 16);
    // The resource script defines a sprite per state, the mask sprite and the caption font.
    hge.AddFile("b.res",
                "Sprite up { texture = up.png rect = 0, 0, 8, 8 }\n"
                "Sprite over { texture = over.png rect = 0, 0, 8, 8 }\n"
                "Sprite down { texture = down.png rect = 0, 0, 8, 8 }\n"
                "Sprite off { texture = off.png rect = 0, 0, 8, 8 }\n"
                "Sprite mask { texture = mask.png rect = 0, 0, 4, 2 }\n"
                "Font caption { filename = " +
                    kMediaDir + "test.fnt }\n");
    hge.AddFile("effects.ini", "");
    ControlTableTest::SetUp();
  }
  // The audio resources give kClick for "click" and 0 for any other effect; Player() is needed for
  // dispatching events to the buttons.
  GameHarness::Options Services() override {
    AudioManager::Resources sounds;
    sounds.effect = [](const std::string& name) -> HEFFECT {
      return name == "click" ? kClick : 0;
    };
    return GameHarness::Options()
        .Resources("b.res")
        .Audio("effects.ini", sounds)
        .Player();
  }

  template <class Control = Button>
  std::shared_ptr<Control> Load(const std::string& table) {
    return ControlTableTest::Load<Control>(table);
  }
  // A 40 x 20 button at (100, 50) with all four state pictures.
  std::shared_ptr<Button> Pictured(const std::string& extra = "") {
    return Load(
        "{id = 'play', kind = 'button', rect = {100, 50, 40, 20},"
        " sprites = {up = 'up', over = 'over', down = 'down', disable = 'off'},"
        " on_mouse_over = 'record', on_mouse_move = 'record',"
        " on_mouse_l_button = 'record', on_mouse_r_button = 'record'" +
        extra + "}");
  }
  // Runs the action and returns the fatal message it raised.
  std::string Fatal(const std::function<void()>& action) {
    return MessageOf(FatalText(action));
  }
  // Runs the code through script::protected_call, so a script error ends in the fatal path and its
  // message is returned.
  std::string ScriptFatal(const std::string& code) {
    return Fatal([&] {
      luaL_loadstring(L, code.c_str());
      script::protected_call(L, 0, 0);
    });
  }
};

TEST_F(ButtonTest, NewButtonIsEnabledAndVisibleAndTheTableDecidesStatic) {
  // A table with no static key gives a non-static button that starts enabled, visible and in state
  // 0.
  auto button = Load("{id = 'b', kind = 'button'}");
  EXPECT_TRUE(button->bEnabled);
  EXPECT_TRUE(button->bVisible);
  EXPECT_FALSE(button->bStatic);
  EXPECT_TRUE(Load("{id = 'c', kind = 'button', static = true}")->bStatic);
  EXPECT_EQ(0, button->GetState());
}

TEST_F(ButtonTest, DrawsThePictureOfItsStateStretchedAndTinted) {
  auto button = Pictured(", color = '0x80FF0000'");
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "up.png"}, {1, "over.png"}, {2, "down.png"}, {3, "off.png"}};
  // States 0 to 3 draw the up, over, down and disable pictures, stretched from (100, 50) to (140,
  // 70) and tinted with the table colour.
  for (const auto& [state, file] : cases) {
    button->SetState(state);
    button->Render();
    ASSERT_EQ(1u, hge.quads.size()) << state;
    const hgeQuad quad = hge.quads[0];
    EXPECT_EQ(std::vector<std::string>{file}, Drawn()) << state;
    EXPECT_FLOAT_EQ(100.0f, quad.v[0].x);
    EXPECT_FLOAT_EQ(50.0f, quad.v[0].y);
    EXPECT_FLOAT_EQ(140.0f, quad.v[2].x);
    EXPECT_FLOAT_EQ(70.0f, quad.v[2].y);
    EXPECT_EQ(0x80FF0000u, quad.v[0].col);
  }
  // State 4 draws nothing.
  button->SetState(4);
  button->Render();
  EXPECT_TRUE(Drawn().empty());
  // The button tints its own copy, never the shared picture.
  EXPECT_EQ(0xFFFFFFFFu, harness_.resources->GetSprite("up")->GetVertexColor());
}

// A state with no picture draws nothing; it does not fall back to the up picture.
TEST_F(ButtonTest, MissingPictureDrawsNothingInItsState) {
  auto button = Load(
      "{id = 'b', kind = 'button', rect = {0, 0, 10, 10},"
      " sprites = {up = 'up'}}");
  button->MouseOver(true);
  ASSERT_EQ(1, button->GetState());
  button->Render();
  EXPECT_TRUE(Drawn().empty());
  button->MouseOver(false);
  button->Render();
  EXPECT_EQ(std::vector<std::string>{"up.png"}, Drawn());
}

TEST_F(ButtonTest, RenderOffsetShiftsThePicture) {
  auto button = Pictured();
  // x1 and y1 shift the top-left corner and x2 and y2 the bottom-right corner: 100 + 3 = 103, 50 +
  // 4 = 54, 140 + 5 = 145 and 70 + 6 = 76.
  button->SetRenderOffset(hgeRect(3, 4, 5, 6));
  button->Render();
  ASSERT_EQ(1u, hge.quads.size());
  EXPECT_FLOAT_EQ(103.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(54.0f, hge.quads[0].v[0].y);
  EXPECT_FLOAT_EQ(145.0f, hge.quads[0].v[2].x);
  EXPECT_FLOAT_EQ(76.0f, hge.quads[0].v[2].y);
}

// The shadow is drawn first at the offset in the shadow font's colour with
// the control's alpha; both fonts get their own colours back.
TEST_F(ButtonTest, CaptionDrawsShadowThenTextWithControlAlpha) {
  auto button = Load(
      "{id = 'b', kind = 'button', rect = {0, 0, 100, 40}, text = 'A',"
      " font = 'caption', shadow_font = 'caption', shadow_offset = {2, 3},"
      " color = '0x40FFFFFF'}");
  std::shared_ptr<hgeFont> font = harness_.resources->GetFont("caption");
  font->SetColor(0xFF112233);
  button->Render();
  ASSERT_EQ(2u, hge.quads.size());
  const hgeQuad shadow = hge.quads[0], caption = hge.quads[1];
  EXPECT_FLOAT_EQ(caption.v[0].x + 2, shadow.v[0].x);
  EXPECT_FLOAT_EQ(caption.v[0].y + 3, shadow.v[0].y);
  // Both quads take the alpha from the control colour (0x40) and the RGB from the font (0x112233).
  EXPECT_EQ(0x40112233u, shadow.v[0].col);
  EXPECT_EQ(0x40112233u, caption.v[0].col);
  // The font's own colour is restored after drawing.
  EXPECT_EQ(0xFF112233u, font->GetColor());
}

TEST_F(ButtonTest, NoShadowFontDrawsOnlyTheCaptionAndEmptyTextNothing) {
  auto button = Load(
      "{id = 'b', kind = 'button', rect = {0, 0, 100, 40}, text = 'A',"
      " font = 'caption', shadow_offset = {2, 3}}");
  button->Render();
  // Without a shadow font the offset has no effect and only the caption is drawn.
  EXPECT_EQ(1u, hge.quads.size());
  hge.quads.clear();
  // Empty text draws nothing at all.
  button->SetText("");
  button->Render();
  EXPECT_TRUE(hge.quads.empty());
}

// Opens the shadow helpers that labels and inputs draw with.
class ShadowProbe : public AControlWithShadow {
 public:
  // The control is built with the "label" kind.
  ShadowProbe() : AControlWithShadow("label") {}
  using AControlWithShadow::RenderShadow;
  using AControlWithShadow::RenderShadowInBoxCount;
};

TEST_F(ButtonTest, ShadowHelpersDrawOnlyWithAShadowFont) {
  ShadowProbe probe;
  // Without a shadow font the helper draws nothing.
  probe.RenderShadow(10, 20, HGETEXT_LEFT, "A");
  EXPECT_TRUE(hge.quads.empty());

  std::shared_ptr<hgeFont> font = harness_.resources->GetFont("caption");
  font->SetColor(0xFF445566);
  probe.SetShadowFont(font);
  probe.SetShadowOffset(hgeVector(2, 3));
  probe.SetColor(0x80FFFFFF);
  probe.RenderShadow(10, 20, HGETEXT_LEFT, "A");
  ASSERT_EQ(1u, hge.quads.size());
  // The alpha comes from the control (0x80) and the RGB from the shadow font (0x445566).
  EXPECT_EQ(0x80445566u, hge.quads[0].v[0].col);
  const float shadow_x = hge.quads[0].v[0].x;
  hge.quads.clear();
  font->Print(10, 20, HGETEXT_LEFT, "A");
  // The shadow is drawn 2 px to the right of where the plain font draws the same text.
  EXPECT_FLOAT_EQ(hge.quads[0].v[0].x + 2, shadow_x);
  hge.quads.clear();

  // The box helper takes a printf-style format; "AA" comes out as one quad here, and the font's
  // colour is restored afterwards.
  probe.RenderShadowInBoxCount(0, 0, 100, 20, HGETEXT_LEFT, 1, "%s", "AA");
  EXPECT_EQ(1u, hge.quads.size());
  EXPECT_EQ(0xFF445566u, font->GetColor());
}

TEST_F(ButtonTest, HoverCallsBackAndPlaysItsSoundOnlyWhenEntering) {
  auto button = Pictured(", on_mouse_over_snd = 'click'");
  button->MouseOver(true);
  EXPECT_EQ(1, button->GetState());
  // Entering from state 0 plays the hover sound once.
  EXPECT_EQ(std::vector<HEFFECT>{kClick}, hge.played);
  // Entering again from the pressed state is not a fresh hover.
  button->SetState(2);
  button->MouseOver(true);
  button->MouseOver(false);
  EXPECT_EQ(0, button->GetState());
  // The re-entry from the pressed state still calls back but plays no sound, and leaving returns
  // the button to state 0.
  EXPECT_EQ(1u, hge.played.size());
  EXPECT_EQ((std::vector<std::string>{"play,true", "play,true", "play,false"}),
            Calls());
}

TEST_F(ButtonTest, MoveReportsWholePixelsAndNeverClicks) {
  auto button = Pictured();
  // Coordinates are cut to whole pixels (3.7 gives 3, 9.2 gives 9); a move is never reported as a
  // click.
  EXPECT_FALSE(button->MouseMove(3.7f, 9.2f));
  EXPECT_EQ(std::vector<std::string>{"play,3,9"}, Calls());
}

TEST_F(ButtonTest, DisabledButtonIgnoresHoverMoveAndClicks) {
  auto button = Pictured(", interact_on_down = true");
  // State 3 is the disabled state, so no input reaches the callbacks.
  button->SetState(3);
  MouseAt(110, 60);
  button->MouseOver(true);
  EXPECT_FALSE(button->MouseMove(1, 1));
  EXPECT_FALSE(button->MouseLButton(true));
  EXPECT_FALSE(button->MouseRButton(true));
  EXPECT_EQ(3, button->GetState());
  EXPECT_TRUE(Calls().empty());
}

// Which of press and release the GUI list hears about as a click.
TEST_F(ButtonTest, InteractFlagsChooseWhichClickIsReported) {
  struct Case {
    const char* flags;
    bool press, release;
  };
  const Case cases[] = {
      {"", false, false},
      {", interact_on_up = true", false, true},
      {", interact_on_down = true", true, false},
      {", interact_on_up = true, interact_on_down = true", true, true},
  };
  MouseAt(110, 60);
  for (const Case& c : cases) {
    auto button = Pictured(c.flags);
    // Pressing moves the button to state 2 and releasing over it to state 1. The callbacks run on
    // both press and release; the flags only decide which of them returns true. The right button
    // follows the same rules.
    EXPECT_EQ(c.press, button->MouseLButton(true)) << c.flags;
    EXPECT_EQ(2, button->GetState());
    EXPECT_EQ(c.release, button->MouseLButton(false)) << c.flags;
    EXPECT_EQ(1, button->GetState());
    EXPECT_EQ(c.press, button->MouseRButton(true)) << c.flags;
    EXPECT_EQ(c.release, button->MouseRButton(false)) << c.flags;
    EXPECT_EQ((std::vector<std::string>{"play,true", "play,false", "play,true",
                                        "play,false"}),
              Calls());
  }
}

TEST_F(ButtonTest, ReleaseOutsideCallsNothingButLeavesTheHoverState) {
  auto button = Pictured(", interact_on_up = true");
  MouseAt(110, 60);
  button->MouseLButton(true);
  Calls();
  MouseAt(300, 60);
  // Released outside the button: no callback and no click, but the state becomes 1 rather than 0.
  EXPECT_FALSE(button->MouseLButton(false));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(1, button->GetState());
}

TEST_F(ButtonTest, FadingButtonIgnoresClicks) {
  // An alpha of 0xFE, one step short of opaque, is enough for the button to take no clicks and
  // stay in state 0.
  auto button = Pictured(", interact_on_down = true, color = '0xFEFFFFFF'");
  MouseAt(110, 60);
  EXPECT_FALSE(button->MouseLButton(true));
  EXPECT_EQ(0, button->GetState());
  EXPECT_TRUE(Calls().empty());
}

// The 4 x 2 mask stretched over 40 x 20: each mask pixel covers 10 x 10,
// and only its right half is opaque.
TEST_F(ButtonTest, HitSpriteLimitsHitsToItsOpaquePixels) {
  auto button = Load(
      "{id = 'b', kind = 'button', rect = {100, 50, 40, 20},"
      " sprites = {hit = 'mask'}}");
  // Each mask pixel covers 10 x 10, so hits lie at x 120 to 139. x 119 falls in clear column 1,
  // and x 140 and y 70 are outside the rectangle.
  const struct {
    float x, y;
    bool hit;
  } cases[] = {{105, 55, false}, {119, 69, false}, {120, 50, true},
               {139, 69, true},  {140, 60, false}, {130, 70, false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.hit, button->TestPoint(c.x, c.y)) << c.x << "," << c.y;
  // Without a mask the whole rectangle hits.
  EXPECT_TRUE(Pictured()->TestPoint(105, 55));
}

// Turned by +90 degrees, the engine draws the mask point (mx, my) at
// (-my, mx) from the top-left, and that is where it hits.
TEST_F(ButtonTest, TransformButtonHitsWhereTheTurnedMaskIsDrawn) {
  auto button = Load<TransformButton>(
      "{id = 't', kind = 'transform_button', rect = {100, 50, 40, 20},"
      " sprites = {hit = 'mask'}, angle = 90, scale = 3,"
      " hot_spot_offset = {20, 10}}");
  // The angle is given in degrees and stored in radians.
  EXPECT_NEAR(M_PI / 2, button->GetAngle(), 1e-6);
  // From the top-left, (-5, +25) is mask (25, 5), which lies in opaque column 2. (5, 5) falls in a
  // clear column, and (-25, 5) lies outside the mask.
  EXPECT_TRUE(button->TestPoint(100 - 5, 50 + 25));   // mask (25, 5)
  EXPECT_FALSE(button->TestPoint(100 - 5, 50 + 5));   // mask (5, 5)
  EXPECT_FALSE(button->TestPoint(100 - 5, 50 - 25));  // mask (-25, 5)
}

TEST_F(ButtonTest, TransformButtonDrawsThroughTheGlobalTransformWhenTurned) {
  auto plain = Load<TransformButton>(
      "{id = 'p', kind = 'transform_button', rect = {100, 50, 40, 20},"
      " sprites = {up = 'up'}}");
  plain->Render();
  // With no angle the button is drawn without touching the global transform.
  EXPECT_TRUE(hge.transforms.empty());

  auto turned = Load<TransformButton>(
      "{id = 't', kind = 'transform_button', rect = {100, 50, 40, 20},"
      " sprites = {up = 'up'}, angle = 180, scale = 2,"
      " hot_spot_offset = {20, 10}}");
  hge.quads.clear();
  turned->Render();
  ASSERT_EQ(2u, hge.transforms.size());
  // The transform is centred at the rectangle's corner plus the hot-spot offset, (100 + 20, 50 +
  // 10), with no shift, a rotation of pi and a scale of 2 on both axes.
  const std::array<float, 7> set = hge.transforms[0];
  EXPECT_EQ(120.0f, set[0]);
  EXPECT_EQ(60.0f, set[1]);
  EXPECT_EQ(0.0f, set[2]);
  EXPECT_EQ(0.0f, set[3]);
  EXPECT_NEAR(M_PI, set[4], 1e-6);
  EXPECT_EQ(2.0f, set[5]);
  EXPECT_EQ(2.0f, set[6]);
  // The second call resets the transform with all zeros; the picture is drawn once between the two
  // calls.
  EXPECT_EQ((std::array<float, 7>{}), hge.transforms[1]);
  EXPECT_EQ(1u, hge.quads.size());
}

TEST_F(ButtonTest, FocusSetsHoverStateExceptWhenDisabledHiddenOrInvisible) {
  auto button = Pictured();
  // Focus gives the hover state and taking it away gives state 0, but states 3 and 4 and an
  // invisible button stay as they were.
  button->Focus(true);
  EXPECT_EQ(1, button->GetState());
  EXPECT_TRUE(button->IsFocused());
  button->Focus(false);
  EXPECT_EQ(0, button->GetState());
  for (int state : {3, 4}) {
    button->SetState(state);
    button->Focus(true);
    EXPECT_EQ(state, button->GetState());
  }
  button->SetState(0);
  button->bVisible = false;
  button->Focus(true);
  EXPECT_EQ(0, button->GetState());
  button->SetState(2);
  // Reset clears both the state and the previous state to 0.
  button->Reset();
  EXPECT_EQ(0, button->GetState());
  EXPECT_EQ(0, button->GetPreviousState());
}

TEST_F(ButtonTest, SetStateDecidesVisibleAndEnabled) {
  auto button = Pictured();
  const struct {
    int state;
    bool visible, enabled;
  } cases[] = {{0, true, true},
               {1, true, true},
               {2, true, true},
               {3, true, false},
               {4, false, false}};
  // States 0 to 2 keep the button visible and enabled, 3 disables it, and 4 also hides it.
  for (const auto& c : cases) {
    button->SetState(c.state);
    EXPECT_EQ(c.visible, button->bVisible) << c.state;
    EXPECT_EQ(c.enabled, button->bEnabled) << c.state;
  }
  auto hint = std::make_shared<PlainHint>();
  button->SetAttachedControl(hint);
  // An attached control follows the button's visibility.
  button->SetState(0);
  EXPECT_TRUE(hint->bVisible);
  button->SetState(4);
  EXPECT_FALSE(hint->bVisible);
}

TEST_F(ButtonTest, EventHandlerAnswerSetsStateAndVisibilityOnly) {
  auto button =
      Pictured(", on_event = {event_names = {'lock'}, handler = 'answer'}");
  // With the 'answer' handler the event text becomes the state. Set this way, state 4 hides the
  // button but leaves it enabled, and state 3 keeps it enabled.
  harness_.player->DispatchEvent(Event("lock", "4"));
  EXPECT_EQ(4, button->GetState());
  EXPECT_FALSE(button->bVisible);
  EXPECT_TRUE(button->bEnabled);
  harness_.player->DispatchEvent(Event("lock", "3"));
  EXPECT_EQ(3, button->GetState());
  EXPECT_TRUE(button->bVisible);
  EXPECT_TRUE(button->bEnabled);

  // The script function goes through SetState, so state 4 both hides and disables the button.
  Run("hge.button_set_state('play', 4)");
  EXPECT_FALSE(button->bVisible);
  EXPECT_FALSE(button->bEnabled);
}

TEST_F(ButtonTest, OutOfRangeStatesAndUnknownEventsAreFatal) {
  auto button =
      Pictured(", on_event = {event_names = {'lock'}, handler = 'answer'}");
  // Only 0 to 4 are valid states; 5 and -1 are fatal and leave the state at 0.
  for (const char* text : {"5", "-1"})
    EXPECT_EQ("Invalid buttons state from Lua function: answer",
              Fatal([&] { button->OnEvent(Event("lock", text)); }))
        << text;
  EXPECT_EQ(0, button->GetState());
  EXPECT_EQ("Invalid buttons state from Lua function: answer",
            ScriptFatal("hge.button_set_state('play', 7)"));
  // An event name the button did not register is fatal.
  EXPECT_EQ("OnEvent call with error event type: open",
            Fatal([&] { button->OnEvent(Event("open", "1")); }));
}

TEST_F(ButtonTest, FailedHandlerLeavesTheButtonAsItWas) {
  auto button =
      Pictured(", on_event = {event_names = {'lock'}, handler = 'answer'}");
  // Redefines the handler so that it raises a Lua error.
  Run("function answer() error('broken') end");
  EXPECT_NE("<no error>",
            FatalText([&] { button->OnEvent(Event("lock", "4")); }));
  // The fatal error leaves both the state and the visibility untouched.
  EXPECT_EQ(0, button->GetState());
  EXPECT_TRUE(button->bVisible);
}

TEST_F(ButtonTest, DumpNamesClickFunctionsAndInteractFlags) {
  auto button = Load(
      "{id = 'b', kind = 'button', on_mouse_l_button = 'left',"
      " on_mouse_r_button = 'right', interact_on_down = true,"
      " on_mouse_wheel = 'wheel'}");
  // The dump lists the left and right click functions, then both interact flags as 0 or 1.
  EXPECT_EQ("left\nright\ninteract_on_up = 0\ninteract_on_down = 1",
            button->ToStringSpecial());
  // A wheel function is configured, but the wheel is never reported as a click.
  EXPECT_FALSE(button->MouseWheel(1));
}

TEST_F(ButtonTest, ScriptFunctionsReadAndChangeTheButton) {
  auto button = Pictured();
  Run("hge.button_set_state('play', 3)\n"
      "state = hge.button_get_state('play')\n"
      "hge.button_set_text('play', 'Go')\n"
      "inside = hge.button_test_point('play', 110, 60)\n"
      "outside = hge.button_test_point('play', 99, 60)");
  EXPECT_EQ(3, button->GetState());
  EXPECT_EQ("Go", button->GetText());
  lua_getglobal(L, "state");
  lua_getglobal(L, "inside");
  lua_getglobal(L, "outside");
  // After the three pushes, index -3 is state, -2 inside and -1 outside.
  EXPECT_EQ(3, lua_tointeger(L, -3));
  EXPECT_TRUE(lua_toboolean(L, -2));
  EXPECT_FALSE(lua_toboolean(L, -1));
  lua_settop(L, 0);
}

// The direct lookup is fatal; find_control raises a script error that a
// script may catch.
TEST_F(ButtonTest, UnknownIdsFailByLookupKind) {
  for (const char* call :
       {"hge.button_set_text('nope', 'x')", "hge.button_get_state('nope')"})
    EXPECT_EQ("can't find control with id:'nope'.", ScriptFatal(call)) << call;
  // find_control raises a Lua error, so pcall catches it and returns false.
  Run("caught = not pcall(hge.button_set_state, 'nope', 1)");
  lua_getglobal(L, "caught");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
}

// Through the screen's GUI list: hover shows the hover state, a release
// over the button is the click the list reports, a disabled button takes
// no clicks.
TEST_F(ButtonTest, GuiListReportsTheReleaseOfAnUpButton) {
  hgeGUI gui(&hge);
  ASSERT_EQ(0, luaL_dostring(L,
                             "return {{id = 'go', kind = 'button',"
                             " rect = {100, 50, 40, 20}, interact_on_up = true,"
                             " on_mouse_l_button = 'record'}}"));
  LoadControls(L, &gui, nullptr, "menu", nullptr);
  lua_settop(L, 0);
  auto button = std::dynamic_pointer_cast<Button>(gui.GetCtrls().at(0));
  ASSERT_TRUE(button);
  // Each frame advances the fake input and then updates the list; Update returns the id of the
  // clicked control, or 0.
  auto frame = [&](bool down, bool up) {
    hge.NextFrame();
    if (down) hge.Press(HGEK_LBUTTON);
    if (up) hge.Release(HGEK_LBUTTON);
    return gui.Update(0.016f);
  };
  MouseAt(110, 60);
  // Hovering alone sets state 1, and the press gives state 2 but no click, since only
  // interact_on_up is set.
  EXPECT_EQ(0, frame(false, false));
  EXPECT_EQ(1, button->GetState());
  EXPECT_EQ(0, frame(true, false));
  EXPECT_EQ(2, button->GetState());
  // The release over the button is the click the list reports, and the button goes back to the
  // hover state.
  EXPECT_EQ(button->id, frame(false, true));
  EXPECT_EQ(1, button->GetState());
  EXPECT_EQ((std::vector<std::string>{"go,true", "go,false"}), Calls());

  button->SetState(3);
  // Disabled in state 3, the button takes no clicks, keeps its state and makes no callbacks.
  EXPECT_EQ(0, frame(true, false));
  EXPECT_EQ(0, frame(false, true));
  EXPECT_EQ(3, button->GetState());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ButtonTest, MissingSpriteFailsWithTheReaderTextWrapped) {
  hgeGUI gui(&hge);
  ASSERT_EQ(0, luaL_dostring(L,
                             "return {{id = 'go', kind = 'button',"
                             " sprites = {up = 'up', over = 'nope'}}}"));
  // The sprite reader's message is wrapped with the control's id and kind.
  EXPECT_EQ(
      "problem loading control \"go\" kind \"button\" course: Can't load "
      "sprite with id nope",
      Fatal([&] { LoadControls(L, &gui, nullptr, "menu", nullptr); }));
}

}  // namespace
