/*
 * Tests the start-up helpers. UserFolder finds the user data folder under XDG_DATA_HOME, makes the
 * configured names path-safe and uses a portable folder on a removable drive; it also locates the
 * game folder. VersionCheck copies the initial config and moves saves into versioned backups.
 * InstanceLock keeps a single copy per title and home folder and passes raise requests to the
 * first copy. GameConfig parses booleans, colours and fade times, and KeyNames names key codes.
 * Each test gets its own temporary folder, and XDG_DATA_HOME and the GameConfig path statics are
 * put back afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "app/crush_exception.h"
#include "app/game_config.h"
#include "app/instance_lock.h"
#include "app/key_names.h"
#include "app/user_folder.h"
#include "app/version_check.h"
#include "platform/hge.h"

namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/startup_test_XXXXXX";
    // mkdtemp replaces the XXXXXX in tmpl with a unique name and creates the folder.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    old_xdg_ = xdg ? xdg : "";
    // had_xdg_ tells an unset variable from an empty one, so TearDown can restore exactly what was
    // there.
    had_xdg_ = xdg != nullptr;
  }
  void TearDown() override {
    if (had_xdg_)
      setenv("XDG_DATA_HOME", old_xdg_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    // These are the values the other tests expect, such as "/Tamsel/" in the default user folder.
    GameConfig::path_prefix = "/Tamsel/";
    GameConfig::path_postfix = "";
    // The path is quoted for the shell; the name mkdtemp makes contains no quote.
    ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  std::string dir_;
  std::string old_xdg_;
  bool had_xdg_ = false;
};

TEST_F(StartupTest, UserFolderUnderTheDataHome) {
  setenv("XDG_DATA_HOME", (dir_ + "data").c_str(), 1);
  // The third argument lists the roots of removable drives. The bin folder lies under none of
  // them, so the folder goes under the data home as <prefix><name><postfix>/, and it is created on
  // the way.
  EXPECT_EQ(UserFolder::Get("My Game", dir_ + "bin/", {"/media/"}),
            dir_ + "data/Tamsel/My Game/");
  EXPECT_TRUE(Exists(dir_ + "data/Tamsel/My Game"));

  GameConfig::path_prefix = "/Studio/";
  GameConfig::path_postfix = " (beta)";
  EXPECT_EQ(UserFolder::Get("My Game", dir_ + "bin/", {"/media/"}),
            dir_ + "data/Studio/My Game (beta)/");
}

TEST_F(StartupTest, ConfiguredNamesNeverLeaveTheDataHome) {
  setenv("XDG_DATA_HOME", (dir_ + "data").c_str(), 1);
  GameConfig::path_prefix = "/../../Studio/./";
  GameConfig::path_postfix = "/../x";
  // Traversal is stripped from the names. The prefix "/../../Studio/./" becomes just "Studio", and
  // in the name plus postfix "../My Game/../x" each slash turns into "_", giving ".._My
  // Game_.._x".
  EXPECT_EQ(UserFolder::Get("../My Game", dir_ + "bin/", {"/media/"}),
            dir_ + "data/Studio/.._My Game_.._x/");
  GameConfig::path_prefix = "..";
  GameConfig::path_postfix = "";
  // The prefix ".." vanishes altogether, and a name of ".." becomes "_".
  EXPECT_EQ(UserFolder::Get("..", dir_ + "bin/", {"/media/"}),
            dir_ + "data/_/");
  // Nothing was created outside the data home.
  EXPECT_FALSE(Exists(dir_ + "Studio"));
}

TEST_F(StartupTest, AnEmptyInitialConfigurationIsCopiedToo) {
  std::ofstream(dir_ + "initial.ini").close();
  std::ofstream(dir_ + "config.ini") << "old";
  // An empty source file is still copied, and it replaces the old contents of the target.
  EXPECT_TRUE(
      VersionCheck::CopyFile(dir_ + "initial.ini", dir_ + "config.ini"));
  std::ifstream copied(dir_ + "config.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "");
  // A missing source returns false and leaves no target file behind.
  EXPECT_FALSE(VersionCheck::CopyFile(dir_ + "missing.ini", dir_ + "x.ini"));
  EXPECT_FALSE(Exists(dir_ + "x.ini"));
}

TEST_F(StartupTest, PortableModeOnARemovableDrive) {
  setenv("XDG_DATA_HOME", (dir_ + "data").c_str(), 1);
  std::string stick = dir_ + "media/stick/game/";
  ASSERT_TRUE(UserFolder::MakeFolders(stick));
  // The executable folder lies below a removable-drive root, so the user folder is saves/ beside
  // the game; the test expects a test.log file written there.
  EXPECT_EQ(UserFolder::Get("T", stick, {dir_ + "media/"}), stick + "saves/");
  EXPECT_TRUE(Exists(stick + "saves/test.log"));

  // The mount root alone is no drive; an unwritable drive falls back.
  EXPECT_FALSE(UserFolder::IsRemovable(dir_ + "media/", {dir_ + "media/"}));
  // A plain file sits where the saves/ folder would have to go, so Get falls back to the data
  // home.
  std::ofstream(dir_ + "media/blocked") << "a file where saves/ would go";
  EXPECT_EQ(UserFolder::Get("T", dir_ + "media/blocked/", {dir_ + "media/"}),
            dir_ + "data/Tamsel/T/");
}

TEST_F(StartupTest, UserFolderThatCannotBeMadeIsFatal) {
  std::ofstream(dir_ + "file") << "not a folder";
  // With the data home pointing at a file, the user folder cannot be created and Get throws
  // crush_exception.
  setenv("XDG_DATA_HOME", (dir_ + "file").c_str(), 1);
  try {
    UserFolder::Get("T", dir_ + "bin/", {});
    FAIL() << "no fatal error";
  } catch (const crush_exception& error) {
    std::string text = error.what();
    EXPECT_NE(text.find("):Error: can't get user path to application data.\n"),
              std::string::npos)
        << text;
  }
}

TEST_F(StartupTest, GameFolderIsWhereTheAssetsAre) {
  ASSERT_TRUE(UserFolder::MakeFolders(dir_ + "game/assets"));
  ASSERT_TRUE(UserFolder::MakeFolders(dir_ + "game/build"));
  // The search starts at the given folder and goes up to the first folder that contains assets; it
  // returns "" when none does.
  EXPECT_EQ(UserFolder::FindGameFolder(dir_ + "game/"), dir_ + "game/");
  EXPECT_EQ(UserFolder::FindGameFolder(dir_ + "game/build/"), dir_ + "game/");
  EXPECT_EQ(UserFolder::FindGameFolder(dir_), "");

  // Installed: the executable in <prefix>/bin, the assets in the data folder.
  const std::string data = UserFolder::InstalledDataFolder();
  // The installed data folder is relative to the executable and starts with "../".
  EXPECT_EQ(data.rfind("../", 0), 0u) << data;
  EXPECT_EQ(UserFolder::FindGameFolder(dir_ + "prefix/bin/"), "");
  ASSERT_TRUE(UserFolder::MakeFolders(dir_ + "prefix/bin/" + data + "assets"));
  // The result is normalised: it lies under the prefix, contains no "..", and holds the assets
  // folder.
  const std::string found = UserFolder::FindGameFolder(dir_ + "prefix/bin/");
  EXPECT_EQ(found.rfind(dir_ + "prefix/", 0), 0u) << found;
  EXPECT_EQ(found.find(".."), std::string::npos) << found;
  EXPECT_TRUE(Exists(found + "assets")) << found;
}

TEST_F(StartupTest, SecondCopyAsksTheFirstToRaiseItsWindow) {
  // The lock is keyed by title and home folder; here it lives in dir_.
  InstanceLock first("The Clockmaker's House", "/home/a", dir_);
  ASSERT_TRUE(first.Acquire());
  EXPECT_FALSE(first.TakeRaiseRequest());
  {
    InstanceLock second("The Clockmaker's House", "/home/a", dir_);
    // A second copy with the same title and home fails to acquire the lock and leaves a raise
    // request for the first.
    EXPECT_FALSE(second.Acquire());
    InstanceLock other_title("Another Game", "/home/a", dir_);
    // A different title or a different home folder gets its own lock.
    EXPECT_TRUE(other_title.Acquire());
    InstanceLock other_home("The Clockmaker's House", "/home/b", dir_);
    EXPECT_TRUE(other_home.Acquire());
  }
  // The request is consumed when read, so the next call returns false.
  EXPECT_TRUE(first.TakeRaiseRequest());
  EXPECT_FALSE(first.TakeRaiseRequest());
}

TEST_F(StartupTest, LockIsFreedWhenTheFirstCopyEnds) {
  {
    InstanceLock first("T", "", dir_);
    // The lock is released when first goes out of scope.
    ASSERT_TRUE(first.Acquire());
  }
  InstanceLock next("T", "", dir_);
  EXPECT_TRUE(next.Acquire());
}

TEST_F(StartupTest, VersionChangeMovesSavesIntoABackup) {
  std::string user = dir_ + "user/";
  ASSERT_TRUE(UserFolder::MakeFolders(user));
  std::ofstream(user + "save.tbl") << "progress";
  std::ofstream(user + "profile.TBL") << "names";
  std::ofstream(user + "game.log") << "log";
  HGE* hge = hgeCreate(HGE_VERSION);

  // Only .tbl files move, whatever the case of the extension; the log stays. The version text has
  // its slashes replaced: "1.0/../x" gives "backup_version_1.0_.._x/".
  std::string backup = VersionCheck::BackUpSaves(hge, user, "1.0/../x");
  EXPECT_EQ(backup, user + "backup_version_1.0_.._x/");
  EXPECT_TRUE(Exists(backup + "save.tbl"));
  EXPECT_TRUE(Exists(backup + "profile.TBL"));
  EXPECT_FALSE(Exists(user + "save.tbl"));
  EXPECT_TRUE(Exists(user + "game.log"));

  // A second change from the same version never mixes the backups.
  std::ofstream(user + "save.tbl") << "newer progress";
  // An existing backup for the same version is never reused; the new one gets the suffix "_2".
  EXPECT_EQ(VersionCheck::BackUpSaves(hge, user, "1.0/../x"),
            user + "backup_version_1.0_.._x_2/");
  // This call, with an empty version and no .tbl files left, makes no backup and returns "".
  EXPECT_EQ(VersionCheck::BackUpSaves(hge, user, ""), "");  // nothing left
  hge->Release();
}

TEST(StartupValues, BooleansColoursAndKeyNames) {
  // Only these three spellings count as true; "yes", "1", "" and a trailing space do not.
  for (const char* yes : {"TRUE", "True", "true"})
    EXPECT_TRUE(GameConfig::IsTrue(yes)) << yes;
  for (const char* no : {"yes", "1", "", "true "})
    EXPECT_FALSE(GameConfig::IsTrue(no)) << no;

  // Colours are read as hex with or without "0x", so "255" gives 0x255; "-1" gives all bits set.
  EXPECT_EQ(GameConfig::ParseColor("0x88000000"), 0x88000000u);
  EXPECT_EQ(GameConfig::ParseColor("ff00ff00"), 0xff00ff00u);
  EXPECT_EQ(GameConfig::ParseColor("255"), 0x255u);  // only hex digits
  EXPECT_EQ(GameConfig::ParseColor("-1"), 0xffffffffu);

  // Fade times the screens can finish; the rest falls back to the default.
  for (float sane : {0.0f, 0.25f, 1.0f, 60.0f})
    EXPECT_TRUE(GameConfig::IsSaneFadeTime(sane)) << sane;
  for (float bad : {-0.5f, 60.5f, 1e30f, std::nanf(""), INFINITY, -INFINITY})
    EXPECT_FALSE(GameConfig::IsSaneFadeTime(bad)) << bad;

  // Names that stay inside their folder.
  for (const char* plain : {"shot.png", "save.tbl", "..x", "a b"})
    EXPECT_TRUE(UserFolder::IsPlainFileName(plain)) << plain;
  // Rejected: empty, "." and "..", either slash, an absolute path, an embedded NUL (kept by the
  // three-character constructor) and a 256-character name.
  for (const std::string& bad :
       {std::string(), std::string("."), std::string(".."), std::string("../x"),
        std::string("a/b"), std::string("a\\b"), std::string("/etc/passwd"),
        std::string("a\0b", 3), std::string(256, 'x')})
    EXPECT_FALSE(UserFolder::IsPlainFileName(bad)) << bad;

  // Build fills the name table before Get is used.
  KeyNames::Build();
  struct Case {
    int code;
    const char* name;
  } cases[] = {{1, "HGEK_LBUTTON"},
               {8, ""},
               {27, "HGEK_ESCAPE"},
               {35, "HGEK_END"},
               {36, "HGEK_HOME"},
               {48, "HGEK_0"},
               {90, "HGEK_Z"},
               {105, "HGEK_NUMPAD9"},
               {108, ""},
               {123, "HGEK_F12"},
               {192, "HGEK_GRAVE"},
               {222, "HGEK_APOSTROPHE"},
               {255, ""},
               {-1, ""},
               {256, ""}};
  // Codes with no name, and codes outside 0 to 255, give an empty name.
  for (const Case& c : cases)
    EXPECT_EQ(KeyNames::Get(c.code), c.name) << c.code;
}

}  // namespace
