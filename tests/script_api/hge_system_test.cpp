// The system and file functions of the script library: their results, and
// what they refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_dialog.h"
#include "app/game.h"
#include "app/game_config.h"
#include "app/launch_target.h"
#include "app/locale_info.h"
#include "script/lua_support.h"
#include "support/fake_hge.h"
#include "support/game_harness.h"
#include "support/script_fixture.h"

namespace {

namespace fs = std::filesystem;

// The fake engine with an INI file, a title, the opener and a desktop.
class SystemHge : public FakeHge {
 public:
  using FakeHge::System_GetState;
  using FakeHge::System_SetState;
  // A null title is stored as an empty string. Any string state other than the title reads as
  // empty.
  void System_SetState(hgeStringState state, const char* value) override {
    if (state == HGE_TITLE) title = value ? value : "";
  }
  const char* System_GetState(hgeStringState state) override {
    return state == HGE_TITLE ? title.c_str() : "";
  }
  // Records every address handed to the opener and reports success. Tests check this list to see
  // what was launched and what was refused.
  bool System_Launch(const char* url) override {
    launched.push_back(url);
    return true;
  }
  // Stores INI entries in one map keyed "section/name". Integers are kept as decimal text and read
  // back with atoi, so for example "4" reads as 4 and text that is not a number reads as 0.
  void Ini_SetString(const char* section, const char* name,
                     const char* value) override {
    ini[std::string(section) + "/" + name] = value;
  }
  std::string Ini_GetString(const char* section, const char* name,
                            const char* def_val) override {
    auto it = ini.find(std::string(section) + "/" + name);
    return it == ini.end() ? def_val : it->second;
  }
  void Ini_SetInt(const char* section, const char* name, int value) override {
    Ini_SetString(section, name, std::to_string(value).c_str());
  }
  int Ini_GetInt(const char* section, const char* name, int def_val) override {
    auto it = ini.find(std::string(section) + "/" + name);
    return it == ini.end() ? def_val : std::atoi(it->second.c_str());
  }

  std::map<std::string, std::string> ini;
  std::vector<std::string> launched;
  std::string title;
};

class HgeSystemTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so runs at the same time do not share files. The
  // current folder is saved because several tests change it.
  void SetUp() override {
    harness_.Start(GameHarness::Options().Script().Player());
    L = harness_.L;
    folder_ = fs::temp_directory_path() /
              ("hge_system_test_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    previous_folder_ = fs::current_path();
  }
  // The current folder is restored before the temporary folder is removed. The script clock pause
  // is static state, so it is cleared here so that it does not carry into later tests.
  void TearDown() override {
    fs::current_path(previous_folder_);
    harness_.Stop();
    fs::remove_all(folder_);
    Game::SetClockPausedByScript(false);
  }

  void Run(const std::string& code) {
    ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0) << lua_tostring(L, -1);
    ASSERT_EQ(script::protected_call(L, 0, 0), 0) << lua_tostring(L, -1);
  }
  // The results of `expression` joined by ",".
  std::string Eval(const std::string& expression) {
    Run("local r = {" + expression +
        "} local t = {} for i = 1, #r do t[i] = tostring(r[i]) end "
        "result = table.concat(t, ',')");
    lua_getglobal(L, "result");
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
  }
  // Matches a substring in any line of the fake engine's log, so a test checks only the start of a
  // warning.
  bool Logged(const std::string& part) const {
    for (const std::string& line : hge_.log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // The stream is a temporary, so the file is complete and closed by the end of the statement.
  // Binary mode keeps the bytes exactly as given.
  std::string WriteFile(const std::string& name, const std::string& content) {
    std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Reads the whole file in binary mode, so NUL and 0xff bytes survive the comparison.
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  GameHarness harness_;
  SystemHge hge_;  // after the harness: the engine the functions reach
  lua_State* L = nullptr;
  fs::path folder_;
  fs::path previous_folder_;
};

TEST_F(HgeSystemTest, ClockWindowAndEngineStates) {
  Run("hge.pause(true)");
  EXPECT_TRUE(Game::IsClockPausedByScript());
  Run("hge.pause(false)");
  EXPECT_FALSE(Game::IsClockPausedByScript());

  // -1 is stored as a signed int and comes back as 2^32 − 1.
  hge_.int_states[HGE_TIMECOUNT] = -1;  // read back as unsigned
  EXPECT_EQ(Eval("hge.time()"), "4294967295");
  EXPECT_EQ(Eval("hge.get_fps()"), "60");

  Run("hge.set_title('Attic')");
  EXPECT_EQ(Eval("hge.get_title()"), "Attic");
  Run("hge.set_fullscreen(true)");
  EXPECT_FALSE(hge_.bool_states[HGE_WINDOWED]);
  EXPECT_EQ(Eval("hge.is_fullscreen()"), "true");
  Run("hge.set_fullscreen(false)");
  EXPECT_EQ(Eval("hge.is_fullscreen()"), "false");
  // The desktop's work area, not the logical screen.
  hge_.work_area_width = 1600;
  hge_.work_area_height = 860;
  EXPECT_EQ(Eval("hge.get_full_screen_size()"), "1600,860");

  // The fractional part is dropped: 3.7 is stored as 3.
  Run("hge.collect_garbage(3.7)");
  EXPECT_EQ(hge_.int_states[HGE_RESOURCECOLLECT], 3);
  EXPECT_NE(FatalText([&] { Run("hge.set_title()"); }).find("Nil value occure"),
            std::string::npos);
}

TEST_F(HgeSystemTest, SettingsAndMouse) {
  // An absent integer key reads as 1 and an absent string key as an empty string. The stored level
  // of 4.9 reads back as 4.
  EXPECT_EQ(Eval("hge.ini_get_int('game', 'absent')"), "1");
  EXPECT_EQ(Eval("hge.ini_get_string('game', 'absent')"), "");
  Run("hge.ini_set_string('game', 'name', 'Leon') hge.ini_set_int('game', "
      "'level', 4.9)");
  EXPECT_EQ(Eval("hge.ini_get_string('game', 'name'), hge.ini_get_int('game', "
                 "'level')"),
            "Leon,4");

  // Speeds 7 and 20 are kept. 0 and 25 are not moved to the nearest limit but replaced by 10,
  // which is also the reported user default.
  struct Case {
    const char* set;
    const char* got;
  } cases[] = {{"7", "7"}, {"0", "10"}, {"25", "10"}, {"20", "20"}};
  for (const Case& c : cases) {
    Run(std::string("hge.set_mouse_speed(") + c.set + ")");
    EXPECT_EQ(Eval("hge.get_mouse_speed()"), c.got) << c.set;
  }
  EXPECT_EQ(Eval("hge.get_user_default_mouse_speed()"), "10");
  EXPECT_EQ(Eval("hge.mouse_is_left_hand()"), "false");
}

TEST_F(HgeSystemTest, ClipboardUuidAndLocale) {
  Run("hge.put_text_to_clipboard('copied')");
  EXPECT_EQ(Eval("hge.get_text_from_clipboard()"), "copied");

  // The pattern accepts only the version-4 form with variant digit 8, 9, a or b. A second call
  // must give a different value.
  const std::string first = Eval("hge.gen_uuid()");
  EXPECT_TRUE(std::regex_match(
      first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}"
                        "-[0-9a-f]{12}")))
      << first;
  EXPECT_NE(first, Eval("hge.gen_uuid()"));

  // Each locale gives a language code, a three-letter code and an English name. "C" and an empty
  // locale fall back to English. An unknown language gives its own code, with the upper-case code
  // standing in for the three-letter one.
  struct Case {
    const char* locale;
    const char* info;
  } cases[] = {{"de_DE.UTF-8", "de,DEU,German"},
               {"ru_RU", "ru,RUS,Russian"},
               {"C", "en,ENU,English"},
               {"", "en,ENU,English"},
               {"xh_ZA.UTF-8", "xh,XH,xh"}};
  // LC_ALL is process-wide, so its earlier value, or its absence, is put back after the loop.
  const char* saved = std::getenv("LC_ALL");
  const std::string saved_text = saved ? saved : "";
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(Eval("hge.get_user_local_info()"), c.info) << c.locale;
  }
  if (saved)
    setenv("LC_ALL", saved_text.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

// Only http and https addresses, with the scheme in any case, and existing paths reach the opener,
// in the order given. Long brackets pass each refused text to the script unchanged, quotes and "$"
// included.
TEST_F(HgeSystemTest, LaunchOnlyWebAddressesAndExistingPaths) {
  const std::string file = WriteFile("notes.txt", "x");
  const std::string accepted[] = {"https://example.org/a?b=1",
                                  "HTTP://example.org", file};
  for (const std::string& text : accepted)
    Run("hge.system_launch('" + text + "')");
  EXPECT_EQ(hge_.launched,
            std::vector<std::string>(std::begin(accepted), std::end(accepted)));

  hge_.launched.clear();
  for (const char* refused :
       {"ftp://example.org", "--help", "http://", "https://a b", "$(reboot)",
        "/no/such/file", "javascript:alert(1)", "file:///etc/passwd"}) {
    // Cleared per case so that every refused text must log its own warning.
    hge_.log.clear();
    Run(std::string("hge.system_launch([[") + refused + "]])");
    EXPECT_TRUE(Logged("WARNING: system_launch")) << refused;
  }
  EXPECT_TRUE(hge_.launched.empty());
}

// The folder is resolved below the game folder and launched with a trailing slash. Escapes,
// absolute paths and missing folders are refused with a warning and launch nothing. The game
// folder is static, so it is emptied at the end.
TEST_F(HgeSystemTest, OpenFolderOnlyBelowTheGameFolder) {
  fs::create_directories(folder_ / "saves" / "old");
  GameConfig::game_folder = folder_.string() + "/";
  Run("hge.open_folder('saves/old')");
  ASSERT_EQ(hge_.launched.size(), 1u);
  EXPECT_EQ(hge_.launched[0], (folder_ / "saves" / "old").string() + "/");
  for (const char* refused : {"../", "/etc", "saves/../../x", "missing"}) {
    hge_.log.clear();
    Run(std::string("hge.open_folder('") + refused + "')");
    EXPECT_TRUE(Logged("WARNING: open_folder")) << refused;
  }
  EXPECT_EQ(hge_.launched.size(), 1u);
  GameConfig::game_folder.clear();
}

TEST_F(HgeSystemTest, EnumerationRefusesPatternsOutsideTheGame) {
  hge_.AddFile("levels/a.lua", "");
  hge_.AddFile("levels/b.lua", "");
  // A call with a pattern returns the first match, and calls without one continue the same
  // listing. An empty string marks the end.
  EXPECT_EQ(Eval("hge.enum_files('levels/*.lua'), hge.enum_files(), "
                 "hge.enum_files()"),
            "a.lua,b.lua,");
  // Patterns that leave the game folder return an empty string and log a warning. enum_folders
  // refuses the same patterns.
  for (const char* refused : {"../*", "/etc/*", "levels/../../*"}) {
    hge_.log.clear();
    EXPECT_EQ(Eval(std::string("hge.enum_files('") + refused + "')"), "")
        << refused;
    EXPECT_TRUE(Logged("WARNING: enum_files")) << refused;
    EXPECT_EQ(Eval(std::string("hge.enum_folders('") + refused + "')"), "");
  }
}

// The current folder is set so that the relative name resolves inside the test folder. The length
// of 10 keeps the NUL byte inside the content.
TEST_F(HgeSystemTest, CryptFileTwiceRestoresIt) {
  fs::current_path(folder_);
  const std::string content("save\0data\xff", 10);
  WriteFile("slot.tbl", content);
  Run("hge.crypt_file('slot.tbl', 'k3y')");
  const std::string once = ReadFile((folder_ / "slot.tbl").string());
  ASSERT_EQ(once.size(), content.size());
  // Each byte is XORed with the key, repeating from the start, so byte 3 meets 'k' again with the
  // 3-byte key "k3y". Applying the same key a second time gives back the original bytes.
  EXPECT_EQ(once[0], content[0] ^ 'k');
  EXPECT_EQ(once[3], content[3] ^ 'k');  // the key starts over
  Run("hge.crypt_file('slot.tbl', 'k3y')");
  EXPECT_EQ(ReadFile((folder_ / "slot.tbl").string()), content);

  // An empty key and a path outside the folder are refused with warnings and leave the file as it
  // was. A missing file, by contrast, is fatal.
  Run("hge.crypt_file('slot.tbl', '')");
  EXPECT_TRUE(Logged("WARNING: crypt_file: refused an empty key"));
  Run("hge.crypt_file('../slot.tbl', 'k')");
  EXPECT_TRUE(Logged("WARNING: crypt_file: refused a file outside"));
  EXPECT_EQ(ReadFile((folder_ / "slot.tbl").string()), content);

  EXPECT_NE(FatalText([&] {
              Run("hge.crypt_file('gone.tbl', 'k')");
            }).find("can't open file:gone.tbl."),
            std::string::npos);
}

// Both folders are static settings: the user folder is saved and restored, and the game folder is
// emptied. An empty game folder makes the switch log a warning instead of changing folder.
TEST_F(HgeSystemTest, CurrentFolderSwitches) {
  fs::create_directories(folder_ / "user");
  const std::string saved_user = GameConfig::user_folder;
  GameConfig::user_folder = (folder_ / "user").string() + "/";
  GameConfig::game_folder = folder_.string() + "/";
  Run("hge.set_cur_dir_to_user_folder()");
  EXPECT_EQ(fs::current_path(), folder_ / "user");
  Run("hge.set_cur_dir_to_game_folder()");
  EXPECT_EQ(fs::current_path(), folder_);
  GameConfig::game_folder.clear();
  Run("hge.set_cur_dir_to_game_folder()");
  EXPECT_TRUE(Logged("WARNING: set_cur_dir_to_game_folder"));
  GameConfig::user_folder = saved_user;
}

// Filters are name|patterns pairs. ";" between patterns becomes a space, and a trailing name
// without patterns ("Dangling") is dropped. zenity gets one "--file-filter=name | patterns"
// argument per filter, while kdialog's last argument lists "patterns|name" lines joined by
// newlines.
TEST(FileDialogTest, FiltersAndHelpers) {
  auto filters = FileDialog::ParseFilters("Saves|*.tbl");
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0].name, "Saves");
  EXPECT_EQ(filters[0].patterns, "*.tbl");
  filters = FileDialog::ParseFilters("Saves|*.tbl;*.bak|All|*.*|Dangling");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].patterns, "*.tbl *.bak");
  EXPECT_EQ(FileDialog::ZenityCommand(filters),
            (std::vector<std::string>{"zenity", "--file-selection",
                                      "--file-filter=Saves | *.tbl *.bak",
                                      "--file-filter=All | *.*"}));
  EXPECT_EQ(FileDialog::KdialogCommand(filters).back(),
            "*.tbl *.bak|Saves\n*.*|All");
}

// Run takes the command's output line as the chosen path and returns it only if that file exists.
// A failing command counts as a cancel and leaves `problem` empty. An empty command, or a program
// that cannot be found, sets `problem` instead.
TEST(FileDialogTest, RunReturnsAnExistingChoiceOnly) {
  const std::string file =
      (fs::temp_directory_path() / ("file_dialog_" + std::to_string(getpid())))
          .string();
  std::ofstream(file) << "x";
  std::string problem;
  EXPECT_EQ(FileDialog::Run({"printf", "%s\\n", file}, &problem), file);
  EXPECT_EQ(FileDialog::Run({"printf", "/no/such/file\\n"}, &problem), "");
  EXPECT_EQ(FileDialog::Run({"false"}, &problem), "");  // cancelled
  EXPECT_TRUE(problem.empty());
  EXPECT_EQ(FileDialog::Run({}, &problem), "");
  EXPECT_NE(problem.find("zenity or kdialog"), std::string::npos);
  EXPECT_EQ(FileDialog::Run({"no-such-dialog-helper"}, &problem), "");
  EXPECT_FALSE(problem.empty());
  fs::remove(file);
}

// A path stays inside when it is relative and has no ".." component. "a..b" passes because the
// dots are part of a name. A leading backslash, or ".." between backslashes, is refused, and so is
// an empty path.
TEST(LaunchTargetTest, PathsThatStayInside) {
  for (const char* inside : {"a", "a/b/*.lua", "a..b/c", "./x"})
    EXPECT_TRUE(LaunchTarget::StaysInside(inside)) << inside;
  for (const char* outside : {"", "/etc", "\\x", "..", "a/../..", "a\\..\\b"})
    EXPECT_FALSE(LaunchTarget::StaysInside(outside)) << outside;
}

}  // namespace
