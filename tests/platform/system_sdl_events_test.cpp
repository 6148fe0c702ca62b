// Real SDL events through the frame loop: key numbering, typed text, mouse
// buttons, focus loss with suspension, window close.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/hge.h"

namespace {

// Scans window ids 1 through 63 and returns the first one SDL knows, taken to be the engine's
// window, or 0 when no window exists.
Uint32 EngineWindowId() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

// Posts the event to the engine's window, so the engine's own event pump sees it on its next poll;
// SDL_PushEvent may be called from another thread, which the focus test relies on.
void PushWindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = EngineWindowId();
  event.window.event = which;
  SDL_PushEvent(&event);
}

// Only sym and scancode are filled and the rest of the key event stays zero, so the test checks
// that these two fields are enough for the engine to number the key.
void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

// Each test gets a fresh engine object, and TearDown still calls System_Shutdown and Release when
// an ASSERT has stopped the test before or inside System_Initiate.
class SystemSdlEvents : public testing::Test {
 protected:
  void SetUp() override { hge_ = hgeCreate(HGE_VERSION); }
  void TearDown() override {
    hge_->System_Shutdown();
    hge_->Release();
  }
  HGE* hge_ = nullptr;
};

}  // namespace

// Events pushed in frame 1 are polled only before frame 2, so key and button states are read
// there; the key-up pushed in frame 2 shows in frame 3, where Input_KeyUp reports it and the held
// state has cleared, and returning true on frame 3 ends System_Start.
TEST_F(SystemSdlEvents, KeysTextAndButtonsArriveOnTheNextFrame) {
  std::vector<std::string> seen;
  int frame = 0;
  hge_->System_SetState(HGE_FRAMEFUNC, [&] {
    ++frame;
    if (frame == 1) {
      PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
      PushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q);
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      // SDL_strlcpy bounds the copy by the text event's fixed buffer.
      SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
      SDL_PushEvent(&text);
      SDL_Event button{};
      button.type = SDL_MOUSEBUTTONDOWN;
      button.button.button = SDL_BUTTON_RIGHT;
      SDL_PushEvent(&button);
    }
    if (frame == 2) {
      seen.push_back(hge_->Input_KeyDown(HGEK_ENTER) ? "enter" : "-");
      seen.push_back(hge_->Input_KeyDown(HGEK_Q) ? "q" : "-");
      seen.push_back(hge_->Input_GetKeyState(HGEK_Q) ? "q held" : "-");
      seen.push_back(hge_->Input_KeyDown(HGEK_RBUTTON) ? "right" : "-");
      // The character is stored as a number, so the expectation compares the character code taken
      // from the text event rather than its bytes.
      seen.push_back(std::to_string(hge_->Input_GetChar()));
      PushKey(SDL_KEYUP, SDLK_q, SDL_SCANCODE_Q);
    }
    if (frame == 3) {
      seen.push_back(hge_->Input_KeyUp(HGEK_Q) ? "q up" : "-");
      seen.push_back(hge_->Input_GetKeyState(HGEK_Q) ? "q held" : "-");
    }
    return frame == 3;
  });
  // HGE_DONTSUSPEND keeps focus changes from pausing these frames.
  hge_->System_SetState(HGE_DONTSUSPEND, true);
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "q", "q held", "right",
                                            "233", "q up", "-"}));
}

// The focus-lost event pushed in frame 1 suspends the loop: the lost callback runs, then no frame
// runs until the helper thread pushes focus-gained 300 ms later, and the expected order lost,
// gained, frame shows nothing ran in between.
TEST_F(SystemSdlEvents, LostFocusSuspendsTheLoopUntilItReturns) {
  std::vector<std::string> calls;
  std::thread refocus;
  int frame = 0;
  float resumed_delta = -1;
  hge_->System_SetState(HGE_FRAMEFUNC, [&] {
    ++frame;
    calls.push_back("frame");
    if (frame == 1) {
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      refocus = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      });
    }
    // This is the first frame after resuming, so the 300 ms pause must not appear as its delta;
    // hence the bound of 0.25 s.
    if (frame == 2) resumed_delta = hge_->Timer_GetDelta();
    return frame == 2;
  });
  hge_->System_SetState(HGE_FOCUSLOSTFUNC, [&] {
    calls.push_back("lost");
    return false;
  });
  hge_->System_SetState(HGE_FOCUSGAINFUNC, [&] {
    calls.push_back("gained");
    return false;
  });
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  // Joining after System_Start returns ensures the push has finished, and it is needed because
  // destroying a joinable std::thread calls std::terminate.
  refocus.join();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"frame", "lost", "gained", "frame"}));
  EXPECT_LT(resumed_delta, 0.25f);  // the suspended time is not a frame
}

// A close event consults HGE_EXITFUNC rather than quitting: the first call returns false and
// frames go on, the second returns true and the loop stops after frame 2, so the frame function's
// own limit of 10 is never reached.
TEST_F(SystemSdlEvents, WindowCloseAsksTheExitCallback) {
  int frame = 0, asked = 0;
  hge_->System_SetState(HGE_FRAMEFUNC, [&] {
    ++frame;
    if (frame == 1 || frame == 2) PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    return frame == 10;
  });
  // Returns true only on its second call.
  hge_->System_SetState(HGE_EXITFUNC, [&] { return ++asked == 2; });
  hge_->System_SetState(HGE_DONTSUSPEND, true);
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(frame, 2);
}

// At 2048 x 768 the height matches the 768-unit game area, so the scale is 1 and the
// 1024-unit-wide game sits centred with 512 units of bar on each side: window x 0 maps to -512 and
// window x 1024 to 512.
TEST_F(SystemSdlEvents, MousePositionsAreLogicalInAResizedWindow) {
  std::vector<float> xs, ys;
  int frame = 0;
  hge_->System_SetState(HGE_FRAMEFUNC, [&] {
    ++frame;
    SDL_Window* window = SDL_GetWindowFromID(EngineWindowId());
    if (frame == 1) SDL_SetWindowSize(window, 2048, 768);  // bars beside
    // Motion pushed in frames 2 and 3 is polled before the next frame, but xs[2] and xs[3] show
    // the readings taken after the push within those frames.
    if (frame == 2 || frame == 3) {
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.windowID = EngineWindowId();
      motion.motion.x = frame == 2 ? 0 : 1024;
      motion.motion.y = 384;
      SDL_PushEvent(&motion);
    }
    // The position set here is read back in the same frame, in logical units, without waiting for
    // a poll.
    if (frame == 5) hge_->Input_SetMousePos(100.0f, 200.0f);
    float x = 0, y = 0;
    hge_->Input_GetMousePos(&x, &y);
    xs.push_back(x);
    ys.push_back(y);
    return frame == 5;
  });
  hge_->System_SetState(HGE_DONTSUSPEND, true);
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  // One reading per frame, five frames in all.
  ASSERT_EQ(xs.size(), 5u);
  EXPECT_FLOAT_EQ(xs[2], -512.0f);  // the left edge of the left bar
  EXPECT_FLOAT_EQ(ys[2], 384.0f);
  EXPECT_FLOAT_EQ(xs[3], 512.0f);  // the window's centre
  EXPECT_TRUE(hge_->Input_IsMouseOver());
  EXPECT_FLOAT_EQ(xs[4], 100.0f);  // placed by the program
  EXPECT_FLOAT_EQ(ys[4], 200.0f);
}
