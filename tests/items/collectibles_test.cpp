// Coins, marks, bonus items and casual items on a location: panel places
// and flights, counting and records, which coins are made, the scripts'
// say over bonus items, one-click casual items and broken tables.
#include <string>

#include "items/bonus_item.h"
#include "items/casual_item.h"
#include "items/collectible_items.h"
#include "items/location_fixture.h"

namespace {

// Shared coin settings: three panel places in a row at y 700 (x 100, 140 and 180), the
// "ring_turning" flight animation and the event COIN_CLICKED fired on a click.
const char kCoinCommon[] =
    "coin_common_data = { particle_system = 'trail', "
    "destenation_position = { {100, 700}, {140, 700}, {180, 700} }, "
    "coin_fly_animation = 'ring_turning', "
    "fire_event_on_coin_clicked = 'COIN_CLICKED' }, ";

// Shared mark settings: a single panel place at (900, 700), plus the sprites for a mark found or
// not yet found on the panel.
const char kMarkCommon[] =
    "mark_common_data = { particle_system = 'trail', "
    "destenation_position = { {900, 700} }, "
    "mark_fly_animation = 'ring_turning', on_panel_found_spr = 'square', "
    "on_panel_not_found_spr = 'card' }, ";

// A coin or mark entry: the square sprite at (x, y).
std::string Collectible(const std::string& id, int x, int y,
                        const std::string& extra = "enable = true") {
  // By default `extra` is "enable = true", so the coin is made whatever the sequence index is.
  // Passing "" leaves it neither enabled nor bound to a sequence, and such a coin is not made (see
  // CoinsAreMadeForTheirSequenceOrWhenEnabled).
  return "{ id = '" + id + "', sprite = 'square', position = { " +
         std::to_string(x) + ", " + std::to_string(y) + " }, " + extra + " },";
}

// Coin and mark tables built from the fixture's location, plus a reader for the "found" records
// the location writes into g_user_data.
class CollectiblesTest : public LocationTest {
 protected:
  // at() throws when fewer coins were made than `i` asks for, so a missing coin fails the test
  // instead of reading past the list.
  CollectibleItem& Coin(size_t i) { return *location_->GetCoins().at(i); }
  // Joins each key with its value from g_user_data.found.loc.<key>, sorts the results and
  // separates them with commas. This makes the answer independent of pairs() order. A record table
  // that is not there gives "".
  std::string Records(const std::string& key) {
    Run("rec = {} for k, v in pairs(g_user_data.found.loc." + key +
        " or {}) do rec[#rec + 1] = k .. v end table.sort(rec) "
        "rec = table.concat(rec, ',')");
    return GlobalText("rec");
  }
};

// The expected panel x values come from kCoinCommon's three places at x 100, 140 and 180.
TEST_F(CollectiblesTest, CoinsTakeTheirPanelPlacesInTurnAndFlyAtTheirSpeed) {
  Open("loc = { " + std::string(kCoinCommon) + "coins = { " +
       Collectible("c1", 140, 300) + Collectible("c2", 140, 100) +
       Collectible("c3", 180, 100) + Collectible("c4", 500, 100) + " } }");
  // Index i of the list takes place i mod 3.
  const float expected_x[] = {140, 180, 100, 140};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(expected_x[i], Coin(i).GetPanelPlace().x) << i;
  // 400 px from its place at the default 400 px a second.
  location_->OnFieldClick(140, 300);
  EXPECT_EQ(CollectibleItem::kFlying, Coin(0).GetState());
  EXPECT_FLOAT_EQ(1.0f, Coin(0).GetFlightTime());
  // Steps 0.01 s frames and stops at 2 s, twice the 1 s flight, so a coin that never lands cannot
  // hang the test.
  RunUntil([&] { return Coin(0).GetState() != CollectibleItem::kFlying; },
           0.01f, 2.0f);
  // The coin ends exactly on its panel place, (140, 700), and not merely near the panel.
  EXPECT_NEAR(140.0f, Coin(0).GetPosition().x, 0.01f);
  EXPECT_NEAR(700.0f, Coin(0).GetPosition().y, 0.01f);
}

// Only c1 carries an on_click script handler. The mark m1 gets "" as its extra, so it has no
// enable flag.
TEST_F(CollectiblesTest, TakenCoinsAndMarksAreCountedRecordedAndRestored) {
  const std::string table =
      "loc = { " + std::string(kCoinCommon) + kMarkCommon + "coins = { " +
      Collectible("c1", 100, 300, "enable = true, on_click = 'OnCoin'") +
      Collectible("c2", 300, 300) + " }, marks = { " +
      Collectible("m1", 500, 300, "") +
      " } } "
      "coin_clicks = '' function OnCoin(id) coin_clicks = coin_clicks .. id "
      "end";
  Open(table);
  location_->OnFieldClick(100, 300);
  EXPECT_EQ("c1", GlobalText("coin_clicks"));
  // After the first coin only c1 is recorded, and all_coins_founded stays empty until every coin
  // of the location is taken.
  EXPECT_EQ("c1", Records("founded_coins"));
  EXPECT_EQ("", Records("all_coins_founded"));
  location_->OnFieldClick(300, 300);
  location_->OnFieldClick(500, 300);
  EXPECT_EQ("true", Records("all_coins_founded"));
  EXPECT_EQ("m1", Records("founded_marks"));
  Run("coins = g_user_data.coins_founded marks = g_user_data.marks_founded");
  EXPECT_EQ("2", GlobalText("coins"));
  EXPECT_EQ("<none>", GlobalText("marks"));  // no clicked event for marks
  // Leaving finishes the flights; coming back, the taken ones are gone.
  location_->FreeResources(0.0f);
  EXPECT_EQ(CollectibleItem::kDone, location_->GetMarks().at(0)->GetState());
  // Reopening the same table makes none of the taken coins or marks again, and nothing is left to
  // click.
  Open(table);
  EXPECT_TRUE(location_->GetCoins().empty());
  EXPECT_TRUE(location_->GetMarks().empty());
  EXPECT_TRUE(location_->GetClickList().empty());
}

// While an interactive item is held, a click on a coin counts as a wrong field click. The coin
// stays on the field and the held id is cleared.
TEST_F(CollectiblesTest, AHeldInventoryItemLeavesCoinsOnTheField) {
  Open("loc = { " + std::string(kCoinCommon) + "coins = { " +
       Collectible("c1", 100, 300) + " } }");
  Run("g_user_data.mouse_selection_type = 'interactive' "
      "g_user_data.mouse_selection_id = 'key'");
  location_->OnFieldClick(100, 300);
  EXPECT_EQ(CollectibleItem::kOnField, Coin(0).GetState());
  EXPECT_EQ("USER_CLICK_ON_FIELD_WRONG;", listener_.seen);
  Run("selection = g_user_data.mouse_selection_id");
  EXPECT_EQ("", GlobalText("selection"));
}

// With sequence index 2, only "this_sequence" (listing 2) and "enabled" are made, in table order.
// "other_sequence" (1 and 3) and "plain" are dropped.
TEST_F(CollectiblesTest, CoinsAreMadeForTheirSequenceOrWhenEnabled) {
  Run("g_user_data.search_item_sequence_index = 2");
  Open("loc = { " + std::string(kCoinCommon) + "coins = { " +
       Collectible("other_sequence", 100, 100, "sequences = { 1, 3 }") +
       Collectible("this_sequence", 100, 100, "sequences = { 2 }") +
       Collectible("plain", 100, 100, "") +
       Collectible("enabled", 100, 100, "enable = true") + " } }");
  ASSERT_EQ(2u, location_->GetCoins().size());
  EXPECT_EQ("this_sequence", Coin(0).GetName());
  EXPECT_EQ("enabled", Coin(1).GetName());
}

// BonusState answers whatever bonus_state holds: 2 shows the item and 0 hides it. TakeBonus
// records the id and param it is given and answers 1.
TEST_F(CollectiblesTest, BonusItemsShowAsTheScriptsSayUntilTaken) {
  Open(
      "loc = { bonus_items = { { id = 'bonus_lamp', sprite = 'square', "
      "position = { 100, 100 }, on_event = 'BonusState', handler = "
      "'TakeBonus', param = 'p' } } } "
      "bonus_state = 2 taken_with = '' "
      "function BonusState(name, param, screen) return bonus_state end "
      "function TakeBonus(screen, id, x, y, pressed, param) "
      "taken_with = id .. ':' .. param return 1 end");
  BonusItem& bonus = *location_->GetBonusItems().at(0);
  EXPECT_EQ(BonusItem::kShown, bonus.GetState());  // asked once at loading
  // Firing UPDATE_BONUS_ITEMS_EVENT makes the location ask BonusState again. It is asked at
  // loading and on this event.
  Run("bonus_state = 0 hge.fire_event('UPDATE_BONUS_ITEMS_EVENT', '')");
  EXPECT_EQ(0, bonus.GetState());
  location_->OnFieldClick(100, 100);  // hidden: not clicked
  EXPECT_EQ("", GlobalText("taken_with"));
  Run("bonus_state = 2 hge.fire_event('UPDATE_BONUS_ITEMS_EVENT', '') "
      "enabled = tostring(hge.location_is_bonus_enable('loc', 'lamp'))");
  EXPECT_EQ("true", GlobalText("enabled"));
  location_->OnFieldClick(100, 100);
  EXPECT_EQ("bonus_lamp:p", GlobalText("taken_with"));
  EXPECT_EQ(BonusItem::kTaken, bonus.GetState());
  // One frame and another update event take the bonus from taken to done, and that is when it is
  // recorded under founded_bonus.
  location_->OnUpdate(0.01f);
  Run("hge.fire_event('UPDATE_BONUS_ITEMS_EVENT', '')");
  EXPECT_EQ(BonusItem::kDone, bonus.GetState());
  EXPECT_EQ("bonus_lamp", Records("founded_bonus"));
}

// The listener for MEOW is added only around the two clicks. The first click fires MEOW and counts
// as right; the second counts as wrong.
TEST_F(CollectiblesTest, ACasualItemAnswersOnlyItsFirstClick) {
  Open(
      "loc = { casual_common_data = { click_event_name = 'MEOW' }, "
      "casual_items = { { id = 'cat', sprite = 'square', position = { 100, "
      "100 } } } }");
  harness_.player->AddEventListener("MEOW", &listener_);
  location_->OnFieldClick(100, 100);
  location_->OnFieldClick(100, 100);
  harness_.player->RemoveEventListener("MEOW", &listener_);
  EXPECT_EQ("MEOW;USER_CLICK_ON_FIELD_RIGHT;USER_CLICK_ON_FIELD_WRONG;",
            listener_.seen);
  CasualItem& cat = *location_->GetCasualItems().at(0);
  EXPECT_EQ(CasualItem::kClicked, cat.GetState());
  // The click is recorded under founded_casual_item only on the next frame, which moves the item
  // from clicked to recorded.
  location_->OnUpdate(0.01f);
  EXPECT_EQ(CasualItem::kRecorded, cat.GetState());
  EXPECT_EQ("cat", Records("founded_casual_item"));
}

// Each table must fail loading with a fatal text that contains the expected text; the check is a
// substring search, not an exact match.
TEST_F(CollectiblesTest, BrokenTablesAreFatalWithTheirTexts) {
  struct Case {
    std::string table;
    std::string text;
  };
  const Case cases[] = {
      {"loc = { coin_common_data = { destenation_position = { {1, 1} }, "
       "coin_fly_animation = 'ring_turning' } }",
       "can't load Coins on location: loc couse: can't load particle_system "
       "for coins. look atcoin_common_data."},
      {"loc = { coin_common_data = { particle_system = 't', "
       "coin_fly_animation = 'ring_turning' } }",
       "can't find destenation_position. look at coin_common_data."},
      {"loc = { coin_common_data = { particle_system = 't', "
       "destenation_position = { {1, 1} } } }",
       "can't load coin_fly_animation for coins. look at coin_common_data."},
      {"loc = { mark_common_data = { particle_system = 't', "
       "destenation_position = { {1, 1} }, mark_fly_animation = "
       "'ring_turning' } }",
       "can't load Marks on location: loc couse: can't load "
       "mark_fly_animation or on_panel_found_spr or on_panel_not_found_spr "
       "for Marks. look at mark_common_data."},
      {"loc = { " + std::string(kMarkCommon) +
           "marks = { { id = 'm', sprite = 'nothing' } } }",
       "can't load Marks on location: loc couse: can't load Mark with "
       "index:1 couse:can't find sprite"},
      {"loc = { bonus_items = { { id = 'b', sprite = 'square', handler = "
       "'h' } } }",
       "no on_event for BonusItem: b"},
      {"loc = { bonus_items = { { id = 'b', sprite = 'square', on_event = "
       "'e' } } }",
       "no handler for BonusItem: b"},
  };
  for (const Case& c : cases)
    EXPECT_NE(std::string::npos, OpenFatal(c.table).find(c.text)) << c.table;
}

}  // namespace
