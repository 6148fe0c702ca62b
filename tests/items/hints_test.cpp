// Hints, the temperature, error clicks and the rest check on a location:
// which piece a hint points at, the rest events when there is none, the
// warmer-or-colder value at chosen mouse places and the marks of wrong
// clicks.
#include <string>

#include "items/error_click.h"
#include "items/location_fixture.h"

namespace {

// Listens for the three rest events. The script's FireParticlesForPiece stands in for the hint
// effect by appending "name x,y;" to `hinted` for each piece pointed at.
class HintsTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    for (const char* name :
         {"SEARCH_ITEM_REST", "USABLE_ITEM_REST", "NO_ITEM_REST"})
      harness_.player->AddEventListener(name, &listener_);
    Run("hinted = '' function FireParticlesForPiece(name, x, y) "
        "hinted = hinted .. name .. ' ' .. x .. ',' .. y .. ';' end");
  }
  void TearDown() override {
    for (const char* name :
         {"SEARCH_ITEM_REST", "USABLE_ITEM_REST", "NO_ITEM_REST"})
      harness_.player->RemoveEventListener(name, &listener_);
    LocationTest::TearDown();
  }
  // A location whose hints call FireParticlesForPiece with "glow".
  LocationScreen& OpenWithHints(const std::string& items) {
    // Location() adds the given hint_particles block to the items, and that block is what lets
    // show_hint call FireParticlesForPiece.
    return Open(
        Location(items, "hint_particles = { particles_magic = 'glow' },"));
  }
};

// Without hint_particles, show_hint neither points at a piece nor fires a rest event, whether or
// not items are there.
TEST_F(HintsTest, WithoutHintSettingsTheHintDoesNothing) {
  Open(Location("{ " + Entry("a", {"{100, 100}"}) + " }"));
  Run("hge.location_show_hint()");
  Open(Location("{}"));
  Run("hge.location_show_hint()");
  EXPECT_EQ("", GlobalText("hinted"));
  EXPECT_EQ("", listener_.seen);
}

// random_int is forced first to its lowest answer, then to its highest. Either way the hint lands
// on "a" at (100, 100) and never on the locked piece b1.
TEST_F(HintsTest, TheHintPointsAtAFreePieceOrSaysWhyNot) {
  // "b" waits for a usable item that is not there to be used.
  const std::string bound =
      "{ id = 'b', sprite = 'card', enable = true, pieces = { { id = 'b1', "
      "full_sprite = 'square', position = { 300, 100 }, usable_item_id = "
      "'drawer' } } },";
  for (auto pick : {0, 1}) {
    hge.random_int = [pick](int min, int max) { return pick ? max : min; };
    Run("hinted = ''");
    OpenWithHints("{ " + bound + Entry("a", {"{100, 100}"}, "square") + " }");
    Run("hge.location_show_hint()");
    EXPECT_EQ("glow 100,100;", GlobalText("hinted")) << pick;
  }
  // With only the locked piece, the hint fires SEARCH_ITEM_REST. With no items at all, it fires
  // NO_ITEM_REST.
  Run("hinted = ''");
  OpenWithHints("{ " + bound + " }");
  Run("hge.location_show_hint()");
  OpenWithHints("{}");
  Run("hge.location_show_hint()");
  EXPECT_EQ("", GlobalText("hinted"));
  EXPECT_EQ("SEARCH_ITEM_REST;NO_ITEM_REST;", listener_.seen);
}

// Pieces sit at (100, 100) and (900, 600), and the temperature is measured from the nearer one. Up
// to min_radius (10 px) it is 1, at 75 px it is 0.5, and at max_radius (300 px) or beyond it is
// -1. For example, (900, 300) is 300 px from b.
TEST_F(HintsTest, TemperatureFollowsTheDistanceToTheNearestPiece) {
  Run("g_user_data.min_radius = 10 g_user_data.max_radius = 300");
  OpenWithHints("{ " + Entry("a", {"{100, 100}"}, "square") +
                Entry("b", {"{900, 600}"}, "square") + " }");
  struct Case {
    float x, y, temperature;
  };
  const Case cases[] = {
      {100, 100, 1.0f},  {105, 100, 1.0f},  {175, 100, 0.5f},
      {100, 400, -1.0f}, {900, 300, -1.0f}, {500, 100, -1.0f},
  };
  for (const Case& c : cases) {
    hge.MoveTo(c.x, c.y);
    Run("t = hge.location_get_temperature()");
    EXPECT_NEAR(c.temperature, std::stof(GlobalText("t")), 0.001f)
        << c.x << "," << c.y;
  }
  // With no pieces, the temperature is exactly 0.
  OpenWithHints("{}");
  Run("t = hge.location_get_temperature()");
  EXPECT_EQ("0", GlobalText("t"));
}

// A time of 500 makes the mark vanish after about 0.5 s, so the time is read in milliseconds.
TEST_F(HintsTest, AnErrorClickShowsForItsTimeThenGoes) {
  OpenWithHints("{}");
  Run("hge.location_add_error_click(500, { id = 'mark', sprite = 'ring', "
      "position = { 50, 50 } })");
  ASSERT_EQ(1u, location_->GetErrorClicks().size());
  const float t = RunUntil([&] { return location_->GetErrorClicks().empty(); },
                           0.01f, 2.0f);
  EXPECT_NEAR(0.5f, t, 0.015f);
  EXPECT_EQ("not table. location_add_error_click.", MessageOf(FatalText([&] {
              ExecChunk(L, "hge.location_add_error_click(5, 1)");
            })));
  EXPECT_EQ("Assert error: error time timeToFinish > 0.f",
            MessageOf(FatalText([&] {
              ExecChunk(L,
                        "hge.location_add_error_click(0, { id = 'm', sprite = "
                        "'ring' })");
            })));
}

// For the same layout with only a locked piece, this check fires USABLE_ITEM_REST, while show_hint
// fires SEARCH_ITEM_REST.
TEST_F(HintsTest, TheRestCheckSaysWhenOnlyLockedPiecesAreLeft) {
  const std::string bound =
      "{ id = 'b', sprite = 'card', enable = true, pieces = { { id = 'b1', "
      "full_sprite = 'square', position = { 300, 100 }, usable_item_id = "
      "'drawer' } } },";
  OpenWithHints("{ " + Entry("a", {"{100, 100}"}, "square") + " }");
  Run("hge.test_if_user_can_found_any_item_on_current_location()");
  EXPECT_EQ("", listener_.seen);  // a free piece is left
  OpenWithHints("{ " + bound + " }");
  Run("hge.test_if_user_can_found_any_item_on_current_location()");
  EXPECT_EQ("USABLE_ITEM_REST;", listener_.seen);
}

}  // namespace
