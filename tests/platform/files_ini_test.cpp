/*
 * Exercises IniFile on files in a fresh temporary folder, then the engine's Ini_ calls built on
 * it. Get matches section and key names regardless of letter case, trims spaces, drops surrounding
 * double quotes, and returns nullopt for an absent file, section or key. Set rewrites one line in
 * place, adds a missing key after the last key of its section, and adds a missing section at the
 * end of the file. Comments, blank lines and the file's line-end style are kept. Writes go through
 * a temporary file, so a failure leaves the old file and no leftovers.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "files/ini_file.h"
#include "files_test_dir.h"
#include "platform/hge.h"

using platform::IniFile;

namespace {

class IniTest : public FilesTestDir {
 protected:
  // Names in the test folder, to spot left-over temporary files.
  IniFile ini_;
  std::string error_;
};

TEST_F(IniTest, ReadsValuesIgnoringCaseAndQuotes) {
  Write("config.ini",
        "; comment = not a key\n"
        "[Game]\n"
        "Title = The Clockmaker's House \n"
        "version=\"1.2\"\n"
        "empty=\n"
        "[settings]\r\n"
        "fade_time=0.5\r\n"
        "[game]\n"
        "extra=from a second section\n");
  EXPECT_EQ(ini_.Get("config.ini", "game", "title"), "The Clockmaker's House");
  EXPECT_EQ(ini_.Get("config.ini", "GAME", "VERSION"), "1.2");
  EXPECT_EQ(ini_.Get("config.ini", "game", "empty"), "");
  EXPECT_EQ(ini_.Get("config.ini", "settings", "fade_time"), "0.5");
  // fade_time exists only under [settings]. Asking [game] for it gives nullopt even though a later
  // [game] header follows.
  EXPECT_EQ(ini_.Get("config.ini", "game", "fade_time"), std::nullopt);
  EXPECT_EQ(ini_.Get("config.ini", "nothing", "title"), std::nullopt);
  EXPECT_EQ(ini_.Get("missing.ini", "game", "title"), std::nullopt);
}

TEST_F(IniTest, WritesKeepEverythingElseInPlace) {
  Write("config.ini",
        "; the player's settings\n"
        "[game]\n"
        "title=Demo\n"
        "Version = 1 ; not a comment on Windows either\n"
        "\n"
        "[settings]\n"
        "# volume of effects\n"
        "effect_volume=75\n"
        "\n"
        "\n");
  // The existing line keeps its own spelling "Version" but is rewritten as key=value without
  // spaces. The text after "1" goes with it, because a semicolon there is part of the value. The
  // new stream_volume line goes after effect_volume, ahead of the blank lines.
  ASSERT_TRUE(ini_.Set("config.ini", "GAME", "version", "2", &error_));
  ASSERT_TRUE(
      ini_.Set("config.ini", "settings", "stream_volume", "30", &error_));
  // A newline in the value becomes a space, so "b=c" cannot turn into a key of its own. The new
  // [lua] section follows the file's existing blank lines without adding another.
  ASSERT_TRUE(ini_.Set("config.ini", "lua", "path", "a\nb=c", &error_));
  EXPECT_EQ(Read("config.ini"),
            "; the player's settings\n"
            "[game]\n"
            "title=Demo\n"
            "Version=2\n"
            "\n"
            "[settings]\n"
            "# volume of effects\n"
            "effect_volume=75\n"
            "stream_volume=30\n"
            "\n"
            "\n"
            "[lua]\n"
            "path=a b=c\n");
  EXPECT_EQ(Listing(), "config.ini ");
}

TEST_F(IniTest, KeepsWindowsLineEndsAndCreatesMissingFiles) {
  Write("crlf.ini", "[a]\r\nx=1\r\n");
  // A file whose lines end in \r\n gets its new line in the same style. A missing file is created
  // with plain \n endings.
  ASSERT_TRUE(ini_.Set("crlf.ini", "a", "y", "2", &error_));
  EXPECT_EQ(Read("crlf.ini"), "[a]\r\nx=1\r\ny=2\r\n");

  ASSERT_TRUE(ini_.Set("new.ini", "s", "k", "v", &error_));
  EXPECT_EQ(Read("new.ini"), "[s]\nk=v\n");
  EXPECT_EQ(ini_.Get("new.ini", "s", "k"), "v");
}

TEST_F(IniTest, SeesChangesMadeByOthers) {
  Write("config.ini", "[a]\nx=1\n");
  EXPECT_EQ(ini_.Get("config.ini", "a", "x"), "1");
  // The new content has the same size as the old, so a reader that noticed changes only by size
  // would return the stale "1".
  Write("config.ini", "[a]\nx=2\n");  // same size, new content
  EXPECT_EQ(ini_.Get("config.ini", "a", "x"), "2");
  Run("rm config.ini");
  // Once the file is gone, Get returns nullopt rather than a value remembered from the earlier
  // read.
  EXPECT_EQ(ini_.Get("config.ini", "a", "x"), std::nullopt);
}

TEST_F(IniTest, FailedWriteLeavesOldFileAndNoTemporary) {
  // Replacing a folder by a file fails at the rename step.
  Run("mkdir config.ini");
  EXPECT_FALSE(ini_.Set("config.ini", "a", "x", "1", &error_));
  EXPECT_FALSE(error_.empty());
  EXPECT_EQ(Listing(), "config.ini ");

  // A folder that does not exist fails at the temporary file.
  error_.clear();
  // A path under folders that do not exist fails when the temporary file is created.
  EXPECT_FALSE(ini_.Set("no/such/dir/config.ini", "a", "x", "1", &error_));
  EXPECT_FALSE(error_.empty());

  // A read-only folder (only meaningful when not running as root).
  if (geteuid() != 0) {
    Write("ro/config.ini", "[a]\nx=old\n");
    // Mode 0555 takes away write permission on the folder, so no temporary file can be made there;
    // root ignores this, hence the geteuid check. The mode is restored to 0755 so TearDown can
    // delete the folder.
    chmod("ro", 0555);
    EXPECT_FALSE(ini_.Set("ro/config.ini", "a", "x", "new", &error_));
    EXPECT_EQ(Read("ro/config.ini"), "[a]\nx=old\n");
    EXPECT_EQ(ini_.Get("ro/config.ini", "a", "x"), "old");
    chmod("ro", 0755);
  }
}

TEST_F(IniTest, WritingThroughALinkKeepsTheLink) {
  Write("real.ini", "[a]\nx=1\n");
  ASSERT_EQ(symlink("real.ini", "link.ini"), 0);
  // The new content is written to the link's target, and the link itself stays a symlink instead
  // of being replaced by a regular file.
  ASSERT_TRUE(ini_.Set("link.ini", "a", "x", "2", &error_));
  struct stat st;
  ASSERT_EQ(lstat("link.ini", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Read("real.ini"), "[a]\nx=2\n");
}

}  // namespace

namespace {

// The engine's INI calls on the file named by HGE_INIFILE.
TEST_F(IniTest, EngineCallsReadNumbersAndLogFailedWrites) {
  Write("config.ini", "[settings]\nvolume=42\nfade=0.25\nempty=\nword=abc\n");
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_LOGFILE, (dir_ + "/game.log").c_str());
  hge->System_SetState(HGE_INIFILE, (dir_ + "/config.ini").c_str());
  // Ini_GetInt returns the default for an empty or missing key but 0 for text that is not a
  // number, such as "abc".
  EXPECT_EQ(hge->Ini_GetInt("SETTINGS", "Volume", 7), 42);
  EXPECT_EQ(hge->Ini_GetInt("settings", "empty", 7), 7);
  EXPECT_EQ(hge->Ini_GetInt("settings", "missing", 7), 7);
  EXPECT_EQ(hge->Ini_GetInt("settings", "word", 7), 0);
  EXPECT_FLOAT_EQ(hge->Ini_GetFloat("settings", "fade", 1.0f), 0.25f);
  EXPECT_EQ(hge->Ini_GetString("settings", "missing", "def"), "def");

  hge->Ini_SetInt("settings", "volume", 60);
  hge->Ini_SetFloat("settings", "fade", 0.5f);
  hge->Ini_SetString("lua", "path", "first.lua");
  EXPECT_EQ(Read("config.ini"),
            "[settings]\nvolume=60\nfade=0.5\nempty=\nword=abc\n\n"
            "[lua]\npath=first.lua\n");

  // blocked/config.ini is a folder, so every write to it fails. The newline count checks that the
  // whole log holds a single line, so the earlier successful writes logged nothing and the failure
  // was logged once.
  Run("mkdir -p blocked/config.ini");
  hge->System_SetState(HGE_INIFILE, (dir_ + "/blocked/config.ini").c_str());
  hge->Ini_SetInt("settings", "volume", 1);  // one log line, no more
  hge->System_SetState(HGE_INIFILE, "");
  hge->System_SetState(HGE_LOGFILE, "");
  hge->Release();
  std::string log = Read("game.log");
  EXPECT_NE(log.find("blocked/config.ini"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
