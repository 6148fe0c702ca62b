// System states kept by the engine object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/hge.h"

namespace fs = std::filesystem;

TEST(SystemStates, StoredValuesReadBack) {
  HGE* hge = hgeCreate(HGE_VERSION);
  struct IntCase {
    hgeIntState state;
    int set, expected;
  };
  // Volumes are clamped to 0..100, an FPS below 0 reads back as 0, and a cursor value outside the
  // named constants is kept as given.
  const IntCase ints[] = {
      {HGE_SCREENBPP, 32, 32},
      {HGE_SAMPLERATE, 44100, 44100},
      {HGE_FXVOLUME, 75, 75},
      {HGE_FXVOLUME, 150, 100},
      {HGE_MUSVOLUME, -5, 0},
      {HGE_STREAMVOLUME, 60, 60},
      {HGE_FPS, 30, 30},
      {HGE_FPS, -1, 0},
      {HGE_RESOURCECOLLECT, 25, 25},
      {HGE_SYSTEMCURSOR, HGECURSOR_HAND, HGECURSOR_HAND},
      {HGE_SYSTEMCURSOR, 32649, 32649},
  };
  for (const IntCase& c : ints) {
    hge->System_SetState(c.state, c.set);
    EXPECT_EQ(hge->System_GetState(c.state), c.expected) << c.state;
  }

  const hgeBoolState bools[] = {
      HGE_WINDOWED,    HGE_ZBUFFER,   HGE_TEXTUREFILTER,   HGE_USESOUND,
      HGE_DONTSUSPEND, HGE_HIDEMOUSE, HGE_MOUSEBUTTONSOFF, HGE_RBUTTONOFF};
  for (hgeBoolState state : bools) {
    // Setting true, false, then true again fails any state that is stuck at one value.
    for (bool value : {true, false, true}) {
      hge->System_SetState(state, value);
      EXPECT_EQ(hge->System_GetState(state), value) << state;
    }
  }

  hge->System_SetState(HGE_TITLE, "The Clockmaker's House");
  hge->System_SetState(HGE_INIFILE, "/tmp/config.ini");
  hge->System_SetState(HGE_USERFOLDER, "/tmp/user/");
  EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "The Clockmaker's House");
  EXPECT_STREQ(hge->System_GetState(HGE_INIFILE), "/tmp/config.ini");
  EXPECT_STREQ(hge->System_GetState(HGE_USERFOLDER), "/tmp/user/");
  // A null string is stored as empty, so reading it back gives "" rather than null.
  hge->System_SetState(HGE_TITLE, nullptr);
  EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "");
  hge->Release();
}

// A missing icon file adds exactly one line to the log file set beforehand, while the state still
// keeps the given path; the log is read after Release.
TEST(SystemStates, MissingIconIsOneLogLine) {
  const fs::path log =
      fs::temp_directory_path() / ("icon_" + std::to_string(getpid()) + ".log");
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_LOGFILE, log.c_str());
  hge->System_SetState(HGE_ICON, "no/such/icon.png");
  EXPECT_STREQ(hge->System_GetState(HGE_ICON), "no/such/icon.png");
  hge->Release();
  std::ifstream in(log);
  std::string line, rest;
  std::getline(in, line);
  EXPECT_EQ(line, "can't load icon no/such/icon.png");
  EXPECT_FALSE(std::getline(in, rest));
  fs::remove(log);
}

// After System_Initiate on a headless display, each service that could wait on a user returns at
// once: the clipboard round-trips UTF-8 text, a message box prints "title: text" to stderr, and
// the cursor, mouse and raise calls return.
TEST(SystemStates, HeadlessServicesNeverBlock) {
  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
  hge->System_SetClipboard("copied \xC3\xA9");
  EXPECT_EQ(hge->System_GetClipboard(), "copied \xC3\xA9");

  testing::internal::CaptureStderr();
  hge->System_MessageBox("Exception", "game(12):boom");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Exception: game(12):boom\n");

  hge->System_SetState(HGE_SYSTEMCURSOR, HGECURSOR_IBEAM);
  hge->System_SetState(HGE_HIDEMOUSE, true);
  hge->System_RaiseWindow();
  // The offscreen display's work area holds at least a small window.
  int width = 0, height = 0;
  hge->System_GetWorkAreaSize(&width, &height);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // An empty command is refused.
  EXPECT_FALSE(hge->System_Launch(""));
  hge->System_Shutdown();

  // The fatal-error box comes after the shutdown.
  testing::internal::CaptureStderr();
  // The message box still works after System_Shutdown.
  hge->System_MessageBox("Exception", "Unknown error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Exception: Unknown error\n");
  hge->Release();
}
