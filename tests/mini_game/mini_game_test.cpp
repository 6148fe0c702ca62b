// The mini-game screen: its sub-games in table order and the switch
// between them, the round clock and its reports to the scripts (time,
// appearance, finish, time-out), the pause while a dialog is open,
// completion by script, properties, the search round played with evidence
// items and hot spots, the script functions, and the fatal texts of bad
// tables.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "events/event.h"
#include "events/ievent_listener.h"
#include "events/player.h"
#include "items/interactive_item.h"
#include "items/usable_item.h"
#include "screens/mini_game/sub_game.h"
#include "screens/mini_game/sub_game_items_search.h"
#include "screens/mini_game_screen.h"
#include "screens/screen_loader.h"
#include "support/script_fixture.h"

namespace {

using Search = MiniGameScreen::SubGameItemsSearch;

// One pixel per texel of the 64x32 image added in SetUp, every bit set, so both sprites are fully
// opaque.
std::vector<uint32_t> Opaque() { return std::vector<uint32_t>(64 * 32, ~0u); }

// One texture split into two 32x32 sprites: 'box' on the left half serves as the evidence and
// panel sprite, 'spot' on the right half as the hot-spot highlight.
const char kResources[] =
    "Texture mg_tex { filename = mg_test.png }\n"
    "Sprite box { texture = mg_tex rect = 0, 0, 32, 32 }\n"
    "Sprite spot { texture = mg_tex rect = 32, 0, 32, 32 }\n";

// Records kept in a script table, and every callback written to `calls`.
const char kScripts[] =
    "records = {} calls = '' "
    "function SaveDataToUserData(s, k, id, v) records[k .. ':' .. id] = v end "
    "function IsObjectIdPrecentInUserData(s, k, id) "
    "  local v = records[k .. ':' .. id] "
    "  if v == nil then return 0, '' end return 1, v end "
    "local function note(text) calls = calls .. text .. ';' end "
    "function OnSubGameFished(i, t) note('finish ' .. i .. t) end "
    "function OnSubGameTimeEnd(i, t) note('end ' .. i .. t) end "
    "function OnSubGameTimeUpdate(s) note(s) end "
    "function OnSubGameChange(i, t, p, pt) "
    "  note('change ' .. i .. t .. ' from ' .. p .. pt) end "
    "function OnSubGameAppere(i, t) note('appear ' .. i .. t) end "
    "hge.load_evidence_items_common({ position_columns_pairs = "
    "{ {10, 100}, {10, 200} }, back_sprite = 'box' }) "
    "hge.load_evidence_items({ { id = 'cog', founded_sprite = 'box', "
    "sub_game = 1 }, { id = 'wheel', founded_sprite = 'box', sub_game = 1 }, "
    "{ id = 'other', founded_sprite = 'box' } }) ";

// Round 1 searches for the cog and the wheel (hot spots at (300, 100) and
// (500, 100)); round 2 has no evidence items of its own.
std::string Screen(const std::string& round_time = "30",
                   const std::string& extra = "") {
  // The extra text is spliced verbatim before sub_games, and round_time as raw Lua, so "1" or "-3"
  // become numbers. With layer 1 and layer_step 10, the tests expect the hot spots on layers 11
  // and 21.
  return "mg = { usable_items_common_data = { layer_step = 10 }, " + extra +
         " sub_games = { { game_type = 'search', round_time = " + round_time +
         ", usable_items = { { id = 'axle_a', position = {300, 100}, "
         "interact_on_id = 'cog', highlight = 'spot', layer = 1 }, "
         "{ id = 'axle_b', position = {500, 100}, interact_on_id = 'wheel', "
         "highlight = 'spot', layer = 1 } } }, "
         "{ game_type = 'search', round_time = 5 } } } ";
}

// Appends each event name with a trailing ';', so a test compares the order of field clicks as one
// string.
class Listener : public IEventListener {
 public:
  void OnEvent(const Event& event) override { seen += event.name + ";"; }
  std::string seen;
};

const char* const kFieldEvents[] = {"USER_CLICK_ON_FIELD_RIGHT",
                                    "USER_CLICK_ON_FIELD_WRONG"};

class MiniGameTest : public ScriptTest {
 protected:
  // The resources are registered before the harness starts so it can load them. The scripts run
  // before any screen is opened, so the evidence items and the callbacks exist when Open loads a
  // table.
  void SetUp() override {
    ScriptTest::SetUp();
    hge.AddFile("mg_test.res", kResources);
    hge.AddImage("mg_test.png", 64, 32, Opaque());
    harness_.Start(
        GameHarness::Options().Resources("mg_test.res").Player().Screens());
    // The file name carries the test name, so each test writes its own table file.
    path_ = std::string(BINARY_DIR) + "/mini_game_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".lua";
    Run(kScripts);
    for (const char* name : kFieldEvents)
      harness_.player->AddEventListener(name, &listener_);
  }
  void TearDown() override {
    for (const char* name : kFieldEvents)
      harness_.player->RemoveEventListener(name, &listener_);
    // The screen is dropped before the static item registries are cleared and the common
    // usable-item data reset; that shared state would otherwise carry into the next test.
    screen_.reset();
    InteractiveItem::ClearAll();
    UsableItem::ResetCommon();
    std::remove(path_.c_str());
    ScriptTest::TearDown();
  }
  // Switches the window to "" first so the old "mg" screen is not current when it is deleted. The
  // new screen is then created, added, tracked and made current before LoadResources. The cast
  // yields null if the loader built another kind of screen.
  MiniGameScreen& Open(const std::string& table = Screen()) {
    std::ofstream(path_) << table;
    screen_.reset();
    AGameWindow::SetScreenById("");
    AGameWindow::DeleteScreenById("mg");
    screen_ = std::dynamic_pointer_cast<MiniGameScreen>(
        ScreenLoader::Create(&hge, path_, "mg", "minigame"));
    AGameWindow::AddScreen(screen_);
    harness_.Track("mg");
    AGameWindow::SetScreenById("mg");
    screen_->LoadResources(0.0f);
    return *screen_;
  }
  // Only builds the screen from the table, so the returned message is the fatal text raised while
  // loading; nothing is added to the window.
  std::string OpenFatal(const std::string& table) {
    std::ofstream(path_) << table;
    return MessageOf(FatalText(
        [&] { ScreenLoader::Create(&hge, path_, "mg", "minigame"); }));
  }
  // Makes round 1 appear, as the scripts do when the screen is shown.
  void Start() {
    // Starting comes before the appearance; the clock runs only after the appearance.
    ExecChunk(L,
              "hge.start_current_subgame() "
              "hge.start_current_subgame_appeare()");
  }
  void Frames(float seconds, float dt = 0.05f) {
    // The 1e-4 margin absorbs float drift when summing dt, so Frames(1.0f) runs 20 updates of
    // 0.05, not 21.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) screen_->OnUpdate(dt);
  }
  std::string Calls() {
    // Clears the script log after reading, so each check sees only the calls since the last read.
    std::string text = GlobalText("calls");
    Run("calls = ''");
    return text;
  }
  InteractiveItem& Evidence(const char* id) {
    // Dereferenced without a check, so the id must be registered.
    return *InteractiveItem::Find(InteractiveItem::kEvidence, id);
  }
  Search& Round1() {
    // A reference dynamic_cast, so it throws std::bad_cast if round 1 is not a search round.
    return dynamic_cast<Search&>(*screen_->GetSubGames().at(0));
  }
  // Picks the evidence item up from its slot and clicks the field there.
  void Use(const char* id, float x, float y) {
    // Clicks 4 pixels right of and below the slot's panel position, inside the item's 32x32
    // sprite.
    const hgeVector at = Evidence(id).GetPanelPosition();
    EXPECT_TRUE(
        Round1().OnClick(Search::kEvidencePanelControlId, at.x + 4, at.y + 4));
    EXPECT_TRUE(Round1().OnClick(Search::kFieldControlId, x, y));
  }

  std::string path_;
  std::shared_ptr<MiniGameScreen> screen_;
  Listener listener_;
};

TEST_F(MiniGameTest, SubGamesFollowTheTableAndTheFirstIsCurrent) {
  MiniGameScreen& screen = Open();
  ASSERT_EQ(2u, screen.GetSubGames().size());
  // Indices are 1-based, while GetCurrentPosition is 0-based.
  EXPECT_EQ(1, screen.GetSubGames()[0]->GetIndex());
  EXPECT_EQ(2, screen.GetSubGames()[1]->GetIndex());
  EXPECT_EQ("search", screen.GetSubGames()[1]->GetType());
  EXPECT_EQ(0, screen.GetCurrentPosition());
  // Later hot spots lie above earlier ones.
  EXPECT_EQ(11, Round1().GetUsableItems()[0]->GetLayer());
  EXPECT_EQ(21, Round1().GetUsableItems()[1]->GetLayer());
  // Only the round's own evidence items wait for it.
  EXPECT_EQ(2u, Round1().GetEvidenceItems().size());
  EXPECT_EQ(Search::kWaiting, Evidence("cog").GetState());
  // 'other' names no sub_game, so no round claims it and its state stays 0.
  EXPECT_EQ(0, Evidence("other").GetState());
  EXPECT_EQ(0, screen.GetCurrentState());
  EXPECT_FALSE(screen.IsCurrentActive());

  // The script index is 1-based: 2 selects position 1, while 3 and 0 are both fatal.
  ExecChunk(L, "hge.set_current_game_part_index(2)");
  EXPECT_EQ(1, screen.GetCurrentPosition());
  // The new round's index and type come first, then the previous round's.
  EXPECT_EQ("change 2search from 1search;", Calls());
  EXPECT_EQ(FatalMessageOfChunk(L, "hge.set_current_game_part_index(3)"),
            "Incorrect subgame minigame index");
  EXPECT_EQ(FatalMessageOfChunk(L, "hge.set_current_game_part_index(0)"),
            "Incorrect subgame minigame index");
}

TEST_F(MiniGameTest, TheClockWaitsForTheAppearanceThenReportsEverySecond) {
  Open();
  Frames(2.0f);
  // Not yet appeared: the clock stands, only the first time is told.
  EXPECT_EQ("30;", Calls());
  Start();
  // The appearance puts the round's evidence items into their founded state.
  EXPECT_EQ(Search::kFounded, Evidence("cog").GetState());
  // 31 seconds runs the 30-second round out and one second beyond.
  Frames(31.0f);
  std::vector<std::string> calls;
  const std::string text = Calls();
  for (size_t at = 0, end; (end = text.find(';', at)) != std::string::npos;
       at = end + 1)
    calls.push_back(text.substr(at, end - at));
  ASSERT_GE(calls.size(), 30u);
  EXPECT_EQ("appear 1search", calls[0]);
  EXPECT_EQ("30", calls[1]);
  // Every whole second once, going down and rounded half up: 29, 28, ...
  // 0 for the last half second.
  size_t i = 2;
  for (int previous = 30; calls[i] != "end 1search"; ++i) {
    const int s = std::stoi(calls[i]);
    EXPECT_EQ(previous - 1, s);
    previous = s;
  }
  EXPECT_EQ("0", calls[i - 1]);
  // Entries 0 and 1 are the appearance and 30, and 29 down to 0 fill entries 2 to 31, so the
  // time-end comes at 32.
  EXPECT_EQ(32u, i);
  // The frame that runs the time out: one time-end, then 0 as the time
  // (told again every frame while the round stands at 0).
  for (size_t k = i + 1; k < calls.size(); ++k) EXPECT_EQ("0", calls[k]);
  EXPECT_EQ(0.0f, screen_->GetParam("timeleft"));
}

TEST_F(MiniGameTest, AnOpenDialogHoldsTheClockAndTheCallbacks) {
  Open(Screen("1"));
  Start();
  screen_->OnDialogOpened();
  Frames(3.0f);
  EXPECT_FLOAT_EQ(1.0f, screen_->GetParam("timeleft"));
  // The appearance asked for by Start is held as well while the dialog is open.
  EXPECT_EQ(std::string::npos, GlobalText("calls").find("end"));
  EXPECT_EQ(std::string::npos, GlobalText("calls").find("appear"));
  screen_->OnDialogClosed();
  Frames(1.1f);
  // After closing, the appearance comes first, then the single remaining second runs to 0 and the
  // round ends.
  EXPECT_NE(std::string::npos, Calls().find("appear 1search;0;end 1search;"));
}

TEST_F(MiniGameTest, UsingEveryEvidenceItemWinsTheRoundOnce) {
  Open();
  Start();
  // Drops the appearance and first time report left by Start.
  Calls();
  // (310, 110) lies within the cog's hot spot at (300, 100).
  Use("cog", 310, 110);
  EXPECT_EQ(UsableItem::kOpening, Round1().GetUsableItems()[0]->GetState());
  EXPECT_EQ(Search::kDeleted, Evidence("cog").GetState());
  // The use is saved through SaveDataToUserData under the key evidence_items:cog.
  Run("probe = records['evidence_items:cog']");
  EXPECT_EQ("deleted", GlobalText("probe"));
  // A wrong place: the wheel flies back and nothing is used.
  Use("wheel", 700, 400);
  EXPECT_EQ(Search::kFlyingBack, Evidence("wheel").GetState());
  // Three seconds let the fly-back finish.
  Frames(3.0f);
  EXPECT_EQ(Search::kFounded, Evidence("wheel").GetState());
  EXPECT_FALSE(Round1().IsDone());
  Use("wheel", 510, 110);
  // One second lets the hot spot finish opening before the round counts as done.
  Frames(1.0f);
  EXPECT_TRUE(Round1().IsDone());
  EXPECT_EQ(2, screen_->GetCurrentState());
  EXPECT_EQ(
      "USER_CLICK_ON_FIELD_RIGHT;USER_CLICK_ON_FIELD_WRONG;"
      "USER_CLICK_ON_FIELD_RIGHT;",
      listener_.seen);
  Frames(5.0f);
  const std::string calls = Calls();
  EXPECT_NE(std::string::npos, calls.find("finish 1search;"));
  // The first and last positions are equal only when a single finish was reported.
  EXPECT_EQ(calls.find("finish"), calls.rfind("finish"));
  // All the frames add up to less than the 30-second round, so no time-end comes.
  EXPECT_EQ(std::string::npos, calls.find("end"));
}

TEST_F(MiniGameTest, LeavingSendsTheGearInHandHomeAtOnce) {
  Open();
  Start();
  const hgeVector at = Evidence("cog").GetPanelPosition();
  Round1().OnClick(Search::kEvidencePanelControlId, at.x + 4, at.y + 4);
  EXPECT_EQ(Search::kHeld, Evidence("cog").GetState());
  // A click on the panel beside every gear puts it back.
  Round1().OnClick(Search::kEvidencePanelControlId, 500, 500);
  EXPECT_EQ(Search::kFlyingBack, Evidence("cog").GetState());
  Frames(3.0f);
  Round1().OnClick(Search::kEvidencePanelControlId, at.x + 4, at.y + 4);
  // The mouse moves while the cog is held, so the cog leaves its slot.
  hge.MoveTo(600, 600);
  Frames(0.5f);
  // Freeing the screen returns the held item to its slot at once, without flying back.
  screen_->FreeResources(0.0f);
  EXPECT_EQ(Search::kFounded, Evidence("cog").GetState());
  EXPECT_EQ(at, Evidence("cog").GetPosition());
}

TEST_F(MiniGameTest, CompletionByScriptUsesEverythingAndIsNeverReported) {
  Open(Screen("2"));
  Start();
  ExecChunk(L, "hge.complete_mini_game_part()");
  // The round time is 2, so the six seconds of frames also pass the time-out, yet neither the
  // finish nor the time-end is reported.
  Frames(1.0f);
  for (const auto& usable : Round1().GetUsableItems())
    EXPECT_EQ(UsableItem::kUsed, usable->GetState()) << usable->GetName();
  EXPECT_TRUE(Round1().IsDone());
  Frames(5.0f);
  const std::string calls = Calls();
  EXPECT_EQ(std::string::npos, calls.find("finish")) << calls;
  EXPECT_EQ(std::string::npos, calls.find("end")) << calls;
}

TEST_F(MiniGameTest, PropertiesAndARetryOfTheRound) {
  Open();
  Start();
  ExecChunk(L,
            "hge.mini_game_set_property('timeleft', 12.5) "
            "t = hge.mini_game_get_property('timeleft') "
            "u = hge.mini_game_get_property('no_such_name')");
  EXPECT_EQ("12.5", GlobalText("t"));
  EXPECT_EQ("0", GlobalText("u"));
  // 12.5 rounds half up to 13.
  EXPECT_EQ("13;", Calls());  // the new time is told at once
  // The clock never goes below 0.
  ExecChunk(L,
            "hge.mini_game_set_property('timeleft', -5) "
            "n = hge.mini_game_get_property('timeleft') "
            "hge.mini_game_set_property('timeleft', 12.5)");
  // -5 is clamped to 0, then the time is set back to 12.5.
  EXPECT_EQ("0", GlobalText("n"));
  Calls();
  Use("cog", 310, 110);
  // Only the cog is used, so the round is still open when the 12.5 seconds run out.
  Frames(13.0f);
  EXPECT_NE(std::string::npos, Calls().find("end 1search;"));
  // The retry: full time, the hot spot waits again and the cog is back in
  // its slot, waiting to appear.
  ExecChunk(L, "hge.reload_mini_game_part()");
  EXPECT_FLOAT_EQ(30.0f, screen_->GetParam("timeleft"));
  EXPECT_EQ(UsableItem::kWaiting, Round1().GetUsableItems()[0]->GetState());
  EXPECT_EQ(Search::kWaiting, Evidence("cog").GetState());
  EXPECT_FALSE(Evidence("cog").IsHidden());
  Start();
  Frames(31.0f);
  EXPECT_NE(std::string::npos, Calls().find("end 1search;"));
}

TEST_F(MiniGameTest, ARetryDuringAScreenSwitchIsLoggedAndDropped) {
  Open();
  Start();
  // Two seconds pass, leaving 28; freeing the resources puts the screen into its switch, so the
  // retry is dropped.
  Frames(2.0f);
  screen_->FreeResources(0.0f);
  ExecChunk(L, "hge.reload_mini_game_part()");
  EXPECT_NEAR(28.0f, screen_->GetParam("timeleft"), 1e-3f);
  EXPECT_EQ(
      "WARNING: reload_mini_game_part ignored on screen mg: the screen "
      "is being switched",
      hge.log.back());
}

TEST_F(MiniGameTest, UsedItemsOfTheSaveStayUsed) {
  // The saved record marks the cog used before the screen opens.
  Run("records['evidence_items:cog'] = 'deleted'");
  // Loading again replaces the registered evidence list; the cog now has no sprite of its own.
  Run("hge.load_evidence_items({ { id = 'cog', sub_game = 1 }, "
      "{ id = 'wheel', founded_sprite = 'box', sub_game = 1 } })");
  Open();
  // The cog's hot spot is already used at load, so only the wheel remains.
  EXPECT_EQ(UsableItem::kUsed, Round1().GetUsableItems()[0]->GetState());
  Start();
  Use("wheel", 510, 110);
  Frames(1.0f);
  EXPECT_TRUE(Round1().IsDone());
}

TEST_F(MiniGameTest, TheScriptFunctionsNeedAMiniGameScreen) {
  // SetUp opens no screen, so no mini-game screen is current and every call is fatal.
  for (const char* call :
       {"hge.start_current_subgame()", "hge.start_current_subgame_appeare()",
        "hge.reload_mini_game_part()", "hge.complete_mini_game_part()",
        "hge.set_current_game_part_index(1)",
        "hge.mini_game_set_property('timeleft', 1)",
        "hge.mini_game_get_property('timeleft')"})
    EXPECT_EQ(FatalMessageOfChunk(L, call),
              "Current screen is not MiniGame Screen.")
        << call;
}

TEST_F(MiniGameTest, BadTablesNameWhatIsWrong) {
  struct Case {
    std::string table;
    std::string message;
  };
  const Case cases[] = {
      {"mg = { sub_games = { { game_type = 'search' } } }",
       "Can't load 'usable_items_common_data' for items."},
      {"mg = { sub_games = { { game_type = 'chess' } } }",
       "unknown type of minigame - 'chess' on screen: mg."},
      {"mg = { sub_games = { { } } }",
       "unknown type of minigame - '' on screen: mg."},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenFatal(c.table), c.message);
}

TEST_F(MiniGameTest, OddTablesAreLoggedAndPlayable) {
  // Emptying the evidence registry leaves the round with no evidence items.
  InteractiveItem::items(InteractiveItem::kEvidence).clear();
  MiniGameScreen& screen = Open(
      "mg = { usable_items_common_data = {}, sub_games = { 7, "
      "{ game_type = 'search', round_time = -3 } } }");
  ASSERT_EQ(1u, screen.GetSubGames().size());
  EXPECT_FALSE(screen.GetSubGames()[0]->HasTimeLeft());
  // No evidence items: active and done at once, reported once.
  Frames(1.0f);
  // 34 characters cover the appearance, the finish and the first two time reports of 0.
  EXPECT_EQ("appear 1search;finish 1search;0;0;", Calls().substr(0, 34));
  const std::string log = [&] {
    std::string all;
    for (const auto& line : hge.log) all += line + "\n";
    return all;
  }();
  EXPECT_NE(std::string::npos, log.find("sub_games element 1 on screen mg"));
  EXPECT_NE(std::string::npos, log.find("no round_time above 0"));
  EXPECT_NE(std::string::npos, log.find("has no usable_items"));
  // A screen without sub-games answers with the neutral values.
  MiniGameScreen& empty = Open("mg = {}");
  EXPECT_TRUE(empty.IsCurrentActive());
  EXPECT_EQ(-1, empty.GetCurrentState());
  EXPECT_EQ(0.0f, empty.GetParam("timeleft"));
  empty.OnUpdate(0.1f);
}

}  // namespace
