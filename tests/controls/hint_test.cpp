// Hints: the one-second rest before the fade-in, fades, leaving early,
// mirrored background, the required picture and attaching by the factory.
#include "controls/hint.h"

#include <gtest/gtest.h>

#include "controls/button.h"
#include "controls/control_factory.h"
#include "engine/hge_gui.h"
#include "text_control_fixture.h"

namespace {

using Controls::Button;
using Controls::Hint;

// Each test has a button with a hint attached to it, so the button's mouse-over drives the hint.
class HintTest : public TextControlTest {
 protected:
  void SetUp() override {
    TextControlTest::SetUp();
    button =
        Load<Button>("{id = 'play', kind = 'button', rect = {0, 0, 40, 20}}");
    hint = Load<Hint>(
        "{id = 'tip', kind = 'hint', rect = {10, 30, 80, 20},"
        " back_sprite = 'back'}");
    hint->AControl::SetHide(true);  // as the factory leaves it
    // Attaching makes the button's MouseOver and SetState calls reach the hint.
    button->SetAttachedControl(hint);
  }
  // Advances the hint as the GUI list does, in steps of 0.1 s.
  void Wait(float seconds) {
    // The step count is rounded, so 0.9 s gives 9 steps of 0.1 s and 2.0 s gives 20. As in the
    // list, a hidden hint gets no updates.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
      if (hint->bVisible) hint->Update(0.1f);
  }
  // The alpha is the top byte of the ARGB colour, from 0 to 255.
  uint32_t Alpha() const { return hint->color >> 24; }

  std::shared_ptr<Button> button;
  std::shared_ptr<Hint> hint;
};

TEST_F(HintTest, ShowsAfterOneSecondOfRestAndFadesInForHalfASecond) {
  // Hovering brings the hint back to its rectangle at x 10, fully transparent, and starts the rest
  // timer.
  button->MouseOver(true);
  EXPECT_EQ(Hint::kWaiting, hint->GetState());
  EXPECT_FLOAT_EQ(10.0f, hint->rect.x1);  // back on screen, still clear
  EXPECT_EQ(0u, Alpha());
  Wait(0.9f);
  EXPECT_EQ(Hint::kWaiting, hint->GetState());
  // The tenth step reaches a full second of rest, and the fade-in starts.
  Wait(0.1f);
  EXPECT_EQ(Hint::kFadingIn, hint->GetState());
  hint->Update(0.25f);
  // A quarter second of a half-second fade gives 255 * 0.5 = 127.5, stored as 127.
  EXPECT_EQ(127u, Alpha());
  hint->Update(0.25f);
  EXPECT_EQ(Hint::kShown, hint->GetState());
  EXPECT_EQ(255u, Alpha());
}

TEST_F(HintTest, LeavingWhileWaitingHidesAtOnce) {
  button->MouseOver(true);
  Wait(0.9f);
  button->MouseOver(false);
  EXPECT_EQ(Hint::kHidden, hint->GetState());
  EXPECT_FALSE(hint->bVisible);
  // A hidden hint is moved beyond kParkedX, off its rectangle.
  EXPECT_GT(hint->rect.x1, AControl::kParkedX);
  Wait(2.0f);
  EXPECT_EQ(Hint::kHidden, hint->GetState());
  // Resting afresh starts a new full second.
  button->MouseOver(true);
  Wait(0.9f);
  EXPECT_EQ(Hint::kWaiting, hint->GetState());
}

TEST_F(HintTest, LeavingAShownHintFadesItOutAndParksIt) {
  button->MouseOver(true);
  Wait(2.0f);
  ASSERT_EQ(Hint::kShown, hint->GetState());
  button->MouseOver(false);
  EXPECT_EQ(Hint::kFadingOut, hint->GetState());
  hint->Update(0.25f);
  EXPECT_EQ(127u, Alpha());
  hint->Update(0.25f);
  EXPECT_EQ(Hint::kHidden, hint->GetState());
  EXPECT_FALSE(hint->bVisible);
  EXPECT_GT(hint->rect.x1, AControl::kParkedX);
  // Hiding a hidden hint does nothing.
  button->MouseOver(false);
  EXPECT_EQ(Hint::kHidden, hint->GetState());
  EXPECT_FALSE(hint->bVisible);
}

TEST_F(HintTest, HidingTheButtonHidesItsHint) {
  button->MouseOver(true);
  // Hiding the button hides its hint even while the mouse is over the button.
  button->SetState(Button::kHidden);
  EXPECT_EQ(Hint::kHidden, hint->GetState());
}

TEST_F(HintTest, DrawsItsPictureAndTheMirrorImageSideBySide) {
  hint->Render();
  // A hidden hint draws no quads.
  EXPECT_EQ(0u, QuadsDrawn());
  button->MouseOver(true);
  Wait(2.0f);
  hint->Render();
  ASSERT_EQ(2u, hge.quads.size());
  const hgeQuad left = hge.quads[0], right = hge.quads[1];
  // With the rectangle at x 10 and width 80, the picture fills 10 to 50 and its mirror image fills
  // 50 to 90.
  EXPECT_FLOAT_EQ(10.0f, left.v[0].x);
  EXPECT_FLOAT_EQ(50.0f, left.v[2].x);
  EXPECT_FLOAT_EQ(50.0f, right.v[0].x);
  EXPECT_FLOAT_EQ(90.0f, right.v[2].x);
  // Mirrored: the texture runs the other way.
  EXPECT_FLOAT_EQ(left.v[0].tx, right.v[1].tx);
  EXPECT_FLOAT_EQ(left.v[1].tx, right.v[0].tx);
  EXPECT_EQ(0xFFFFFFFFu, right.v[0].col);
}

TEST_F(HintTest, MissingOrUnknownPictureIsFatal) {
  // Leaving out back_sprite and naming an unknown picture both fail with the same message; the
  // screen name "menu" appears in it.
  for (const char* extra : {"", ", back_sprite = 'nowhere'"}) {
    EXPECT_EQ(
        "can't load 'back_sprite' for hint with id: bad on screen: "
        "screenIdmenu",
        Fatal([&] {
          Load<Hint>(std::string("{id = 'bad', kind = 'hint'") + extra + "}");
        }))
        << extra;
  }
}

TEST_F(HintTest, FactoryAttachesHintsToTheirParentHidden) {
  hgeGUI gui(&hge);
  ASSERT_EQ(0, luaL_dostring(
                   L,
                   "return {{id = 'b', kind = 'button', rect = {0, 0, 9, 9},"
                   " controls = {{id = 't', kind = 'hint',"
                   " rect = {0, 20, 10, 10}, back_sprite = 'back'}}}}"));
  // The factory puts both controls in the list, button first. The hint is attached to the button,
  // not made its child, and is hidden and parked.
  LoadControls(L, &gui, nullptr, "menu", nullptr);
  lua_settop(L, 0);
  ASSERT_EQ(2u, gui.GetCtrls().size());
  auto parent = std::dynamic_pointer_cast<Button>(gui.GetCtrls()[0]);
  auto attached = std::dynamic_pointer_cast<Hint>(gui.GetCtrls()[1]);
  ASSERT_TRUE(parent && attached);
  EXPECT_EQ(attached, parent->GetAttachedControl());
  EXPECT_FALSE(attached->bVisible);
  EXPECT_GT(attached->rect.x1, AControl::kParkedX);
  EXPECT_TRUE(parent->GetChildren().empty());
}

}  // namespace
