// The hidden-object location: loading its table, judging field clicks with
// pixel-exact pieces, the pieces' flight and arrival, the list's captions
// and strike-out, image-mode slots, the found records and completion.
#include "screens/location_screen.h"

#include <string>

#include "items/location_fixture.h"
#include "items/piece.h"
#include "items/search_item.h"

namespace {

TEST_F(LocationTest, BrokenTablesAreFatalWithTheirTexts) {
  struct Case {
    std::string table;
    std::string text;
  };
  const std::string common =
      "peace_particles = 't', peace_effect_start = 's', "
      "peace_effect_finish = 's', search_item_particles = 'p'";
  const Case cases[] = {
      {"loc = { search_items_common_data = { " + common +
           " }, search_items = { { id = 'a', pieces = {} } } }",
       "no sprite in searchItem. id of search item: a on screen with id: loc"},
      {"loc = { search_items_common_data = { " + common +
           " }, search_items = { { id = 'a', sprite = 'card', pieces = 3 } } }",
       "no pieces in searchItem."},
      {"loc = { search_items_common_data = { " + common +
           " }, search_items = { { id = 'a', sprite = 'card', "
           "pieces = { { id = 'p' } } } } }",
       "no full_sprite in piece."},
      {"loc = { search_items_common_data = { peace_effect_start = 's', "
       "peace_effect_finish = 's', search_item_particles = 'p' } }",
       "can't init piece item common data."},
      {"loc = { search_items_common_data = { peace_particles = 't', "
       "peace_effect_start = 's', peace_effect_finish = 's' } }",
       "can't init search item common data."},
  };
  for (const Case& c : cases)
    EXPECT_NE(std::string::npos, OpenFatal(c.table).find(c.text)) << c.table;
}

TEST_F(LocationTest, MissingTablesAndDuplicatesLeaveAPlayableLocation) {
  EXPECT_TRUE(Open("loc = {}").GetSearchItems().empty());
  // Not a table for the common data: the whole kind is skipped.
  EXPECT_TRUE(Open("loc = { search_items_common_data = 1, search_items = {} }")
                  .GetSearchItems()
                  .empty());
  LocationScreen& location =
      Open(Location("{ " + Entry("a", {"{100, 100}"}) +
                    Entry("a", {"{200, 100}"}) + " 7, }"));
  ASSERT_EQ(1u, location.GetSearchItems().size());
  EXPECT_EQ(1u, location.GetClickList().size());
  int warnings = 0;
  for (const auto& line : hge.log)
    warnings += line.find("WARNING:") != std::string::npos;
  EXPECT_EQ(2, warnings);
}

TEST_F(LocationTest, ClicksAreJudgedByTheTopmostOpaquePixel) {
  // A square (layer 1) half over a ring (layer 0).
  LocationScreen& location = Open(Location(
      "{ { id = 'ring', sprite = 'card', enable = true, pieces = { { id = "
      "'ring', full_sprite = 'ring', position = { 100, 100 } } } }, "
      "{ id = 'square', sprite = 'card', enable = true, pieces = { { id = "
      "'square', full_sprite = 'square', position = { 130, 100 }, layer = 1 "
      "} } } }"));
  location.OnFieldClick(100, 100);   // the ring's hole: nothing takes it
  location.OnFieldClick(500, 680);   // on the panel: neither right nor wrong
  location.OnFieldClick(1023, 660);  // the play area's corner: wrong
  location.OnFieldClick(118, 100);   // ring and square: only the square asked
  location.OnFieldClick(88, 100);    // the ring's left edge
  EXPECT_EQ("false:;false:;true:piece;true:piece;", GlobalText("clicks"));
  EXPECT_EQ(
      "USER_CLICK_ON_FIELD_WRONG;USER_CLICK_ON_FIELD_WRONG;"
      "USER_CLICK_ON_FIELD_RIGHT;USER_CLICK_ON_FIELD_RIGHT;",
      listener_.seen);
  EXPECT_EQ(Piece::kFlying, PieceOf(0, 0).GetState());
  EXPECT_EQ(Piece::kFlying, PieceOf(1, 0).GetState());
  // A flying piece refuses a second click; it still counts as taken by it.
  location.OnFieldClick(88, 100);
  EXPECT_EQ("false:;false:;true:piece;true:piece;false:;",
            GlobalText("clicks"));
}

TEST_F(LocationTest, PlayAreaEdges) {
  EXPECT_TRUE(LocationScreen::IsInPlayArea(1023, 660));
  EXPECT_TRUE(LocationScreen::IsInPlayArea(212, 690));
  EXPECT_TRUE(LocationScreen::IsInPlayArea(810, 680));
  EXPECT_FALSE(LocationScreen::IsInPlayArea(500, 680));
  EXPECT_FALSE(LocationScreen::IsInPlayArea(100, 691));
  EXPECT_FALSE(LocationScreen::IsInPlayArea(1024, 100));
}

TEST_F(LocationTest, FlightSpeedFollowsThePathLength) {
  // Image mode: the entry stands at the list's origin (0, 700).
  struct Case {
    float x, y;
    const char* route;
    float speed;
  };
  const Case cases[] = {
      {0, 610, "", 100},              // 90 px
      {0, 350, "", 400},              // 350 px
      {0, 550, "{ {0, 400} }", 400},  // 150 + 300 px along the route
      {0, 550, "", 400.0f / 3},       // 150 px
      {0, 450, "", 200},              // 250 px
  };
  for (const Case& c : cases) {
    Run("g_user_data.found = {}");  // each case starts unfound
    const std::string at =
        "{" + std::to_string(c.x) + ", " + std::to_string(c.y) + "}";
    Open(
        Location("{ { id = 'a', sprite = 'card', enable = true, pieces = { "
                 "{ id = 'a1', full_sprite = 'square', position = " +
                     at + ", route = { " + c.route + " } } } } }",
                 "location_mode = 'images',"));
    location_->MakeSearchItemFound("a");
    EXPECT_FLOAT_EQ(c.speed, PieceOf(0, 0).GetSpeed()) << c.y;
  }
}

TEST_F(LocationTest, PiecesFlyTheirRouteAndArriveInOrder) {
  LocationScreen& location = Open(Location(
      "{ { id = 'a', sprite = 'card', enable = true, pieces = { "
      "{ id = 'near', full_sprite = 'square', position = { 0, 610 } }, "
      "{ id = 'far', full_sprite = 'square', position = { 300, 300 }, "
      "route = { { 300, 100 } } } } } }",
      "location_mode = 'images',"));
  location.MakeSearchItemFound("a");  // the first piece
  location.OnFieldClick(300, 300);
  Piece& near = PieceOf(0, 0);
  Piece& far = PieceOf(0, 1);
  ASSERT_EQ(Piece::kFlying, far.GetState());
  EXPECT_EQ(128, far.GetLayer());
  // The far piece goes up to its route point first, while the near one is
  // still on its way; the near one arrives first.
  RunUntil([&] { return far.GetRouteIndex() == 1; });
  EXPECT_NEAR(100.0f, far.GetPosition().y, 2.5f);
  EXPECT_EQ(Piece::kFlying, near.GetState());
  RunUntil([&] { return near.GetState() == Piece::kDone; });
  EXPECT_EQ(Piece::kFlying, far.GetState());
  EXPECT_EQ(SearchItem::kShown, Item(0).GetState());
  RunUntil([&] { return far.GetState() == Piece::kDone; });
  EXPECT_NEAR(0.0f, far.GetPosition().x, 0.01f);
  EXPECT_NEAR(700.0f, far.GetPosition().y, 0.01f);
  EXPECT_NE(SearchItem::kShown, Item(0).GetState());
}

TEST_F(LocationTest, CaptionsCountPiecesAndStrikeOutWhenAllArrived) {
  LocationScreen& location = Open(Location(
      "{ " + Entry("gear", {"{100, 100}", "{200, 100}", "{300, 100}"}) +
      Entry("key", {"{400, 100}"}) + " }"));
  SearchItem& gear = Item(0);
  EXPECT_EQ("gear x3", gear.CaptionText());
  location.OnFieldClick(88, 100);
  EXPECT_EQ("gear x3", gear.CaptionText());  // a flying piece still counts
  RunUntil([&] { return PieceOf(0, 0).GetState() == Piece::kDone; });
  EXPECT_EQ("gear x2", gear.CaptionText());
  location.OnFieldClick(188, 100);
  location.OnFieldClick(288, 100);
  RunUntil([&] { return PieceOf(0, 1).GetState() == Piece::kDone; });
  EXPECT_NE(SearchItem::kDone, gear.GetState());
  RunUntil([&] { return gear.GetState() == SearchItem::kDone; });
  EXPECT_EQ("gear", gear.CaptionText());
  // Struck out: the line lies over the caption.
  EXPECT_EQ("", GlobalText("found_all"));
  EXPECT_EQ(1, location.CountSearchItemsLeft());
}

TEST_F(LocationTest, CompletionCallsOnAllFoundOnce) {
  LocationScreen& location = Open(Location("{ " + Entry("a", {"{100, 100}"}) +
                                           Entry("b", {"{200, 100}"}) + " }"));
  location.MakeSearchItemFound("a");
  location.MakeSearchItemFound("b");
  location.MakeSearchItemFound("unknown");
  RunUntil([&] { return location.IsAllFound(); });
  RunUntil([] { return false; }, 0.1f, 1.0f);
  EXPECT_EQ("search_item;", GlobalText("found_all"));
  location.OnObjectNotify(nullptr, "search_item", "");
  EXPECT_EQ("search_item;", GlobalText("found_all"));
  EXPECT_EQ(0, location.CountSearchItemsLeft());
}

TEST_F(LocationTest, FoundObjectsSurviveLeavingAndComingBack) {
  const std::string table = Location(
      "{ " + Entry("a", {"{100, 100}"}) + Entry("b", {"{200, 100}"}) +
      Entry("c", {"{300, 100}"}) + Entry("d", {"{400, 100}"}) +
      Entry("gear", {"{100, 300}", "{200, 300}", "{300, 300}"}) + " }");
  LocationScreen& first = Open(table);
  first.OnFieldClick(88, 100);
  first.MakeSearchItemFound("b");
  first.MakeSearchItemFound("c");
  first.OnFieldClick(88, 300);  // one piece of three
  // Leaving finishes the flights and records everything at once.
  first.FreeResources(0.0f);
  Run("rec = {} for k in pairs(g_user_data.found.loc.founded_search_items) do "
      "rec[#rec + 1] = k end table.sort(rec) rec = table.concat(rec, ',')");
  EXPECT_EQ("a,b,c,gear", GlobalText("rec"));

  LocationScreen& again = Open(table);
  EXPECT_EQ(SearchItem::kDone, Item(0).GetState());
  EXPECT_EQ(SearchItem::kDone, Item(2).GetState());
  EXPECT_EQ(SearchItem::kShown, Item(3).GetState());
  EXPECT_EQ(SearchItem::kDone, Item(4).GetState());
  EXPECT_EQ("gear", Item(4).CaptionText());  // no pieces left to count
  EXPECT_EQ(1, again.CountSearchItemsLeft());
  EXPECT_EQ(1u, again.GetClickList().size());  // only d's piece
}

TEST_F(LocationTest, ArrivedPiecesOfAnUnfinishedEntryStayFound) {
  const std::string table = Location(
      "{ " + Entry("gear", {"{100, 300}", "{200, 300}", "{300, 300}"}) + " }");
  LocationScreen& first = Open(table);
  first.OnFieldClick(88, 300);
  RunUntil([&] { return PieceOf(0, 0).GetState() == Piece::kDone; });
  // The entry is recorded at the first click; a save that knows only the
  // arrived piece brings back the other two.
  Run("g_user_data.found.loc.founded_search_items = nil");
  Open(table);
  EXPECT_EQ(2u, Item(0).GetPieces().size());
  EXPECT_EQ("gear x2", Item(0).CaptionText());
}

// A found entry in the middle of the row, recorded and left: coming back,
// the entries behind it stand where they would after it had shrunk out.
TEST_F(LocationTest, ImageModeRowClosesUpOverARecordedEntry) {
  std::string table = Location("{ " + Entry("e1", {"{100, 100}"}) +
                                   Entry("e2", {"{200, 100}"}) +
                                   Entry("e3", {"{300, 100}"}) + " }",
                               "location_mode = 'images',");
  const std::string common = "search_items_common_data = { ";
  table.replace(table.find(common), common.size(),
                common + "search_item_free_space = { 10, 0 }, ");
  Open(table);
  const float second_x = Item(1).GetPosition().x;
  Run("g_user_data.found.loc = { founded_search_items = { e2 = '' } }");
  Open(table);
  ASSERT_EQ(2u, location_->GetSearchItems().size());
  EXPECT_EQ("e3", Item(1).GetName());
  EXPECT_FLOAT_EQ(second_x, Item(1).GetPosition().x);
}

TEST_F(LocationTest, ImageModeShowsTheWaitingEntryWhenOneShrinksOut) {
  std::string items = "{ ";
  for (int i = 1; i <= 7; ++i)
    items += Entry("e" + std::to_string(i),
                   {"{" + std::to_string(100 * i) + ", 100}"});
  items += " }";
  LocationScreen& location = Open(Location(
      items,
      "location_mode = 'images', on_search_added_on_panel = 'OnAdded',"));
  EXPECT_EQ(0, location.GetListMode());
  EXPECT_EQ(SearchItem::kWaiting, Item(6).GetState());
  EXPECT_EQ(SearchItem::kShown, Item(5).GetState());
  EXPECT_FALSE(location.IsOverSearchItem(700, 100));
  EXPECT_TRUE(location.IsOverSearchItem(112, 100));
  const float second_x = Item(1).GetPosition().x;
  location.OnFieldClick(88, 100);
  RunUntil([&] { return Item(0).GetState() != SearchItem::kShown; });
  RunUntil([&] { return location.GetSearchItems().size() == 6; });
  EXPECT_EQ("e7;", GlobalText("added"));
  EXPECT_EQ(SearchItem::kShown, Item(5).GetState());
  EXPECT_EQ("e2", Item(0).GetName());
  EXPECT_NEAR(second_x - 32.0f, Item(0).GetPosition().x, 0.5f);
  // The entry that left took its piece out of the click list, which the
  // field keeps drawing.
  EXPECT_EQ(6u, location.GetClickList().size());
  location.RenderLayer("field");
  location.RenderLayer("items");
}

// Whatever the frame time, the entries behind a found one end up exactly
// where their predecessors stood; the one that slid in takes the last slot.
TEST_F(LocationTest, ImageModeRowKeepsItsSlotsAtEveryFrameTime) {
  std::string items = "{ ";
  for (int i = 1; i <= 7; ++i)
    items += Entry("e" + std::to_string(i),
                   {"{" + std::to_string(100 * i) + ", 100}"});
  items += " }";
  for (float dt : {0.01f, 0.05f, 0.1f, 0.3f}) {
    SCOPED_TRACE(dt);
    Run("g_user_data.found = {}");  // each time from an unplayed location
    LocationScreen& location =
        Open(Location(items, "location_mode = 'images',"));
    std::vector<float> slots;
    for (int i = 0; i < 6; ++i) slots.push_back(Item(i).GetPosition().x);
    location.OnFieldClick(88, 100);
    RunUntil([&] { return location.GetSearchItems().size() == 6; }, dt);
    ASSERT_EQ(6u, location.GetSearchItems().size());
    for (int i = 0; i < 6; ++i)
      EXPECT_NEAR(slots[i], Item(i).GetPosition().x, 0.01f) << i;
  }
}

TEST_F(LocationTest, ScriptFunctionsReachTheCurrentLocation) {
  Open(Location(
      "{ " + Entry("a", {"{100, 100}"}) + Entry("b", {"{200, 100}"}) + " }",
      "location_place = 'attic',"));
  hge.mouse_x = 112;
  hge.mouse_y = 100;
  Run("place = hge.location_get_place() "
      "over = tostring(hge.location_is_over_si()) "
      "hge.location_make_si_found('a') "
      "rest = hge.screen_get_si_rest('loc') "
      "hge.location_piece_blink('b1')");
  EXPECT_EQ("attic", GlobalText("place"));
  EXPECT_EQ("true", GlobalText("over"));
  EXPECT_EQ("1", GlobalText("rest"));
  EXPECT_TRUE(PieceOf(1, 0).IsBlinking());
  EXPECT_EQ("can't find screen with id: nowhere to get place.",
            MessageOf(FatalText(
                [&] { ExecChunk(L, "hge.location_get_place('nowhere')"); })));
}

}  // namespace
