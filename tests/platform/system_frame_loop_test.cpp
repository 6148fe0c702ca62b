// The frame loop with scripted input, in-process on the offscreen driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/hge.h"

namespace fs = std::filesystem;

namespace {

// What the frame function saw on one frame, gathered through the engine's public input and timer
// getters.
struct FrameRecord {
  int frame = 0;
  float x = 0, y = 0;
  bool left_down = false, left_up = false, left_held = false;
  bool right_down = false;
  bool escape_down = false, escape_up = false;
  int last_key = 0;
  int last_char = 0;
  int wheel = 0;
  float delta = 0, time = 0;
  std::vector<hgeInputEvent> events;
};

// Each test gets its own engine, a scratch directory named after the process id with the log
// inside it, and Record as the frame function.
class SystemFrameLoop : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("system_loop_" + std::to_string(getpid()));
    // Clears anything left from an earlier run with the same process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    hge_ = hgeCreate(HGE_VERSION);
    hge_->System_SetState(HGE_LOGFILE, (dir_ / "test.log").c_str());
    hge_->System_SetState(HGE_FRAMEFUNC, [this] { return Record(); });
  }
  // Shuts the engine down before releasing it.
  void TearDown() override {
    hge_->System_Shutdown();
    hge_->Release();
    fs::remove_all(dir_);
  }

  std::string WriteScript(const std::string& text) {
    const fs::path path = dir_ / "input.txt";
    std::ofstream(path) << text;
    return path.string();
  }

  // Appends one record per frame; returning true ends the loop, and stop_at_ 0 means never.
  bool Record() {
    FrameRecord r;
    r.frame = hge_->System_GetFrameCount();
    hge_->Input_GetMousePos(&r.x, &r.y);
    r.left_down = hge_->Input_KeyDown(HGEK_LBUTTON);
    r.left_up = hge_->Input_KeyUp(HGEK_LBUTTON);
    r.left_held = hge_->Input_GetKeyState(HGEK_LBUTTON);
    r.right_down = hge_->Input_KeyDown(HGEK_RBUTTON);
    r.escape_down = hge_->Input_KeyDown(HGEK_ESCAPE);
    r.escape_up = hge_->Input_KeyUp(HGEK_ESCAPE);
    r.last_key = hge_->Input_GetKey();
    r.last_char = hge_->Input_GetChar();
    r.wheel = hge_->Input_GetMouseWheel();
    r.delta = hge_->Timer_GetDelta();
    r.time = hge_->Timer_GetTime();
    // The frame's events are a linked list followed through next.
    for (const hgeInputEventList* e = hge_->Input_GetFrameEvents(); e;
         e = e->next) {
      r.events.push_back(e->event);
    }
    frames_.push_back(r);
    return stop_at_ > 0 && r.frame >= stop_at_;
  }

  // Frame n (counted from 1) as recorded.
  const FrameRecord& Frame(int n) { return frames_.at(n - 1); }

  fs::path dir_;
  HGE* hge_ = nullptr;
  std::vector<FrameRecord> frames_;
  // Frame number at which Record stops the loop; 0 leaves it running.
  int stop_at_ = 0;
};

}  // namespace

// A fixed delta of 0.05 gives every frame that delta and a time of 0.05 * n, and frame_limit 8
// ends the loop. The bogus seventh script line is skipped and reported in the log.
TEST_F(SystemFrameLoop, ScriptedInputArrivesAtTheFramesItNames) {
  hgeAutomation automation;
  automation.fixed_delta = 0.05f;
  automation.frame_limit = 8;
  automation.input_script = WriteScript(
      "2 move 100 200.5\n"
      "3 click 300 400\n"
      "4 click 10 20 right\n"
      "5 key Escape\n"
      "6 text \"ok\"\n"
      "7 wheel 3\n"
      "7 bogus line\n");
  hge_->System_SetAutomation(automation);
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());

  ASSERT_EQ(frames_.size(), 8u);  // the frame limit ends the loop
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(Frame(n).frame, n);
    EXPECT_FLOAT_EQ(Frame(n).delta, 0.05f);
    EXPECT_NEAR(Frame(n).time, 0.05f * n, 1e-4);
  }
  EXPECT_TRUE(Frame(1).events.empty());
  EXPECT_FLOAT_EQ(Frame(2).x, 100.0f);
  EXPECT_FLOAT_EQ(Frame(2).y, 200.5f);
  ASSERT_EQ(Frame(2).events.size(), 1u);
  EXPECT_EQ(Frame(2).events[0].type, INPUT_MOUSEMOVE);

  EXPECT_FALSE(Frame(2).left_down);
  EXPECT_TRUE(Frame(3).left_down);
  EXPECT_TRUE(Frame(3).left_held);
  EXPECT_FLOAT_EQ(Frame(3).x, 300.0f);
  // The click moves the mouse before pressing, so the press is the second event.
  ASSERT_EQ(Frame(3).events.size(), 2u);
  EXPECT_EQ(Frame(3).events[1].type, INPUT_MBUTTONDOWN);
  EXPECT_FLOAT_EQ(Frame(3).events[1].y, 400.0f);
  // The release of frame 3's click lands on frame 4.
  EXPECT_TRUE(Frame(4).left_up);
  EXPECT_FALSE(Frame(4).left_held);
  EXPECT_TRUE(Frame(4).right_down);

  EXPECT_TRUE(Frame(5).escape_down);
  EXPECT_EQ(Frame(5).last_key, HGEK_ESCAPE);
  EXPECT_EQ(Frame(5).last_char, 27);  // Escape types its control character
  EXPECT_TRUE(Frame(6).escape_up);
  // "ok" is typed on one frame: the last character is 'k', and packing each char event as typed *
  // 256 + key proves 'o' came first.
  EXPECT_EQ(Frame(6).last_char, 'k');
  int typed = 0;
  for (const hgeInputEvent& e : Frame(6).events)
    if (e.type == INPUT_CHAR) typed = typed * 256 + e.key;
  EXPECT_EQ(typed, 'o' * 256 + 'k');
  EXPECT_EQ(Frame(7).wheel, 3);
  // The wheel count lasts one frame only.
  EXPECT_EQ(Frame(8).wheel, 0);

  std::ifstream log(dir_ / "test.log");
  std::string line;
  std::getline(log, line);
  // The first log line is the error for the seventh script line.
  EXPECT_EQ(line.rfind("input script line 7: ", 0), 0u) << line;
}

// Each quit asks the exit callback: at frame 3 it returns false and the loop goes on, at frame 6
// it returns true and the loop stops with six frames recorded.
TEST_F(SystemFrameLoop, FrameFunctionAndExitCallbackEndTheLoop) {
  hgeAutomation automation;
  automation.fixed_delta = 0.01f;
  automation.frame_limit = 20;
  automation.input_script = WriteScript("3 quit\n6 quit\n");
  hge_->System_SetAutomation(automation);
  int exit_calls = 0;
  hge_->System_SetState(HGE_EXITFUNC, [&] { return ++exit_calls == 2; });
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();

  // The first close request is refused, the second agreed to: the loop
  // stops before frame 7.
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(exit_calls, 2);
  EXPECT_EQ(frames_.size(), 6u);

  // A frame function returning true stops at once.
  frames_.clear();
  stop_at_ = 9;
  // Empty automation settings, so only stop_at_ ends this run.
  hge_->System_SetAutomation(hgeAutomation{});
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(frames_.size(), 3u);  // frames 7, 8 and 9
}

// The variables are removed right after System_Initiate yet still govern the run, so they are read
// during initiation.
TEST_F(SystemFrameLoop, EnvironmentSetsTheAutomationMode) {
  setenv("HGE_FIXED_DELTA", "0.125", 1);
  setenv("HGE_FRAME_LIMIT", "4", 1);
  const bool started = hge_->System_Initiate();
  unsetenv("HGE_FIXED_DELTA");
  unsetenv("HGE_FRAME_LIMIT");
  ASSERT_TRUE(started) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  ASSERT_EQ(frames_.size(), 4u);
  // Four frames at 0.125 seconds make 0.5 seconds, and HGE_TIMECOUNT reports this as 500.
  EXPECT_FLOAT_EQ(Frame(4).time, 0.5f);
  EXPECT_EQ(hge_->System_GetState(HGE_TIMECOUNT), 500);
}

// The shot at frame 2 is saved as prefix plus name plus .png, in a shots directory the test never
// creates; the file must start with the PNG signature.
TEST_F(SystemFrameLoop, ShotCommandWritesThePictureAfterTheRender) {
  hgeAutomation automation;
  automation.fixed_delta = 0.02f;
  automation.frame_limit = 3;
  automation.input_script = WriteScript("2 shot menu\n");
  automation.screenshot_prefix = (dir_ / "shots" / "run1_").string();
  hge_->System_SetAutomation(automation);
  int rendered = 0;
  hge_->System_SetState(HGE_RENDERFUNC, [&] {
    ++rendered;
    hge_->Gfx_BeginScene();
    hge_->Gfx_Clear(0xFF20A040);
    hge_->Gfx_EndScene();
    return false;
  });
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(rendered, 3);
  const fs::path shot = dir_ / "shots" / "run1_menu.png";
  ASSERT_TRUE(fs::exists(shot));
  std::ifstream in(shot, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // Bytes 1 to 3 of the PNG signature read "PNG".
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Replaces Record as the frame function; frame_limit 4 alone ends the loop. Leaving windowed mode
// during frame 2 must call the graphics-restored callback once, while the frame count is still 2.
TEST_F(SystemFrameLoop, SwitchingTheWindowModeCallsGraphicsRestoredNextFrame) {
  hgeAutomation automation;
  automation.frame_limit = 4;
  hge_->System_SetAutomation(automation);
  std::vector<int> restored_at;
  hge_->System_SetState(HGE_GFXRESTOREFUNC, [&] {
    restored_at.push_back(hge_->System_GetFrameCount());
    return true;
  });
  hge_->System_SetState(HGE_FRAMEFUNC, [&] {
    if (hge_->System_GetFrameCount() == 2)
      hge_->System_SetState(HGE_WINDOWED, false);
    return false;
  });
  ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
  ASSERT_TRUE(hge_->System_Start());
  EXPECT_EQ(restored_at, std::vector<int>{2});  // before frame 3 runs
  EXPECT_FALSE(hge_->System_GetState(HGE_WINDOWED));
}
