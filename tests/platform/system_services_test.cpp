// Timer, log, random numbers and the launcher.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hge.h"
#include "system/log.h"
#include "system/process_launcher.h"
#include "system/timer.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps parallel runs apart, and the directory is emptied first so
// leftovers from an earlier run cannot affect the checks.
fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("system_test_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The timer reads time only through the injected function, so each delta is exact: the first
// NewFrame has no earlier frame and gives 0, then 0.25 s later the delta is 0.25 and Time, the sum
// of deltas, is 0.25.
TEST(SystemTimer, RealAndFixedDelta) {
  double now = 100.0;
  platform::Timer timer([&] { return now; });
  timer.NewFrame();
  EXPECT_FLOAT_EQ(timer.Delta(), 0.0f);  // nothing to measure yet
  now += 0.25;
  timer.NewFrame();
  EXPECT_FLOAT_EQ(timer.Delta(), 0.25f);
  EXPECT_FLOAT_EQ(timer.Time(), 0.25f);

  // Time spent suspended does not arrive as one frame.
  now += 30.0;
  // The 30 s before Resume are dropped, so the next delta counts only the 0.1 s after it.
  timer.Resume();
  now += 0.1;
  timer.NewFrame();
  EXPECT_NEAR(timer.Delta(), 0.1f, 1e-5);

  platform::Timer fixed([&] { return now; });
  // With a fixed delta each frame counts 0.02 s whatever the clock says: 100 frames give Time 2.0
  // and Fps 1 / 0.02 = 50.
  fixed.SetFixedDelta(0.02f);
  for (int i = 0; i < 100; ++i) {
    now += 1.0;  // real time is ignored
    fixed.NewFrame();
  }
  EXPECT_FLOAT_EQ(fixed.Delta(), 0.02f);
  EXPECT_NEAR(fixed.Time(), 2.0f, 1e-4);
  EXPECT_EQ(fixed.Fps(), 50);
}

// Writes append to the existing file and reach it before Write returns, as the read after each
// line shows; while the path cannot be opened, lines go to stderr, and once the folder exists the
// next line lands in the file.
TEST(SystemLog, AppendsFlushedLinesAndSurvivesABadPath) {
  fs::path dir = FreshDir("log");
  fs::path file = dir / "game.log";
  { std::ofstream(file) << "earlier\n"; }
  platform::Log log;
  log.SetFile(file.string());
  log.Write("first");
  EXPECT_EQ(ReadFile(file), "earlier\nfirst\n");  // flushed at once
  log.Write("second");
  EXPECT_EQ(ReadFile(file), "earlier\nfirst\nsecond\n");

  log.SetFile((dir / "missing" / "game.log").string());
  testing::internal::CaptureStderr();
  log.Write("to stderr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");

  // The folder appears later: the next line lands in the file.
  fs::create_directories(dir / "missing");
  log.Write("third");
  EXPECT_EQ(ReadFile(dir / "missing" / "game.log"), "third\n");
  fs::remove_all(dir);
}

// System_Log ends each call with exactly one newline whether or not the format has one, and the
// 5000-character argument checks that long messages are not cut; the file is read only after
// Release.
TEST(SystemLog, EngineLogFormatsOneLinePerCall) {
  fs::path dir = FreshDir("engine_log");
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_LOGFILE, (dir / "game.log").c_str());
  EXPECT_STREQ(hge->System_GetState(HGE_LOGFILE), (dir / "game.log").c_str());
  hge->System_Log("exe build: %s\n", "123");
  hge->System_Log("can't load file %s", std::string(5000, 'x').c_str());
  hge->Release();
  EXPECT_EQ(ReadFile(dir / "game.log"),
            "exe build: 123\ncan't load file " + std::string(5000, 'x') + "\n");
  fs::remove_all(dir);
}

// Both bounds of Random_Int are inclusive, so 200 draws from 0..3 must include 0 and 3; reseeding
// with 42 replays the same values, and equal bounds return that bound for ints and floats.
TEST(SystemRandom, InclusiveRangesAndRepeatableSeeds) {
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->Random_Seed(42);
  std::vector<int> first;
  bool saw_min = false, saw_max = false;
  for (int i = 0; i < 200; ++i) {
    int value = hge->Random_Int(0, 3);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    saw_min |= value == 0;
    saw_max |= value == 3;
    first.push_back(value);
  }
  EXPECT_TRUE(saw_min && saw_max);
  hge->Random_Seed(42);
  for (int expected : first) ASSERT_EQ(hge->Random_Int(0, 3), expected);

  EXPECT_EQ(hge->Random_Int(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    float value = hge->Random_Float(-1.0f, 1.0f);
    ASSERT_GE(value, -1.0f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_FLOAT_EQ(hge->Random_Float(2.0f, 2.0f), 2.0f);
  hge->Release();
}

// Start passes each element as one argument with no shell, so the shell syntax in the hostile
// strings reaches `true` as plain text and never creates `injected`, while touch gets the odd name
// verbatim; an unknown program and an empty list both make Start return false.
TEST(SystemLauncher, ArgumentsReachTheProgramWithoutAShell) {
  fs::path dir = FreshDir("launch");
  const std::string injected = (dir / "injected").string();
  const std::string odd_name = (dir / "a b;touch $(echo x)'q'").string();
  // Through a shell each of these would create the file.
  const std::string hostile[] = {
      "x;touch " + injected,
      "$(touch " + injected + ")",
      "`touch " + injected + "`",
      "x && touch " + injected,
  };
  for (const std::string& argument : hostile) {
    pid_t pid = 0;
    ASSERT_TRUE(platform::ProcessLauncher::Start({"true", argument}, &pid));
    int status = 0;
    // Waiting for each child ensures any file it could create exists before the checks below.
    waitpid(pid, &status, 0);
  }
  pid_t pid = 0;
  ASSERT_TRUE(platform::ProcessLauncher::Start({"touch", odd_name}, &pid));
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_FALSE(fs::exists(injected));
  EXPECT_TRUE(fs::exists(odd_name));  // the name arrived verbatim

  EXPECT_FALSE(platform::ProcessLauncher::Start({"no-such-program-here"}));
  EXPECT_FALSE(platform::ProcessLauncher::Start({}));
  // OpenCommand keeps the URL, ampersands included, as one argument after xdg-open.
  const std::vector<std::string> open =
      platform::ProcessLauncher::OpenCommand("https://example.org/?a=1&b=2");
  EXPECT_EQ(open, (std::vector<std::string>{"xdg-open",
                                            "https://example.org/?a=1&b=2"}));
  fs::remove_all(dir);
}
