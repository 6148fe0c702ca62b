/*
 * Tests InputState. BeginFrame clears presses, releases, the last key and character, and the
 * frame's events, while held keys stay held. Key, MouseButton, MouseMove, Char and Wheel feed it,
 * the queries and the event list reflect them, and PopEvent hands out the same events through a
 * queue that empties without touching the list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "input/input_state.h"
#include "platform/hge.h"

using platform::InputState;

namespace {

// Copies the frame's linked event list into a vector, following next.
std::vector<hgeInputEvent> ListOf(InputState& input) {
  std::vector<hgeInputEvent> events;
  for (const hgeInputEventList* item = input.FrameEvents(); item;
       item = item->next) {
    events.push_back(item->event);
  }
  return events;
}

}  // namespace

// Fixes the record layout: 28 bytes, type at offset 0, key at offset 4, and the event as the first
// member of a list node.
TEST(SystemInputState, EventRecordLayout) {
  EXPECT_EQ(sizeof(hgeInputEvent), 28u);
  EXPECT_EQ(offsetof(hgeInputEvent, type), 0u);
  EXPECT_EQ(offsetof(hgeInputEvent, key), 4u);
  EXPECT_EQ(offsetof(hgeInputEventList, event), 0u);
  EXPECT_EQ(INPUT_CHAR, 7);
}

TEST(SystemInputState, PressesAndReleasesLastOneFrameHeldKeysStay) {
  InputState input;
  input.BeginFrame();
  input.Key(HGEK_A, true);
  input.MouseButton(HGEK_LBUTTON, true);
  // A key pressed this frame counts as both down and held, and becomes the last key.
  EXPECT_TRUE(input.KeyDown(HGEK_A));
  EXPECT_TRUE(input.KeyState(HGEK_A));
  EXPECT_TRUE(input.KeyDown(HGEK_LBUTTON));
  EXPECT_EQ(input.LastKey(), HGEK_A);

  input.BeginFrame();
  // On the next frame the press is gone, the key is still held, and the last key is cleared.
  EXPECT_FALSE(input.KeyDown(HGEK_A));
  EXPECT_TRUE(input.KeyState(HGEK_A));
  EXPECT_EQ(input.LastKey(), 0);
  input.Key(HGEK_A, true, /*repeat=*/true);  // auto-repeat is no new press
  EXPECT_FALSE(input.KeyDown(HGEK_A));
  input.Key(HGEK_A, false);
  input.MouseButton(HGEK_LBUTTON, false);
  EXPECT_TRUE(input.KeyUp(HGEK_A));
  EXPECT_FALSE(input.KeyState(HGEK_A));
  EXPECT_TRUE(input.KeyUp(HGEK_LBUTTON));

  // Out-of-range codes are never held and never crash.
  EXPECT_FALSE(input.KeyState(-1));
  EXPECT_FALSE(input.KeyDown(256));
}

TEST(SystemInputState, FrameEventListInOrderWithTypedCharacters) {
  InputState input;
  input.BeginFrame();
  input.MouseMove(100.5f, 200.0f);
  input.MouseButton(HGEK_LBUTTON, true);
  input.Key(HGEK_BACKSPACE, true);  // types character 8 as well
  input.Char(0x44F);                // Cyrillic ya
  input.Wheel(-2);
  const std::vector<hgeInputEvent> events = ListOf(input);
  // Backspace adds a character event to its key event, so five calls make six events.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].type, INPUT_MOUSEMOVE);
  EXPECT_EQ(events[1].type, INPUT_MBUTTONDOWN);
  EXPECT_EQ(events[1].key, HGEK_LBUTTON);
  EXPECT_FLOAT_EQ(events[1].x, 100.5f);
  EXPECT_EQ(events[2].type, INPUT_KEYDOWN);
  EXPECT_EQ(events[2].key, HGEK_BACKSPACE);
  EXPECT_EQ(events[3].type, INPUT_CHAR);
  EXPECT_EQ(events[3].key, 8);
  EXPECT_EQ(events[4].type, INPUT_CHAR);
  EXPECT_EQ(events[4].key, 0x44F);
  // A character event carries its code in both key and chr.
  EXPECT_EQ(events[4].chr, 0x44F);
  EXPECT_EQ(events[5].type, INPUT_MOUSEWHEEL);
  EXPECT_EQ(events[5].wheel, -2);
  EXPECT_EQ(input.WheelNotches(), -2);
  EXPECT_EQ(input.LastChar(), 0x44F);

  // The queue hands out the same events once; the list stays whole.
  hgeInputEvent event;
  int popped = 0;
  while (input.PopEvent(&event)) ++popped;
  // All six events come out of the queue, after which it is empty while the list still has six.
  EXPECT_EQ(popped, 6);
  EXPECT_FALSE(input.PopEvent(&event));
  EXPECT_EQ(ListOf(input).size(), 6u);

  // The next frame empties both the list and the queue.
  input.BeginFrame();
  EXPECT_EQ(input.FrameEvents(), nullptr);
  EXPECT_FALSE(input.PopEvent(&event));
}

TEST(SystemInputState, ModifierFlagsFollowHeldKeys) {
  InputState input;
  input.BeginFrame();
  // Caps lock set as a lock flag joins the flags of the held Shift and Ctrl; four events: Shift,
  // Ctrl, C, and C repeated.
  input.SetLockFlags(HGEINP_CAPSLOCK);
  input.Key(HGEK_SHIFT, true);
  input.Key(HGEK_CTRL, true);
  input.Key(HGEK_C, true);
  input.Key(HGEK_C, true, true);
  const std::vector<hgeInputEvent> events = ListOf(input);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].flags, HGEINP_SHIFT | HGEINP_CTRL | HGEINP_CAPSLOCK);
  // The repeated C also carries the repeat flag.
  EXPECT_EQ(events[3].flags,
            HGEINP_SHIFT | HGEINP_CTRL | HGEINP_CAPSLOCK | HGEINP_REPEAT);
}

TEST(SystemInputState, ButtonsOffSuppressMouseButtons) {
  InputState input;
  input.BeginFrame();
  // Turning off the right button drops right-button input only.
  input.SetRightButtonOff(true);
  input.MouseButton(HGEK_RBUTTON, true);
  input.MouseButton(HGEK_LBUTTON, true);
  EXPECT_FALSE(input.KeyDown(HGEK_RBUTTON));
  EXPECT_TRUE(input.KeyDown(HGEK_LBUTTON));
  // Turning off all buttons also drops the release of the left button pressed earlier.
  input.SetButtonsOff(true);
  input.MouseButton(HGEK_MBUTTON, true);
  input.MouseButton(HGEK_LBUTTON, false);
  EXPECT_FALSE(input.KeyDown(HGEK_MBUTTON));
  EXPECT_FALSE(input.KeyUp(HGEK_LBUTTON));
  EXPECT_EQ(ListOf(input).size(), 1u);  // the one left press

  // A release whose press was never seen makes no event.
  input.SetButtonsOff(false);
  input.SetRightButtonOff(false);
  input.MouseButton(HGEK_RBUTTON, false);
  // Its press was dropped while the right button was off, so this release is not reported.
  EXPECT_FALSE(input.KeyUp(HGEK_RBUTTON));
}
