// The inventory and its hot spots: slots and compaction, picking up and
// dragging onto the right, a wrong or no target, leaving the room with an
// item in hand, the records of doors and usable items, and pieces that wait
// for a hot spot.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "entities/animation_ex.h"
#include "events/event.h"
#include "events/ievent_listener.h"
#include "events/player.h"
#include "items/door_item.h"
#include "items/interactive_item.h"
#include "items/interactive_item_on_location.h"
#include "items/piece.h"
#include "items/search_item.h"
#include "items/usable_item.h"
#include "screens/location_screen.h"
#include "screens/screen_loader.h"
#include "support/script_fixture.h"

namespace {

// Every pixel of the 64 x 32 test image is set to all ones, so no point of either 32 x 32 half is
// transparent.
std::vector<uint32_t> Opaque() { return std::vector<uint32_t>(64 * 32, ~0u); }

// 'box' has no hotspot, so its position is its top-left corner. 'spot' has hotspot 16, 16, so the
// positions given in kRoom are the centres of the hot spots. 'turn' has two frames at 10 fps and
// no loop, so it ends on its second frame.
const char kResources[] =
    "Texture inv_tex { filename = inv_test.png }\n"
    "Sprite box { texture = inv_tex rect = 0, 0, 32, 32 }\n"
    "Sprite spot { texture = inv_tex rect = 32, 0, 32, 32 hotspot = 16, 16 "
    "}\n"
    "Animation turn { texture = inv_tex rect = 0, 0, 32, 32 frames = 2 "
    "fps = 10 mode = FORWARD, NOLOOP }\n";

// Records kept in a script table, as the game's scripts keep them.
const char kRecords[] =
    "records = {} "
    "function SaveDataToUserData(s, k, id, v) records[k .. ':' .. id] = v end "
    "function IsObjectIdPrecentInUserData(s, k, id) "
    "  local v = records[k .. ':' .. id] "
    "  if v == nil then return 0, '' end return 1, v end "
    "function Keep(screen, id) return 1 end ";

// The slots fill the column pairs left to right and then step down by 40: 'a' goes to (800, 700),
// 'b' to (840, 700) and 'c' to (800, 740). The repeated 'a' at the end is the duplicate that the
// first test expects to be dropped.
const char kInventory[] =
    "hge.load_interactive_items_common({ position_columns_pairs = "
    "{ {800, 700}, {840, 700} }, position_vertical_step = 40, "
    "back_sprite = 'box' }) "
    "hge.load_interactive_items({ { id = 'a', founded_sprite = 'box', "
    "contur_sprite = 'box' }, { id = 'b', founded_sprite = 'box' }, "
    "{ id = 'c', founded_sprite = 'box' }, { id = 'a' } }) ";

// A room with the item 'a' lying at (100, 100), a usable item 'drawer' at
// (300, 100) opened with 'a', a door at (500, 100) opened with 'b', and a
// piece bound to the drawer.
const char kRoom[] =
    "loc = { using_interactive_items = true, location_mode = 'captions', "
    "interactive_items_comon_data = { particle_system = 'trail' }, "
    "interactive_items = { { id = 'a', full_sprite = 'spot', "
    "position = {100, 100} }, { id = 'nobody', full_sprite = 'spot', "
    "position = {150, 150} } }, "
    "usable_items_common_data = { time_before_next_blink = 5, "
    "time_for_blink = 2 }, "
    "usable_items = { { id = 'drawer', position = {300, 100}, "
    "interact_on_id = 'a', highlight = 'spot' }, { id = 'lid', "
    "position = {300, 300}, interact_on_id = 'c', highlight = 'spot', "
    "on_click_handler = 'Keep' } }, "
    "door_items_common_data = {}, "
    "door_items = { { id = 'door', location = 'next', position = {500, 100}, "
    "interact_on_id = 'b', highlight = 'spot' } }, "
    "search_items_common_data = { peace_particles = 't', "
    "peace_effect_start = 's', peace_effect_finish = 's', "
    "search_item_particles = 'p', search_item_on_screen_position = "
    "{ 0, 700, 500, 60 }, "
    "search_item_on_screen_position_caption_mode_strike_sprite_line = 'box' "
    "}, search_items = { { id = 'coin', sprite = 'box', enable = true, "
    "pieces = { { id = 'coin', full_sprite = 'spot', position = {700, 300}, "
    "usable_item_id = 'drawer' } } } } } ";

// Each test starts with the record functions and the three-item inventory loaded. Open builds the
// room from a table written to a file named after the test.
class InventoryTest : public ScriptTest {
 protected:
  // The resource file and its image are registered before Start, which loads "inv_test.res".
  // kRecords runs before kInventory because a reload restores an item's state from those records,
  // as the restart in DoorsAndUsableItems checks.
  void SetUp() override {
    ScriptTest::SetUp();
    hge.AddFile("inv_test.res", kResources);
    hge.AddImage("inv_test.png", 64, 32, Opaque());
    harness_.Start(
        GameHarness::Options().Resources("inv_test.res").Player().Screens());
    // Naming the file after the running test means no two tests write to the same path.
    path_ = std::string(BINARY_DIR) + "/inventory_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".lua";
    Run(kRecords);
    Run(kInventory);
  }
  // The room is released first, then the static item lists and the usable-item common settings are
  // cleared, so the next test does not inherit them.
  void TearDown() override {
    location_.reset();
    InteractiveItem::ClearAll();
    UsableItem::ResetCommon();
    std::remove(path_.c_str());
    ScriptTest::TearDown();
  }
  // The current screen is unset before "loc" is deleted, so the window never points at a deleted
  // screen. Calling Open a second time re-enters a freshly built room and keeps the static
  // inventory, which is how the tests check state restored from the records. dynamic_pointer_cast
  // yields null if the loaded screen is not a LocationScreen.
  LocationScreen& Open(const std::string& table = kRoom) {
    std::ofstream(path_) << table;
    location_.reset();
    AGameWindow::SetScreenById("");
    AGameWindow::DeleteScreenById("loc");
    location_ = std::dynamic_pointer_cast<LocationScreen>(
        ScreenLoader::Create(&hge, path_, "loc", "location"));
    AGameWindow::AddScreen(location_);
    harness_.Track("loc");
    AGameWindow::SetScreenById("loc");
    location_->LoadResources(0.0f);
    return *location_;
  }
  // The screen is only created, never added or entered. The result is the text of the fatal error
  // that loading the table raises.
  std::string OpenFatal(const std::string& table) {
    std::ofstream(path_) << table;
    return MessageOf(FatalText(
        [&] { ScreenLoader::Create(&hge, path_, "loc", "location"); }));
  }
  // A script expression as text; "<nil>" when it is nil.
  std::string Value(const std::string& expression) {
    Run("probe = tostring(" + expression + ")");
    return GlobalText("probe");
  }
  // The loop uses fixed steps of 0.01 s, so Frames(5.0f) makes about 500 updates. The float sum
  // can add one more.
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.01f) location_->OnUpdate(0.01f);
  }
  // The pointer from Find is dereferenced without a check, so the id must be in the loaded
  // inventory.
  InteractiveItem& Item(const char* id) {
    return *InteractiveItem::Find(InteractiveItem::kInteractive, id);
  }
  // The item is first forced into its slot and then clicked 4 px inside the slot's top-left
  // corner. Because 'box' has no hotspot, that point lies inside the 32 x 32 slot sprite. The
  // cursor is moved to the same point before the click, and the tests expect the item to end up
  // held, with its id in g_user_data.mouse_selection_id.
  void Hold(const char* id) {
    InteractiveItem& item = Item(id);
    item.SetState(InteractiveItem::kFounded);
    const hgeVector at = item.GetPanelPosition();
    hge.MoveTo(at.x + 4, at.y + 4);
    location_->OnInventoryClick(at.x + 4, at.y + 4);
  }

  // This is the per-test file holding the room table, and it is removed in TearDown.
  std::string path_;
  // This is the open room. The window holds it too, so Open and TearDown reset it before a room is
  // rebuilt.
  std::shared_ptr<LocationScreen> location_;
};

// Deleting 'a' leaves 'c', the last item, at index 0 and in the slot (800, 700) that 'a' had. 'b'
// stays where it was.
TEST_F(InventoryTest, SlotsFollowTheListAndDeletedItemsLetOthersMoveUp) {
  // The second 'a' is dropped: one id, one slot.
  ASSERT_EQ(3u, InteractiveItem::items(InteractiveItem::kInteractive).size());
  // This is the first column of the first pair, on the first row.
  EXPECT_EQ(hgeVector(800, 700), Item("a").GetPanelPosition());
  EXPECT_EQ(hgeVector(840, 700), Item("b").GetPanelPosition());
  // The third item wraps to the next row: 700 + 40 = 740.
  EXPECT_EQ(hgeVector(800, 740), Item("c").GetPanelPosition());
  Item("a").SetState(Item("a").DeletedState());
  EXPECT_EQ(hgeVector(800, 700), Item("c").GetPanelPosition());
  EXPECT_EQ(
      "c", InteractiveItem::items(InteractiveItem::kInteractive)[0]->GetName());
}

TEST_F(InventoryTest, AnItemLyingInTheRoomFliesToItsSlotAndIsRecorded) {
  // A selection left in the save by a game quit with an item in hand.
  Run("g_user_data.mouse_selection_type = 'InteractiveItem' "
      "g_user_data.mouse_selection_id = 'b'");
  // Entering the room clears a held-item selection left in the save.
  LocationScreen& room = Open();
  EXPECT_EQ("", Value("g_user_data.mouse_selection_id"));
  // 'a' is listed among this room's lying items, so it is here. 'b' is not, so it is not here.
  EXPECT_EQ(InteractiveItem::kHere, Item("a").GetState());
  EXPECT_EQ(InteractiveItem::kNotHere, Item("b").GetState());
  room.OnFieldClick(150, 150);  // no inventory item 'nobody': stays
  EXPECT_EQ(InteractiveItemOnLocation::kOnField,
            room.GetItemsOnLocation(0)[1]->GetState());
  // (100, 100) is the centre of 'a''s 'spot' sprite.
  room.OnFieldClick(100, 100);
  // Five seconds is enough for the flight to the slot to end.
  Frames(5.0f);
  EXPECT_EQ(InteractiveItem::kFounded, Item("a").GetState());
  // The lying item's record is written with an empty text, and the inventory record says
  // "founded".
  EXPECT_EQ("", Value("records['interactive_items_on_location:a']"));
  EXPECT_EQ("founded", Value("records['interactive_items:a']"));
  // Entering again: the recorded item stays off the field.
  Open();
  EXPECT_EQ(InteractiveItemOnLocation::kDone,
            location_->GetItemsOnLocation(0)[0]->GetState());
}

TEST_F(InventoryTest, DraggedItemsAreUsedOnTheirTargetOrFlyBack) {
  struct Case {
    const char* held;
    float x, y;
    // The drawer's state is read right after the click, before any frames run.
    int drawer_state;  // afterwards
    bool consumed;
  };
  // The three cases are the drawer with its own item, the drawer with a foreign item, and a point
  // that hits no hot spot.
  const Case cases[] = {
      {"a", 300, 100, UsableItem::kOpening, true},   // right target
      {"b", 300, 100, UsableItem::kWaiting, false},  // wrong target
      {"a", 600, 400, UsableItem::kWaiting, false},  // outside any target
  };
  for (const Case& c : cases) {
    // The records and the inventory are rebuilt for each case, so an earlier case's used drawer or
    // deleted 'a' is not restored into the next room.
    Run("records = {}");
    InteractiveItem::items(InteractiveItem::kInteractive).clear();
    Run(kInventory);
    LocationScreen& room = Open();
    Hold(c.held);
    EXPECT_EQ(Item(c.held).HeldState(), Item(c.held).GetState());
    EXPECT_EQ(c.held, Value("g_user_data.mouse_selection_id"));
    room.OnFieldClick(c.x, c.y);
    EXPECT_EQ(c.drawer_state, room.FindUsableItem("drawer")->GetState())
        << c.held << " at " << c.x;
    // Every drop clears the selection, whether or not it hits a target.
    EXPECT_EQ("", Value("g_user_data.mouse_selection_id"));
    Frames(5.0f);
    // A used item ends in its deleted state. Any other item ends back in its slot after 5 s.
    EXPECT_EQ(c.consumed ? Item(c.held).DeletedState()
                         : static_cast<int>(InteractiveItem::kFounded),
              Item(c.held).GetState())
        << c.held << " at " << c.x;
  }
  // Picking up a second item sends the first one back.
  Hold("b");
  Hold("c");
  EXPECT_EQ(Item("b").BackState(), Item("b").GetState());
  EXPECT_EQ("c", Value("g_user_data.mouse_selection_id"));
  // Leaving the room with an item in hand puts it back in its slot.
  location_->FinishPendingAnimations(0.01f);
  EXPECT_EQ(InteractiveItem::kFounded, Item("c").GetState());
  EXPECT_EQ("", Value("g_user_data.mouse_selection_id"));
}

TEST_F(InventoryTest, DoorsAndUsableItemsKeepTheirStateThroughTheRecords) {
  LocationScreen& room = Open();
  // The piece waits for its drawer.
  Piece& coin = *room.GetSearchItems().at(0)->GetPieces().at(0);
  // The coin is bound to the drawer, so clicking it is refused while the drawer is unused.
  EXPECT_FALSE(coin.OnClick(700, 300, true));
  Hold("a");
  room.OnFieldClick(300, 100);
  Frames(1.0f);
  // The drawer has passed through opening to used within one second.
  EXPECT_EQ(UsableItem::kUsed, room.FindUsableItem("drawer")->GetState());
  EXPECT_TRUE(coin.OnClick(700, 300, true));
  // A handler answering 1 keeps the lid asking, the item unconsumed.
  Hold("c");
  // 'Keep' from kRecords returns 1 for the lid's handler.
  room.OnFieldClick(300, 300);
  EXPECT_EQ(UsableItem::kAsking, room.FindUsableItem("lid")->GetState());
  EXPECT_NE(Item("c").DeletedState(), Item("c").GetState());
  Hold("b");
  room.OnFieldClick(500, 100);
  Frames(1.0f);
  EXPECT_EQ(DoorItem::kOpen, room.FindDoorItem("door")->GetState());
  // Both records are checked here: the open door's record is an empty text, and 'b' is marked
  // deleted.
  EXPECT_EQ("", Value("records['founded_door_items:door']"));
  EXPECT_EQ("deleted", Value("records['interactive_items:b']"));
  // A restart: the list is loaded again from the records.
  InteractiveItem::items(InteractiveItem::kInteractive).clear();
  Run(kInventory);
  // 'b' comes back deleted because load_interactive_items reads its record.
  EXPECT_EQ(Item("b").DeletedState(), Item("b").GetState());
  LocationScreen& again = Open();
  EXPECT_EQ(UsableItem::kUsed, again.FindUsableItem("drawer")->GetState());
  EXPECT_EQ(DoorItem::kOpen, again.FindDoorItem("door")->GetState());
  // The lid's asking state is not restored; only used and open states are checked to come back.
  EXPECT_EQ(UsableItem::kWaiting, again.FindUsableItem("lid")->GetState());
}

// kRoom with one text replaced.
std::string RoomWith(const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. A missing text fails the check but returns kRoom
  // unchanged, so the test goes on.
  std::string room = kRoom;
  const size_t at = room.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos) room.replace(at, from.size(), to);
  return room;
}

// Each message only has to contain the expected text, not equal it.
TEST_F(InventoryTest, BadTablesAreFatalWithTheirTexts) {
  struct Case {
    std::string chunk;
    std::string text;
  };
  const Case scripts[] = {
      {"hge.load_interactive_items_common({})",
       "Can't init InteractiveItem::InitStaticResources: find "
       "\"g_interactive_items_common\""},
      {"hge.load_evidence_items_common({})",
       "Can't init EvidenceItem::InitStaticResources: find "
       "\"g_evidence_items_common\""},
      {"hge.load_interactive_items_common({ position_columns_pairs = { 5 } "
       "})",
       "Not table in \"position_columns_pairs\""},
      {"hge.load_interactive_items_common({ position_columns_pairs = "
       "{ {1, 2} } })",
       "!ms_hilightSprite && !ms_backSprite"},
      {"hge.load_interactive_items(3)", "not table. load_interactive_items."},
      {"hge.load_evidence_items('x')", "not table. load_evidence_items."},
  };
  // Each chunk runs in the same script state. A failing load must not touch the already loaded
  // list, which is checked right after the loop.
  for (const Case& c : scripts)
    EXPECT_NE(std::string::npos, FatalMessageOfChunk(L, c.chunk).find(c.text))
        << c.chunk;
  // The inventory is kept whole after a refused load.
  EXPECT_EQ(3u, InteractiveItem::items(InteractiveItem::kInteractive).size());

  // Each broken room is kRoom with one field removed or changed, or with a bad list appended after
  // the table.
  const Case rooms[] = {
      {RoomWith("location = 'next', ", ""),
       "Incorect location id for door item."},
      {RoomWith("particle_system = 'trail'", ""),
       "can't load particle_system for InteractiveItemOnLocation. look at "
       "iteractive_item_common_data."},
      {RoomWith("interact_on_id = 'a', highlight = 'spot'",
                "highlight = 'none'"),
       "Can't load highlight for Usable Item with id 'drawer' on location "
       ":loc."},
      {std::string(kRoom) + "loc.usable_items[1].prev_click_on_items = { 4 }",
       "Nil value occure"},
  };
  for (const Case& c : rooms) {
    // The table is rewritten for each case, and the screen is only created, never entered.
    std::ofstream(path_) << c.chunk;
    EXPECT_NE(std::string::npos, MessageOf(FatalText([&] {
                                   ScreenLoader::Create(&hge, path_, "loc",
                                                        "location");
                                 })).find(c.text))
        << c.text;
  }
}

// An unknown id makes each script function fail with a message naming that id.
TEST_F(InventoryTest, ScriptFunctionsNameWhatTheyMiss) {
  Open();
  EXPECT_EQ("can't find usable item with id:'zz'.",
            FatalMessageOfChunk(L, "hge.usable_item_get_state('zz')"));
  EXPECT_EQ("can't find door item with id:'zz'.",
            FatalMessageOfChunk(L, "hge.door_item_set_state('zz', 2)"));
  ExecChunk(L,
            "ui_rest = hge.screen_get_ui_rest('loc') "
            "door = hge.door_item_get_state('door') "
            "over = hge.location_is_over_ui(300, 100) "
            "released = hge.location_release_interactive_item()");
  // The test only requires this exact text back from screen_get_ui_rest for this room.
  EXPECT_EQ("2", Value("ui_rest"));
  EXPECT_EQ("0", Value("door"));
  // (300, 100) is the drawer's hot spot.
  EXPECT_EQ("true", Value("over"));
  // With nothing held there is nothing to release, so the call answers false.
  EXPECT_EQ("false", Value("released"));
  Hold("b");
  ExecChunk(L, "released = hge.location_release_interactive_item()");
  EXPECT_EQ("true", Value("released"));
  // The released item starts its flight back to its slot.
  EXPECT_EQ(Item("b").BackState(), Item("b").GetState());
  // With no current screen, the door call cannot reach a location and is fatal.
  AGameWindow::SetScreenById("");
  EXPECT_EQ("Could not open Door. Screen type is not Location",
            FatalMessageOfChunk(L, "hge.location_open_waiting_door('door')"));
}

TEST_F(InventoryTest, HotSpotsBlinkOneAfterAnother) {
  LocationScreen& room =
      Open(RoomWith("door_items_common_data = {}",
                    "door_items_common_data = { time_before_next_blink = 3, "
                    "time_for_blink = 1 }"));
  // 5 s plus 2 s per place in the list; doors keep their own settings.
  EXPECT_FLOAT_EQ(7.0f, room.FindUsableItem("drawer")->GetBlinkCountdown());
  EXPECT_FLOAT_EQ(9.0f, room.FindUsableItem("lid")->GetBlinkCountdown());
  EXPECT_FLOAT_EQ(4.0f, room.FindDoorItem("door")->GetBlinkCountdown());
  // At 7.05 s the drawer has started its 2 s blink and the lid has not.
  Frames(7.05f);
  EXPECT_TRUE(room.FindUsableItem("drawer")->IsBlinking());
  EXPECT_FALSE(room.FindUsableItem("lid")->IsBlinking());
  // At 9.05 s the drawer's blink, which started at 7 s, is over, and the lid's has begun.
  Frames(2.0f);
  EXPECT_FALSE(room.FindUsableItem("drawer")->IsBlinking());
  EXPECT_TRUE(room.FindUsableItem("lid")->IsBlinking());
}

TEST_F(InventoryTest, AHeldItemStaysInsideTheVisibilityRectangle) {
  // The common data is loaded again, with one slot and a 500 x 500 rectangle, before the room
  // opens.
  Run("hge.load_interactive_items_common({ position_columns_pairs = "
      "{ {800, 700} }, back_sprite = 'box', "
      "visibility_rect = { 0, 0, 500, 500 } })");
  Open();
  Hold("a");
  hge.MoveTo(700, 300);
  Frames(1.0f);
  // The cursor's x of 700 is clamped to the right edge at 500, and y stays 300.
  EXPECT_EQ(hgeVector(500, 300), Item("a").GetPosition());
  hge.MoveTo(200, 900);
  Frames(0.1f);
  // Here only y is clamped, from 900 to 500.
  EXPECT_EQ(hgeVector(200, 500), Item("a").GetPosition());
}

TEST_F(InventoryTest, AFoundSearchItemRevealsTheItemItHides) {
  // The drawer binding is removed so that the coin can be clicked at once, and the found entry
  // names 'a' as the item it reveals.
  LocationScreen& room =
      Open(RoomWith("usable_item_id = 'drawer'", "") +
           "loc.search_items[1].interactive_item_on_location_id = 'a'");
  Piece& coin = *room.GetSearchItems().at(0)->GetPieces().at(0);
  ASSERT_TRUE(coin.OnClick(700, 300, true));
  // Ten seconds covers the piece's effects and 'a''s flight to its slot.
  Frames(10.0f);
  EXPECT_EQ(InteractiveItem::kFounded, Item("a").GetState());
  EXPECT_EQ("founded", Value("records['interactive_items:a']"));
}

TEST_F(InventoryTest, AHotSpotHidingAnUnknownSearchItemIsFatal) {
  LocationScreen& room =
      Open(RoomWith("location_mode = 'captions'", "location_mode = 'images'") +
           "loc.usable_items[1].hidden_item_id = 'ghost'");
  (void)room;
  // The missing entry is only looked up when the drawer is clicked, here with nothing held.
  EXPECT_EQ("can't find search item by id: ghost",
            MessageOf(FatalText([&] { location_->OnFieldClick(300, 100); })));
}

}  // namespace

namespace {

// Hints when no free piece is left. In "adventures" a hot spot whose item
// the player has (or that lies in this room) blinks first; in any other
// mode only a door whose item the player holds blinks, and without it the
// hint says why.
TEST_F(InventoryTest, TheHintBlinksAHotSpotOrTheDoorWhoseItemThePlayerHas) {
  // Adding hint_particles to the room enables the particles the hint uses.
  const std::string room = RoomWith(
      "location_mode = 'captions', ",
      "location_mode = 'captions', hint_particles = { particles_magic = "
      "'glow' }, ");
  // OnRest appends each SEARCH_ITEM_REST event to rest, so the test can count how many times it
  // fired.
  Run("rest = '' function OnRest(event) rest = rest .. event .. ';' end "
      "hge.add_event_listener('SEARCH_ITEM_REST', 'OnRest') "
      "g_user_data.game_mode = 'adventures'");
  Open(room).ShowHint();
  // In adventures mode, 'a' lies in this room, so the drawer it opens blinks.
  EXPECT_TRUE(location_->FindUsableItem("drawer")->IsBlinking());
  EXPECT_FALSE(location_->FindDoorItem("door")->IsBlinking());

  Run("g_user_data.game_mode = 'marathon'");
  Open(room).ShowHint();
  EXPECT_FALSE(location_->FindDoorItem("door")->IsBlinking());
  // The first hint, in adventures mode, raised no rest event, since rest holds a single entry.
  EXPECT_EQ("SEARCH_ITEM_REST;", Value("rest"));  // the bound piece waits
  // Once 'b' is in the inventory, the door it opens is the one that blinks.
  Item("b").SetState(InteractiveItem::kFounded);
  location_->ShowHint();
  EXPECT_TRUE(location_->FindDoorItem("door")->IsBlinking());
  EXPECT_FALSE(location_->FindUsableItem("drawer")->IsBlinking());
  // The listener is removed before the test ends.
  Run("hge.remove_event_listener('SEARCH_ITEM_REST', 'OnRest')");
}

}  // namespace

namespace {

// An extended front animation plays when the item is used and stands on
// its end when the item is restored as used; the back animation lies on
// its own layer among the room's entities and takes no click.
TEST_F(InventoryTest, ExtendedFrontAndBackAnimationsPlayTheirParts) {
  // The replaced text ends the drawer's entry, so the back and front animations are attached to
  // the drawer only.
  const std::string room =
      RoomWith("interact_on_id = 'a', highlight = 'spot' }",
               "interact_on_id = 'a', highlight = 'spot', back_anim = 'turn', "
               "back_layer = -2, front_anim_ex = { name = 'lid', sequences = { "
               "{ name = 'open', hge_anim = 'turn' } } } }");
  LocationScreen& first = Open(room);
  UsableItem& drawer = *first.FindUsableItem("drawer");
  ASSERT_NE(nullptr, drawer.GetAnimationEx());
  EXPECT_FALSE(drawer.GetAnimationEx()->IsPlaying());
  Entity* back = drawer.GetBackAnimation();
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(-2, back->GetLayer());
  // The back animation is the first entry of the click list, yet TestPoint misses even at the
  // drawer's own centre.
  EXPECT_EQ(back, first.GetClickList().front());
  EXPECT_FALSE(back->TestPoint(300, 100));
  Hold("a");
  first.OnFieldClick(300, 100);
  EXPECT_EQ(UsableItem::kOpening, drawer.GetState());
  EXPECT_TRUE(drawer.GetAnimationEx()->IsPlaying());
  Frames(1.0f);
  EXPECT_EQ(UsableItem::kUsed, drawer.GetState());

  // Re-entering the room rebuilds the drawer from the records, which mark it used.
  UsableItem& again = *Open(room).FindUsableItem("drawer");
  EXPECT_EQ(UsableItem::kUsed, again.GetState());
  EXPECT_FALSE(again.GetAnimationEx()->IsPlaying());
  // Frame 1 is the second and last frame of 'turn', so the used drawer stands on the end of its
  // front animation.
  EXPECT_EQ(1, again.GetAnimationEx()->GetFrame());

  // A back animation that cannot be found is only left out.
  Open(RoomWith("interact_on_id = 'c', highlight = 'spot',",
                "interact_on_id = 'c', highlight = 'spot', back_anim = "
                "'nothing',"));
  // A missing back animation leaves GetBackAnimation null without a fatal error.
  EXPECT_EQ(nullptr, location_->FindUsableItem("lid")->GetBackAnimation());
  // The first 'spot' highlight is the drawer's, so that entry gets the bad front_anim_ex.
  EXPECT_EQ("Can't load front_anim for item with id 'drawer' on location :loc.",
            OpenFatal(RoomWith("highlight = 'spot' }",
                               "highlight = 'spot', front_anim_ex = 5 }")));
}

// The label and the free properties of a graphic entity's table are kept
// by the items lying in the room and by the hot spots.
TEST_F(InventoryTest, ItemsInTheRoomKeepTheirEntityKeys) {
  LocationScreen& room =
      Open(RoomWith("position = {100, 100} }",
                    "position = {100, 100}, text = 'A', properties = { "
                    "kind = 'tool' } }") +
           "loc.door_items[1].properties = { creaks = 'yes' }");
  // This is the list of lying interactive items. Its front is 'a', the first entry of the table.
  const auto& lying = room.GetItemsOnLocation(InteractiveItem::kInteractive);
  ASSERT_FALSE(lying.empty());
  EXPECT_EQ("A", lying.front()->GetText());
  EXPECT_EQ("tool", lying.front()->GetProperty("kind"));
  EXPECT_EQ("yes", room.FindDoorItem("door")->GetProperty("creaks"));
  // A properties table holding a bare number fails to load, with the same text as a bad
  // prev_click_on_items.
  EXPECT_EQ("Nil value occure",
            OpenFatal(std::string(kRoom) +
                      "loc.interactive_items[1].properties = { 5 }"));
}

// The listener appends each event name followed by ';', so the number of firings shows in seen.
class RestListener : public IEventListener {
 public:
  void OnEvent(const Event& event) override { seen += event.name + ";"; }
  std::string seen;
};

// The rest check of a room whose only piece waits for a hot spot: the
// usable-item rest event comes exactly when none of the rules finds
// something the player can still click.
TEST_F(InventoryTest, TheRestCheckFiresOnlyWhenNothingIsLeftToClick) {
  using Setup = std::function<void(LocationScreen&)>;
  // The setup captures this to reach Item and forces an inventory item into the given state.
  const auto set = [this](const char* id, int state) -> Setup {
    return [this, id, state](LocationScreen&) { Item(id).SetState(state); };
  };
  const auto usable = [](const char* id, int state) -> Setup {
    return [id, state](LocationScreen& room) {
      room.FindUsableItem(id)->SetState(state);
    };
  };
  const auto door = [](int state) -> Setup {
    return [state](LocationScreen& room) {
      room.FindDoorItem("door")->SetState(state);
    };
  };
  // 'a' lies elsewhere, nothing is collected: nothing can be done.
  const Setup stuck = set("a", InteractiveItem::kNotHere);
  struct Case {
    const char* name;
    const char* piece_bound_to;
    std::vector<Setup> setups;
    bool fires;
  };
  // The cases with numbers 3 and 6 use the raw state values that the case names describe.
  const Case cases[] = {
      {"the drawer's item lies here", "drawer", {}, false},
      {"nothing in reach", "drawer", {stuck}, true},
      {"the lid's item collected", "drawer", {stuck, set("c", 3)}, false},
      {"the lid's item used up", "drawer", {stuck, set("c", 6)}, true},
      {"the lid asking its handler",
       "drawer",
       {stuck, usable("lid", UsableItem::kAsking)},
       false},
      {"the door's item collected", "drawer", {stuck, set("b", 3)}, false},
      {"the door held shut by the scripts",
       "drawer",
       {stuck, door(DoorItem::kWaitingForScripts)},
       false},
      {"the door standing open",
       "drawer",
       {stuck, door(DoorItem::kOpen)},
       true},
      {"the piece's drawer used, its item used up",
       "drawer",
       {stuck, usable("drawer", UsableItem::kUsed), set("a", 6)},
       false},
      // The piece waits for the lid: the item lying here opens the drawer,
      // which frees nothing.
      {"the drawer's item lies here, bound to nothing", "lid", {}, true},
      {"the item lying here flies to its slot",
       "lid",
       {[](LocationScreen& room) {
         // The click goes straight to the lying item, at a point away from the item.
         room.GetItemsOnLocation(InteractiveItem::kInteractive)
             .front()
             ->OnClick(-1, -1, true);
       }},
       false},
  };
  RestListener listener;
  // The listener is a local, so it is removed after the loop, before it is destroyed.
  harness_.player->AddEventListener("USABLE_ITEM_REST", &listener);
  // Each case reloads the inventory and the room and binds the coin as the case says. It then
  // applies the setups in order and runs one rest check on a cleared log.
  for (const Case& c : cases) {
    InteractiveItem::items(InteractiveItem::kInteractive).clear();
    Run(kInventory);
    LocationScreen& room = Open(
        RoomWith("usable_item_id = 'drawer'",
                 std::string("usable_item_id = '") + c.piece_bound_to + "'"));
    for (const Setup& setup : c.setups) setup(room);
    listener.seen.clear();
    room.CanClickAnyItem();
    EXPECT_EQ(c.fires ? "USABLE_ITEM_REST;" : "", listener.seen) << c.name;
  }
  harness_.player->RemoveEventListener("USABLE_ITEM_REST", &listener);
}

// A collected item that belongs to this room only counts for the
// temperature like a piece on the field.
TEST_F(InventoryTest, TheTemperatureFindsAnItemBoundToThisRoom) {
  // These two values set the radii the temperature is measured between.
  Run("g_user_data.min_radius = 10 g_user_data.max_radius = 300");
  for (const char* bound : {"'loc'", "'elsewhere'"}) {
    InteractiveItem::items(InteractiveItem::kInteractive).clear();
    // The list is cleared, so 'k' is the only item, with loc_id set to the room's id or to another
    // one.
    Run(std::string("hge.load_interactive_items({ { id = 'k', "
                    "founded_sprite = 'box', check = true, loc_id = ") +
        bound + " } })");
    LocationScreen& room = Open();
    Item("k").SetState(InteractiveItem::kFounded);
    const hgeVector slot = Item("k").GetPanelPosition();
    // 'box' has no hotspot, so +16 puts the cursor at the centre of the 32 x 32 slot.
    hge.MoveTo(slot.x + 16, slot.y + 16);
    // An item bound to this room gives 1.0 under the cursor. One bound elsewhere is not counted
    // and gives -1.0.
    EXPECT_FLOAT_EQ(std::string(bound) == "'loc'" ? 1.0f : -1.0f,
                    room.GetTemperature())
        << bound;
  }
}

}  // namespace
