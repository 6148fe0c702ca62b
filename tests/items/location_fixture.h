// The test location: a screen built from a location table written by the
// test, with a 32 x 32 ring sprite (transparent in the middle), a square and
// a card to draw entries with, a two-frame animation, and the field-click
// events recorded.
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "events/event.h"
#include "events/ievent_listener.h"
#include "items/piece.h"
#include "items/search_item.h"
#include "screens/location_screen.h"
#include "screens/screen_loader.h"
#include "support/script_fixture.h"

// A 32 x 32 ring (transparent in the middle) beside a 32 x 32 square.
inline std::vector<uint32_t> RingAndSquare() {
  // The image is 64 pixels wide and starts fully transparent, stored row by row at y * 64 + x.
  std::vector<uint32_t> pixels(64 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // x % 32 makes both halves measure from their own centre (16, 16).
      const int dx = x % 32 - 16, dy = y - 16;
      // The squared distance must lie between 36 and 255, which gives a band from radius 6 up to
      // under 16. For example, (16, 16) has distance 0 and stays clear, (16, 4) gives 144 and is
      // set, and the corner (0, 0) gives 512 and stays clear.
      const bool ring = dx * dx + dy * dy >= 36 && dx * dx + dy * dy < 256;
      // Every pixel of the right half is set, which forms the square.
      if (x >= 32 || ring) pixels[y * 64 + x] = 0xFFFFFFFF;
    }
  return pixels;
}

// 'ring' and 'square' have hotspot 16, 16, so piece positions are their centres. 'card' takes the
// same pixels as 'square' but draws from its top-left corner. 'ring_turning' has two frames at 10
// fps without looping.
const char kResources[] =
    "Texture items_tex { filename = items_test.png }\n"
    "Sprite ring { texture = items_tex rect = 0, 0, 32, 32 hotspot = 16, 16 }\n"
    "Sprite square { texture = items_tex rect = 32, 0, 32, 32 hotspot = 16, 16 "
    "}\n"
    "Sprite card { texture = items_tex rect = 32, 0, 32, 32 }\n"
    "Animation ring_turning { texture = items_tex rect = 0, 0, 32, 32 "
    "frames = 2 fps = 10 mode = FORWARD, NOPINGPONG, NOLOOP }\n";

// A location table: `items` is the Lua text of the "search_items" list.
inline std::string Location(const std::string& items,
                            const std::string& extra = "") {
  // extra is inserted right before search_items_common_data, so non-empty text must end with a
  // comma. The globals clicks, found_all and added are reset each time the table runs. The
  // handlers append one entry per call, so a test reads both the count and the order. OnField
  // records the right flag and kind, for example "true:kind;".
  return "loc = { on_field_click = 'OnField', on_all_found = 'OnAllFound', "
         "location_mode = 'captions', " +
         extra +
         " search_items_common_data = { peace_particles = 'trail', "
         "peace_effect_start = 'pick', peace_effect_finish = 'pick', "
         "search_item_particles = 'sparks', "
         "search_item_on_screen_position = { 0, 700, 500, 60 }, "
         "search_item_on_screen_position_text_offset = { 0, 0 }, "
         "search_item_on_screen_position_caption_mode_strike_sprite_line = "
         "'card' }, search_items = " +
         items +
         " } "
         "clicks = '' found_all = '' added = '' "
         "function OnField(id, right, x, y, kind) clicks = clicks .. "
         "tostring(right) .. ':' .. kind .. ';' end "
         "function OnAllFound(kind) found_all = found_all .. kind .. ';' end "
         "function OnAdded(id, item, leaving) added = added .. item .. ';' "
         "end ";
}

// One entry with pieces at the given positions ("{x, y}" texts).
inline std::string Entry(const std::string& id,
                         std::vector<std::string> positions,
                         const std::string& sprite = "ring") {
  // Piece ids are the entry id with a 1-based index: Entry("k", {"{1, 2}", "{3, 4}"}) gives pieces
  // 'k1' and 'k2'. The trailing comma lets several entries be joined inside "{ ... }".
  std::string pieces;
  int n = 0;
  for (const auto& at : positions)
    pieces += "{ id = '" + id + std::to_string(++n) + "', full_sprite = '" +
              sprite + "', position = " + at + " },";
  return "{ id = '" + id + "', sprite = 'card', enable = true, pieces = { " +
         pieces + " } },";
}

// The listener appends each event name followed by ';', so the tests can count right and wrong
// field clicks.
class Listener : public IEventListener {
 public:
  void OnEvent(const Event& event) override { seen += event.name + ";"; }
  std::string seen;
};

class LocationTest : public ScriptTest {
 protected:
  // The listener is registered for both field-click events. Cursor is added to the options.
  void SetUp() override {
    ScriptTest::SetUp();
    hge.AddFile("items_test.res", kResources);
    hge.AddImage("items_test.png", 64, 32, RingAndSquare());
    harness_.Start(GameHarness::Options()
                       .Resources("items_test.res")
                       .Player()
                       .Cursor()
                       .Screens());
    path_ = std::string(BINARY_DIR) + "/location_test_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".lua";
    for (const char* name :
         {"USER_CLICK_ON_FIELD_RIGHT", "USER_CLICK_ON_FIELD_WRONG"})
      harness_.player->AddEventListener(name, &listener_);
  }
  // The listener is removed before the fixture, and the listener_ member with it, is destroyed.
  void TearDown() override {
    for (const char* name :
         {"USER_CLICK_ON_FIELD_RIGHT", "USER_CLICK_ON_FIELD_WRONG"})
      harness_.player->RemoveEventListener(name, &listener_);
    location_.reset();
    std::remove(path_.c_str());
    ScriptTest::TearDown();
  }

  // Builds the location from the table text and enters it.
  LocationScreen& Open(const std::string& table) {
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
  std::string OpenFatal(const std::string& table) {
    std::ofstream(path_) << table;
    return MessageOf(FatalText(
        [&] { ScreenLoader::Create(&hge, path_, "loc", "location"); }));
  }
  // Frames of `dt` until `done` or `limit` seconds.
  template <typename Done>
  float RunUntil(Done done, float dt = 0.01f, float limit = 30.0f) {
    float t = 0.0f;
    while (!done() && t < limit) {
      location_->OnUpdate(dt);
      t += dt;
    }
    return t;
  }
  // at() throws std::out_of_range for an index past the entries or pieces.
  SearchItem& Item(int i) { return *location_->GetSearchItems().at(i); }
  Piece& PieceOf(int item, int piece) {
    return *Item(item).GetPieces().at(piece);
  }

  std::string path_;
  std::shared_ptr<LocationScreen> location_;
  Listener listener_;
};
