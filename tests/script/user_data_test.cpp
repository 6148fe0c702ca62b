/*
 * Tests UserDataLuaTableWrapper, which reads and writes fields of the script table g_user_data,
 * together with the events a Player delivers to its listeners. Setting a value announces
 * CHANGE_USER_PROPERTY with the key. A positive delta for money also raises money_total and
 * announces USER_ADD_MONEY with the delta. Reads convert values, while a missing table or a wrong
 * type is fatal. The last test saves the table through the first script's save functions and loads
 * it back.
 */
#include <cstdlib>
#include <vector>

#include "app/game_config.h"
#include "events/event.h"
#include "events/ievent_listener.h"
#include "events/player.h"
#include "script/user_data_lua_table_wrapper.h"
#include "support/script_fixture.h"

namespace {

class EventLog : public IEventListener {
 public:
  // Records each event as its name and parameter joined by a space, so a test can compare the
  // whole ordered sequence.
  void OnEvent(const Event& event) override {
    entries.push_back(event.name + " " + event.param);
  }
  std::vector<std::string> entries;
};

class UserData : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Each test starts from money 100 and total 500, so a delta's effect on the total is visible.
    Run("g_user_data.money = 100 g_user_data.money_total = 500");
    player_.AddEventListener("CHANGE_USER_PROPERTY", &log_);
    player_.AddEventListener("USER_ADD_MONEY", &log_);
  }
  // Only one Player may exist at a time, as PlayerTest shows, so the fixture owns it and registers
  // the log for both event names.
  Player player_{nullptr, 1, "Leon", "1", 0, 10};
  EventLog log_;
};

using Entries = std::vector<std::string>;

}  // namespace

TEST_F(UserData, PositiveMoneyDeltaRaisesTheTotalAndAnnouncesIt) {
  // A delta of 20 raises the total from 500 to 520. The events come in order: the property, the
  // total, then the money event with the delta as its text.
  UserDataLuaTableWrapper::SetInt("money", 120, 20);
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("money"), 120);
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("money_total"), 520);
  EXPECT_EQ(log_.entries,
            (Entries{"CHANGE_USER_PROPERTY money",
                     "CHANGE_USER_PROPERTY money_total", "USER_ADD_MONEY 20"}));
}

TEST_F(UserData, OtherChangesOnlyAnnounceThemselves) {
  // A negative delta, another key and a zero delta leave the total at 500, and each call announces
  // only the key it set.
  UserDataLuaTableWrapper::SetInt("money", 80, -20);
  UserDataLuaTableWrapper::SetInt("coins_founded", 3, 1);
  UserDataLuaTableWrapper::SetFloat("money", 1.5f, 0);
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("money_total"), 500);
  EXPECT_EQ(log_.entries, (Entries{"CHANGE_USER_PROPERTY money",
                                   "CHANGE_USER_PROPERTY coins_founded",
                                   "CHANGE_USER_PROPERTY money"}));
}

TEST_F(UserData, FloatMoneyDeltaUsesFloatText) {
  // The delta 2.5 is added to the total, giving 502.5, and becomes the event text '2.5', while the
  // stored money reads back as 0.1.
  UserDataLuaTableWrapper::SetFloat("money", 0.1f, 2.5f);
  Run("s = tostring(g_user_data.money) .. ' ' .. g_user_data.money_total");
  EXPECT_EQ(GlobalText("s"), "0.1 502.5");
  EXPECT_EQ(log_.entries.back(), "USER_ADD_MONEY 2.5");
}

TEST_F(UserData, ReadsAndTheirErrors) {
  Run("g_user_data.name = 'Leon' g_user_data.count = '7' g_user_data.t = {}");
  // A missing key reads as 0 and the string '7' as 7; GetString gives numbers as text.
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("missing"), 0);
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("count"), 7);
  EXPECT_EQ(UserDataLuaTableWrapper::GetString("money"), "100");
  EXPECT_EQ(UserDataLuaTableWrapper::GetString("name"), "Leon");
  std::string fatal =
      FatalText([] { UserDataLuaTableWrapper::GetString("t"); });
  EXPECT_EQ(ReporterOf(fatal), "UserDataLuaTableWrapper::GetString");
  EXPECT_EQ(MessageOf(fatal), "Nil value occure");
  // Once g_user_data is a number, reads and writes are fatal, and none of these steps announced an
  // event.
  Run("g_user_data = 5");
  EXPECT_EQ(MessageOf(FatalText([] { UserDataLuaTableWrapper::GetInt("x"); })),
            "No USER_DATA_LUA_TABLE_NAME");
  EXPECT_EQ(MessageOf(FatalText(
                [] { UserDataLuaTableWrapper::SetString("x", "y"); })),
            "No USER_DATA_LUA_TABLE_NAME");
  EXPECT_TRUE(log_.entries.empty());
}

TEST_F(UserData, StringValuesAreStoredVerbatimNeverRun) {
  // The values hold quotes, line breaks, the end of a long bracket and an embedded zero byte.
  // Reading each back with its length shows the exact bytes were stored and that none ran as
  // script.
  const std::string values[] = {
      "say \"hi\"\nsecond line",
      "\" os.exit(1) --",
      "]] injected = true --[[",
      std::string("nul\0inside", 10),
  };
  for (const std::string& value : values) {
    UserDataLuaTableWrapper::SetString("note", value);
    UserDataLuaTableWrapper::PushField("note");
    size_t length = 0;
    const char* stored = lua_tolstring(L, -1, &length);
    EXPECT_EQ(std::string(stored, length), value);
    // Pops two values so the next round starts from the same height.
    lua_pop(L, 2);
  }
  EXPECT_EQ(GlobalText("injected"), "<none>");
  // One change event per stored value.
  EXPECT_EQ(log_.entries.size(), 4u);
}

TEST_F(UserData, NestedKeysAndFailingAssignments) {
  Run("g_user_data.levels = {}");
  // A dotted key reaches into a nested table. When the outer table is missing, the script's index
  // error is fatal and the stack is left empty.
  UserDataLuaTableWrapper::SetInt("levels.workshop", 3);
  Run("s = g_user_data.levels.workshop");
  EXPECT_EQ(GlobalText("s"), "3");
  std::string fatal =
      FatalText([] { UserDataLuaTableWrapper::SetInt("nothing.here", 1); });
  EXPECT_NE(MessageOf(fatal).find("attempt to index"), std::string::npos)
      << fatal;
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST(PlayerTest, OnePlayerAndItsText) {
  Player player(nullptr, 1, "Leon", "1", 0, 7);
  // Creating a second Player while one exists is fatal.
  EXPECT_EQ(MessageOf(FatalText([] { Player(nullptr, 2, "x", "1", 0, 1); })),
            "second create user.");
  EXPECT_EQ(Player::Get(), &player);
  EXPECT_EQ(player.ToString(), "Username - Leon episode - 1 money - 0.");
  // The last constructor argument is returned by GetDefaultMouseSpeed.
  EXPECT_EQ(player.GetDefaultMouseSpeed(), 7);
}

TEST_F(UserData, DemoSaveRoundTripsThroughATemporaryFile) {
  std::string folder = std::string(BINARY_DIR) + "/script_save_test";
  // Creates the folder under the build directory and empties it, so a file left from an earlier
  // run cannot pass the check.
  std::string mkdir = "mkdir -p '" + folder + "' && rm -f '" + folder + "'/*";
  ASSERT_EQ(0, std::system(mkdir.c_str()));
  lua_pushstring(L, folder.c_str());
  lua_setglobal(L, "test_folder");
  // The save is written into the player's folder the game has chosen.
  const std::string saved_user_folder = GameConfig::user_folder;
  // The previous folder is restored at the end of the test.
  GameConfig::user_folder = folder + "/";
  // The script replaces the path function so the save goes into the test folder. The note holds a
  // quote and a line break to check that both survive saving and loading.
  Run("hge.get_path_to_user_data = function() return test_folder end "
      "g_user_data.note = 'quote \" and\\nline' "
      "SaveDataToUserData('workshop', 'founded_coins', 'coin1', '') "
      "SaveUserData()");
  // The save file exists and no temporary file is left beside it.
  EXPECT_EQ(0, std::system(("test -f '" + folder + "/save.tbl' && test ! -e '" +
                            folder + "/save.tbl.tmp'")
                               .c_str()));
  // Resetting g_user_data before loading shows that the values come from the file. The lookup
  // gives 1 for the saved id and 0 for another.
  Run("g_user_data = {found = {}} LoadUserData() "
      "found, value = IsObjectIdPrecentInUserData('workshop', "
      "'founded_coins', 'coin1') "
      "missing = IsObjectIdPrecentInUserData('workshop', 'founded_coins', "
      "'x')");
  EXPECT_EQ(GlobalText("found"), "1");
  EXPECT_EQ(GlobalText("missing"), "0");
  EXPECT_EQ(UserDataLuaTableWrapper::GetString("note"), "quote \" and\nline");
  EXPECT_EQ(UserDataLuaTableWrapper::GetInt("money_total"), 500);
  GameConfig::user_folder = saved_user_folder;
}
