/*
 * Turns a location's script table into a field of items to search for and use, and runs it.
 * LoadLocation reads every item kind into typed lists and puts each clickable entity into
 * click_list_, sorted by layer. That list decides draw order and, read backwards, which entity a
 * click reaches first. LoadResources applies the player's saved progress, OnUpdate advances every
 * list each frame, and FreeResources finishes flights and effects before AScreen frees the rest.
 * The search list runs in image mode (0, a row of render_count entries that closes up as entries
 * are found) or caption mode (1, a grid of captions).
 */
#include "screens/location_screen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "app/crush_exception.h"
#include "app/game.h"
#include "app/globals.h"
#include "effects/ilocation_post_effect.h"
#include "engine/hge_particle_system.h"
#include "entities/entity.h"
#include "events/event.h"
#include "events/ievent_listener.h"
#include "events/player.h"
#include "items/bandit.h"
#include "items/bonus_item.h"
#include "items/casual_item.h"
#include "items/collectible_items.h"
#include "items/door_item.h"
#include "items/error_click.h"
#include "items/interactive_item.h"
#include "items/interactive_item_on_location.h"
#include "items/location_support.h"
#include "items/piece.h"
#include "items/search_item.h"
#include "items/usable_item.h"
#include "managers/iaudio_manager.h"
#include "managers/icursor_manager.h"
#include "managers/resourse_manager.h"
#include "platform/hge.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

// Entities on this layer are drawn in a pass after the rest of the field, and again when the
// "items" layer is drawn.
constexpr int kFlightLayer = 128;
// Caption mode lays out at most this many entries, filling columns of kCaptionRows from the top:
// entry j sits in column j / 3, row j % 3, so entry 7 is in column 2, row 1.
constexpr int kCaptionSlots = 12;
constexpr int kCaptionRows = 3;
// The shortest step used to finish flights when the location is left.
constexpr float kMinFinishStep = 1.0f / 60.0f;
// Flights and strike-outs of a location end within this many steps.
constexpr int kMaxFinishSteps = 100000;

// The search items' class-wide settings hold fonts and sprites of the
// resource manager: they go with the last location, before the managers.
int live_locations = 0;

}  // namespace

// Hands the bonus items' update event to its location.
class LocationScreen::BonusEventListener : public IEventListener {
 public:
  // Registers with the player only if one exists at construction, and unregisters in the
  // destructor, so the location must outlive it. LoadLocation drops the old listener before
  // clearing the lists it reaches.
  explicit BonusEventListener(LocationScreen* location) : location_(location) {
    if (Player* player = Player::Get())
      player->AddEventListener(kBonusEvent, this);
  }
  ~BonusEventListener() override {
    if (Player* player = Player::Get())
      player->RemoveEventListener(kBonusEvent, this);
  }
  void OnEvent(const Event& event) override { location_->OnBonusEvent(event); }

  static constexpr const char* kBonusEvent = "UPDATE_BONUS_ITEMS_EVENT";

 private:
  LocationScreen* location_;
};

// live_locations is raised before LoadLocation runs. A throwing load lowers it again in the catch,
// because the destructor does not run for a constructor that throws.
LocationScreen::LocationScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name), place_(table_name) {
  ++live_locations;
  SetKind("location");
  try {
    LoadLocation();
  } catch (...) {
    ForgetLocation();
    throw;
  }
}

LocationScreen::~LocationScreen() { ForgetLocation(); }

// When the last location goes, each kind's class-wide settings are replaced by default-constructed
// ones and the bandits' are forgotten.
void LocationScreen::ForgetLocation() {
  if (--live_locations == 0) {
    SearchItem::common() = SearchItem::Common();
    CoinItem::common() = CollectibleItem::Common();
    MarkItem::common() = CollectibleItem::Common();
    CasualItem::common() = CasualItem::Common();
    Bandit::ForgetCommon();
  }
}

// True inside any of three rectangles, edges included; a missed click outside them is not reported
// as a wrong click.
bool LocationScreen::IsInPlayArea(float x, float y) {
  auto inside = [x, y](float left, float top, float right, float bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
  };
  return inside(0, 0, 1023, 660) || inside(0, 660, 212, 690) ||
         inside(810, 660, 1023, 690);
}

// Clears every list first so it can run again on an existing location, as LoadResources does in
// marathon mode. The bonus listener goes first, so no bonus event reaches half-cleared lists.
// Without a Lua state, or without a global table under the screen id, the lists stay empty, but
// the list mode, the sort and the listener are still set up.
void LocationScreen::LoadLocation() {
  bonus_listener_.reset();
  search_items_.clear();
  usable_items_.clear();
  door_items_.clear();
  for (auto& list : items_on_location_) list.clear();
  marks_.clear();
  coins_.clear();
  bonus_items_.clear();
  casual_items_.clear();
  bandits_.clear();
  click_list_.clear();
  shown_width_ = 0.0f;
  lua_State* L = g_lua_state;
  if (L) {
    script::StackGuard guard(L);
    lua_getglobal(L, GetId().c_str());
    if (lua_istable(L, -1)) {
      on_all_found_ =
          lua_get_string(L, "on_all_found", "FoundAllItemsOnCurrentLocation");
      on_field_click_ = lua_get_string(L, "on_field_click", "");
      on_interactive_item_click_ =
          lua_get_string(L, "on_interactive_item_click", "");
      using_interactive_items_ =
          lua_get_bool(L, "using_interactive_items", false);
      on_search_added_on_panel_ = LuaHandler();
      on_search_added_on_panel_.Load(L, "on_search_added_on_panel", false);
      const std::string mode = lua_get_string(L, "location_mode", "");
      // An empty or "images" mode is image mode (0). Any other value asks the script IsImageMode
      // with the screen id, where true means 0; when that function does not exist it falls back to
      // caption mode (1).
      if (mode == "images" || mode.empty())
        list_mode_ = 0;
      else if (script_function_exists("IsImageMode"))
        list_mode_ =
            script::call_global<bool>("IsImageMode", "s>b", GetId()) ? 0 : 1;
      else
        list_mode_ = 1;
      // Defaults to the screen id.
      place_ = lua_get_string(L, "location_place", GetId());
      LoadHints(L);
      // The load order fixes each entity's place among those of its layer, since SortClickList is
      // stable: later kinds are drawn over earlier ones and, as clicks are tested from the end,
      // reached first.
      LoadCollectibles<MarkItem>(L, "mark_common_data", "marks",
                                 "can't load Mark with index:",
                                 "can't load Marks on location: ", &marks_);
      LoadCollectibles<CoinItem>(L, "coin_common_data", "coins",
                                 "can't load Coin with index:",
                                 "can't load Coins on location: ", &coins_);
      LoadSearchItems(L);
      LoadItemsOnLocation(L, InteractiveItem::kInteractive);
      LoadItemsOnLocation(L, InteractiveItem::kEvidence);
      LoadUsableItems(L, false);
      LoadUsableItems(L, true);
      LoadBonusItems(L);
      LoadBandits(L);
      LoadCasualItems(L);
    }
  }
  // Lays out the search list for the mode just read.
  ApplyListMode(list_mode_);
  SortClickList();
  bonus_listener_ = std::make_unique<BonusEventListener>(this);
  fire_location_event(BonusEventListener::kBonusEvent, "", nullptr);
}

// Reads one kind of item from the location table at the top of the stack:
// when `common_key` is given it must name a table (else the kind is
// skipped), read by `load_common`; then `read(index)` runs for each element
// 1..n of the list `list_key` with the element on top of the stack. An
// element that is not a table is skipped with a log line.
template <typename LoadCommon, typename Read>
void LocationScreen::ReadItemList(lua_State* L, const char* common_key,
                                  LoadCommon load_common, const char* list_key,
                                  Read read) {
  // A missing common table skips the whole kind, its list included. The guard restores the stack
  // after load_common, whatever it pushed.
  if (common_key) {
    if (script::field_type(L, common_key) != LUA_TTABLE) return;
    script::StackGuard guard(L);
    lua_getfield(L, -1, common_key);
    load_common();
  }
  script::StackGuard guard(L);
  lua_getfield(L, -1, list_key);
  if (!lua_istable(L, -1)) return;
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    script::StackGuard entry_guard(L);
    // Each element has its own guard, so both read and the skip path leave the list table on top
    // for the next index.
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      log_line(std::string("WARNING: ") + list_key + " element " +
               std::to_string(i) + " on location " + GetId() +
               " is not a table; skipped");
      continue;
    }
    read(i);
  }
}

// A crush_exception from one element is reported with its index, and one escaping the whole list
// with the location id. Each loaded item goes into the typed list, which owns it, and into
// click_list_, which only points at it.
template <typename Item>
void LocationScreen::LoadCollectibles(
    lua_State* L, const char* common_key, const char* list_key,
    const char* item_text, const char* items_text,
    std::vector<std::shared_ptr<CollectibleItem>>* list) {
  try {
    ReadItemList(
        L, common_key, [L] { Item::LoadCommon(L); }, list_key,
        [&](int i) {
          // Only coins are filtered, by CoinItem::IsWanted on the element's table; an unwanted
          // coin is skipped without a log line.
          if constexpr (std::is_same_v<Item, CoinItem>) {
            if (!CoinItem::IsWanted(L)) return;
          }
          try {
            auto item = std::make_shared<Item>(L, this, i);
            click_list_.push_back(item.get());
            list->push_back(std::move(item));
          } catch (const crush_exception& error) {
            CRUSH(item_text + std::to_string(i) + " couse:" + error.message());
          }
        });
  } catch (const crush_exception& error) {
    CRUSH(items_text + GetId() + " couse: " + error.message());
  }
}

// Bonus items need no common table: ReadItemList gets no key, so only the list is read.
void LocationScreen::LoadBonusItems(lua_State* L) {
  ReadItemList(
      L, nullptr, [] {}, "bonus_items",
      [&](int) {
        auto item = std::make_shared<BonusItem>(L, this);
        click_list_.push_back(item.get());
        bonus_items_.push_back(std::move(item));
      });
}

void LocationScreen::LoadCasualItems(lua_State* L) {
  ReadItemList(
      L, "casual_common_data", [L] { CasualItem::LoadCommon(L); },
      "casual_items",
      [&](int) {
        auto item = std::make_shared<CasualItem>(L, this);
        click_list_.push_back(item.get());
        casual_items_.push_back(std::move(item));
      });
}

// Walks a copy, as an item's handler may change bonus_items_.
void LocationScreen::OnBonusEvent(const Event& event) {
  for (const auto& item : std::vector(bonus_items_))
    item->OnBonusEvent(event.name, event.param);
}

// Only shown items count, and the id may match any part of the name: "hint" matches
// "bonus_hint_2".
bool LocationScreen::IsBonusEnabled(const std::string& id) const {
  return std::any_of(bonus_items_.begin(), bonus_items_.end(),
                     [&](const auto& item) {
                       return item->GetState() == BonusItem::kShown &&
                              item->GetName().find(id) != std::string::npos;
                     });
}

// Any kind other than "coin" checks the marks. True when none lies on the field any more, and also
// for an empty list.
bool LocationScreen::AllCollectiblesTaken(const std::string& kind) const {
  const auto& list = kind == "coin" ? coins_ : marks_;
  return std::none_of(list.begin(), list.end(), [](const auto& item) {
    return item->GetState() == CollectibleItem::kOnField;
  });
}

// Returns before the id sets are built; ReadItemList repeats the check. A second entry with a
// known name is dropped. A piece whose name an earlier entry already used is removed from the
// later entry, over a copy of the pieces because RemovePiece changes the list. Positions are laid
// out, and in marathon mode shuffled, before disabled entries go; ApplyListMode lays them out
// again afterwards.
void LocationScreen::LoadSearchItems(lua_State* L) {
  if (script::field_type(L, "search_items_common_data") != LUA_TTABLE) return;
  std::set<std::string> entry_ids;
  std::set<std::string> piece_ids;
  ReadItemList(
      L, "search_items_common_data", [L] { SearchItem::LoadCommon(L); },
      "search_items",
      [&](int) {
        auto item = std::make_shared<SearchItem>(L, this);
        if (!entry_ids.insert(item->GetName()).second) {
          log_line("WARNING: second search item with id '" + item->GetName() +
                   "' on location " + GetId() + "; skipped");
          return;
        }
        for (const auto& piece : std::vector(item->GetPieces()))
          if (!piece_ids.insert(piece->GetName()).second) {
            log_line("WARNING: second piece with id '" + piece->GetName() +
                     "' on location " + GetId() + "; skipped");
            item->RemovePiece(piece);
          }
        search_items_.push_back(item);
      });
  const SearchItem::Common& common = SearchItem::common();
  PlaceImageRow();
  if (user_data_text("game_mode") == "marathon") ShuffleSearchItems();
  search_items_.erase(
      std::remove_if(search_items_.begin(), search_items_.end(),
                     [](const auto& item) { return !item->IsEnabled(); }),
      search_items_.end());
  // The entries draw themselves in the list; only their pieces lie on the
  // field.
  for (const auto& item : search_items_)
    for (const auto& piece : item->GetPieces())
      click_list_.push_back(piece.get());
  // Shows at most render_count entries: with 7 entries and render_count 5, entries 0 to 4 are
  // shown and the rest wait.
  const int shown = std::min<int>(common.render_count,
                                  static_cast<int>(search_items_.size()));
  for (int i = 0; i < shown; ++i) ShowInList(*search_items_[i]);
}

// kind indexes items_on_location_, the array the other loops walk with indexes 0 and 1.
void LocationScreen::LoadItemsOnLocation(lua_State* L, int kind) {
  const bool evidence = kind == InteractiveItem::kEvidence;
  // The keys are read exactly as spelled here.
  const char* common_key =
      evidence ? "evidence_items_common_data" : "interactive_items_comon_data";
  const char* list_key = evidence ? "evidence_items" : "interactive_items";
  // Ids are checked per list, so an interactive item and an evidence item may share one.
  std::set<std::string> ids;
  const auto item_kind = static_cast<InteractiveItem::Kind>(kind);
  ReadItemList(
      L, common_key,
      [L, item_kind] { InteractiveItemOnLocation::LoadCommon(L, item_kind); },
      list_key,
      [&](int) {
        auto item =
            std::make_shared<InteractiveItemOnLocation>(L, item_kind, this);
        // One inventory slot per id: a second one could never arrive.
        if (!ids.insert(item->GetName()).second) {
          log_line(std::string("WARNING: second item with id '") +
                   item->GetName() + "' in " + list_key + " on location " +
                   GetId() + "; skipped");
          return;
        }
        items_on_location_[kind].push_back(item);
        click_list_.push_back(item.get());
      });
}

// Doors and usable items are read the same way. Each is built empty, loaded from the element on
// top of the stack, and dropped with a log line when an earlier one of its list has the same name.
void LocationScreen::LoadUsableItems(lua_State* L, bool doors) {
  const char* common_key =
      doors ? "door_items_common_data" : "usable_items_common_data";
  const char* list_key = doors ? "door_items" : "usable_items";
  ReadItemList(
      L, common_key, [L, doors] { UsableItem::LoadCommon(L, doors); }, list_key,
      [&](int i) {
        std::shared_ptr<UsableItem> item;
        if (doors) {
          auto door = std::make_shared<DoorItem>(this);
          door->LoadFromLuaTable(L);
          if (FindDoorItem(door->GetName())) {
            log_line("WARNING: second door with id '" + door->GetName() +
                     "' on location " + GetId() + "; skipped");
            return;
          }
          door_items_.push_back(door);
          item = door;
        } else {
          item = std::make_shared<UsableItem>(this);
          item->LoadFromLuaTable(L);
          if (FindUsableItem(item->GetName())) {
            log_line("WARNING: second usable item with id '" + item->GetName() +
                     "' on location " + GetId() + "; skipped");
            return;
          }
          usable_items_.push_back(item);
        }
        // Blinks are staggered by element index: with time_for_blink 0.5, the third element (i =
        // 3) starts blinking 1.5 seconds late.
        const float stagger = doors
                                  ? UsableItem::door_common().time_for_blink
                                  : UsableItem::usable_common().time_for_blink;
        item->DelayBlink(static_cast<float>(i) * stagger);
        click_list_.push_back(item.get());
        // A back animation, when the item has one, is also clicked and drawn through the click
        // list.
        if (Entity* back = item->GetBackAnimation())
          click_list_.push_back(back);
      });
}

// Linear search: the first item with the name wins, and the result is null when none matches.
std::shared_ptr<UsableItem> LocationScreen::FindUsableItem(
    const std::string& id) const {
  for (const auto& item : usable_items_)
    if (item->GetName() == id) return item;
  return nullptr;
}

std::shared_ptr<DoorItem> LocationScreen::FindDoorItem(
    const std::string& id) const {
  for (const auto& item : door_items_)
    if (item->GetName() == id) return item;
  return nullptr;
}

// Caption mode counts every entry as on the panel. In image mode an entry is on the panel when its
// index is below render_count: with render_count 5, index 4 is and index 5 is not. An unknown id
// is fatal.
bool LocationScreen::IsSearchItemOnPanel(const std::string& id) const {
  if (list_mode_ != 0) return true;
  for (size_t i = 0; i < search_items_.size(); ++i)
    if (search_items_[i]->GetName() == id)
      return static_cast<int>(i) <= SearchItem::common().render_count - 1;
  CRUSH("can't find search item by id: " + id);
}

// Only this function raises shown_width_; ShiftList and ApplySavedProgress lower it. Caption mode
// shows entries without passing through here.
void LocationScreen::ShowInList(SearchItem& item) {
  item.Show();
  shown_width_ += item.GetWidth();
}

// Swaps both the screen positions and the list slots, so an entry's place on screen keeps
// following its index.
void LocationScreen::SwapListPlaces(size_t a, size_t b) {
  const hgeVector at_a = search_items_[a]->GetPosition();
  const hgeVector at_b = search_items_[b]->GetPosition();
  search_items_[a]->SetPosition(at_b.x, at_b.y);
  search_items_[b]->SetPosition(at_a.x, at_a.y);
  std::swap(search_items_[a], search_items_[b]);
}

// ShiftList and the leaving pass work only on this first complete entry in list order.
std::vector<std::shared_ptr<SearchItem>>::iterator
LocationScreen::FirstCompleteItem() {
  return std::find_if(search_items_.begin(), search_items_.end(),
                      [](const auto& item) {
                        return item->GetState() == SearchItem::kComplete;
                      });
}

// j is drawn from 0 to i - 1 and never equals i, so every step moves entry i, and with more than
// one entry no entry keeps its slot. Without an HGE, j is i - 1 and the list rotates by one place:
// [A, B, C] becomes [C, A, B].
void LocationScreen::ShuffleSearchItems() {
  for (int i = static_cast<int>(search_items_.size()) - 1; i >= 1; --i) {
    const int j = hge_ ? hge_->Random_Int(0, i - 1) : i - 1;
    SwapListPlaces(i, j);
  }
}

// Values other than 0 and 1, and the current mode, are ignored here; ApplyListMode itself applies
// any mode.
void LocationScreen::SetListMode(int mode) {
  if ((mode != 0 && mode != 1) || mode == list_mode_) return;
  ApplyListMode(mode);
}

// Caption mode shows waiting entries among the first kCaptionSlots and places them on a grid
// starting at origin plus text_offset. With horizontal_step 100 and vertical_step 20, entry 7
// lands 200 right of and 20 below that corner. Later entries keep their places.
void LocationScreen::ApplyListMode(int mode) {
  list_mode_ = mode;
  for (const auto& item : search_items_) item->SetCaptionMode(mode == 1);
  const SearchItem::Common& common = SearchItem::common();
  if (mode == 1) {
    const int count = std::min<int>(kCaptionSlots, search_items_.size());
    for (int j = 0; j < count; ++j) {
      SearchItem& item = *search_items_[j];
      if (item.GetState() == SearchItem::kWaiting) item.Show();
      const hgeVector at =
          common.origin + common.text_offset +
          hgeVector((j / kCaptionRows) * common.horizontal_step,
                    (j % kCaptionRows) * common.vertical_step);
      item.SetPosition(at.x, at.y);
    }
    return;
  }
  // In image mode, entries with pieces in flight take panel slots first and done, recorded entries
  // leave. The row is then laid out again, and everything past render_count waits with its field
  // pieces hidden.
  PromoteFlyingItems();
  RemoveDoneFoundEntries();
  PlaceImageRow();
  for (size_t i = common.render_count; i < search_items_.size(); ++i) {
    search_items_[i]->SetState(SearchItem::kWaiting);
    for (const auto& piece : search_items_[i]->GetPieces())
      if (piece->GetState() == Piece::kOnField) piece->SetState(Piece::kHidden);
  }
}

// Each enabled entry starts where the one before it ended, plus free_space. With origin (10, 0),
// widths of 50 and free_space (5, 0), entries land at x 10, 65 and 120. Disabled entries take no
// room.
void LocationScreen::PlaceImageRow() {
  const SearchItem::Common& common = SearchItem::common();
  hgeVector running = common.origin;
  bool first = true;
  for (const auto& item : search_items_) {
    if (!item->IsEnabled()) continue;
    const hgeVector at = first ? running : running + common.free_space;
    item->SetPosition(at.x, at.y);
    running = hgeVector(at.x + item->GetWidth(), at.y);
    first = false;
  }
}

// Entries with a piece flying or arrived are chosen first, in list order, and other entries fill
// the remaining slots. Each chosen entry is then swapped into its slot: with two slots and C
// flying in [A, B, C], chosen is [C, A] and the list becomes [C, A, B]. When more entries fly than
// there are slots, the order is left as it is.
void LocationScreen::PromoteFlyingItems() {
  const size_t slots = SearchItem::common().render_count;
  std::vector<std::shared_ptr<SearchItem>> chosen;
  for (const auto& item : search_items_)
    for (const auto& piece : item->GetPieces())
      if (piece->GetState() == Piece::kFlying ||
          piece->GetState() == Piece::kArrived) {
        chosen.push_back(item);
        break;
      }
  if (chosen.size() > slots) {
    log_line("items flying: " + std::to_string(chosen.size()) +
             " items to render (image mode): " + std::to_string(slots));
    return;
  }
  for (const auto& item : search_items_) {
    if (chosen.size() >= slots) break;
    if (std::find(chosen.begin(), chosen.end(), item) == chosen.end())
      chosen.push_back(item);
  }
  for (size_t place = 0; place < chosen.size(); ++place) {
    auto it =
        std::find(search_items_.begin(), search_items_.end(), chosen[place]);
    const size_t from = static_cast<size_t>(it - search_items_.begin());
    if (from != place) SwapListPlaces(place, from);
  }
}

// False when the script function does not exist. Otherwise the script is asked with the screen id,
// the save key and the object id, and only its first, integer result is used.
bool LocationScreen::IsRecorded(const std::string& key,
                                const std::string& id) const {
  if (!script_function_exists("IsObjectIdPrecentInUserData")) return false;
  const auto [found, value] = script::call_global<int, std::string>(
      "IsObjectIdPrecentInUserData", "sss>is", GetId(), key, id);
  (void)value;
  return found != 0;
}

// The partition keeps the remaining entries in their order; only entries that are both done and
// recorded in the save leave.
void LocationScreen::RemoveDoneFoundEntries() {
  const auto gone = std::stable_partition(
      search_items_.begin(), search_items_.end(), [this](const auto& item) {
        return item->GetState() != SearchItem::kDone ||
               !IsRecorded("founded_search_items", item->GetName());
      });
  // The click list does not own its entries: what leaves the list must
  // leave it too, or the next frame draws freed pieces.
  for (auto it = gone; it != search_items_.end(); ++it)
    for (const auto& piece : (*it)->GetPieces())
      RemoveFromClickList(piece.get());
  search_items_.erase(gone, search_items_.end());
}

// Removes every occurrence; an entity that is not in the list is ignored.
void LocationScreen::RemoveFromClickList(const Entity* entity) {
  click_list_.erase(std::remove(click_list_.begin(), click_list_.end(), entity),
                    click_list_.end());
}

// Stable, so entities of one layer keep their load or insertion order. It runs again after a click
// is taken and after a reveal, so a layer changed at that point counts in the next draw and hit
// test.
void LocationScreen::SortClickList() {
  std::stable_sort(click_list_.begin(), click_list_.end(),
                   [](const Entity* a, const Entity* b) {
                     return a->GetLayer() < b->GetLayer();
                   });
}

// Only items not yet collected (none, here or not here) are touched. An item that also lies on
// this location becomes here while it lies on the field, and keeps its state otherwise; an item
// that does not lie here becomes not here.
void LocationScreen::SyncInventoryStates() {
  for (int kind = 0; kind < 2; ++kind)
    for (const auto& item :
         InteractiveItem::items(static_cast<InteractiveItem::Kind>(kind))) {
      const int state = item->GetState();
      if (state != InteractiveItem::kNone && state != InteractiveItem::kHere &&
          state != InteractiveItem::kNotHere)
        continue;
      std::shared_ptr<InteractiveItemOnLocation> here;
      for (const auto& lying : items_on_location_[kind])
        if (lying->GetName() == item->GetName()) here = lying;
      if (here) {
        if (here->GetState() == InteractiveItemOnLocation::kOnField)
          item->SetState(InteractiveItem::kHere);
      } else {
        item->SetState(InteractiveItem::kNotHere);
      }
    }
}

// Brings a freshly entered location in line with the save. Lying items, casual and bonus items,
// marks and coins recorded as found leave the click list, and the last four leave their own lists
// too. Recorded usable items and doors are restored as used.
void LocationScreen::ApplySavedProgress() {
  for (int kind = 0; kind < 2; ++kind)
    for (const auto& item : items_on_location_[kind])
      if (item->GetState() == InteractiveItemOnLocation::kOnField &&
          IsRecorded(item->RecordKey(), item->GetName())) {
        item->SetDone();
        RemoveFromClickList(item.get());
      }
  for (const auto& item : usable_items_)
    if (item->GetState() != UsableItem::kUsed &&
        IsRecorded("founded_usable_items", item->GetName()))
      item->RestoreUsed();
  for (const auto& door : door_items_)
    if (IsRecorded("founded_door_items", door->GetName())) door->RestoreUsed();
  // erase returns the next element, so the iterator advances only for kept entries.
  const auto drop_recorded = [this](auto& list, const char* key) {
    for (auto it = list.begin(); it != list.end();) {
      if (!IsRecorded(key, (*it)->GetName())) {
        ++it;
        continue;
      }
      RemoveFromClickList(it->get());
      it = list.erase(it);
    }
  };
  drop_recorded(casual_items_, "founded_casual_item");
  drop_recorded(bonus_items_, "founded_bonus");
  drop_recorded(marks_, "founded_marks");
  drop_recorded(coins_, "founded_coins");
  const SearchItem::Common& common = SearchItem::common();
  // All pieces of a recorded entry become done and hidden. Caption mode keeps the entry, struck
  // out; image mode removes it and pulls the later entries left. An unrecorded entry loses only
  // its recorded pieces.
  for (size_t i = 0; i < search_items_.size();) {
    std::shared_ptr<SearchItem> item = search_items_[i];
    if (IsRecorded("founded_search_items", item->GetName())) {
      for (const auto& piece : item->GetPieces()) {
        RemoveFromClickList(piece.get());
        piece->SetState(Piece::kDone);
        piece->SetHide(true);
      }
      if (list_mode_ == 1) {
        item->SetState(SearchItem::kDone);
        item->LayOutStrikeLine(false);
        ++i;
        continue;
      }
      // The later entries close up by the entry's slot, the space after it
      // included, as they do when a found entry shrinks out of the row.
      const float width = item->GetWidth();
      // With width 80 and free_space (10, 0), each later entry moves 90 to the left.
      const hgeVector step = hgeVector(width, 0.0f) + common.free_space;
      for (size_t later = i + 1; later < search_items_.size(); ++later) {
        const hgeVector at = search_items_[later]->GetPosition();
        search_items_[later]->SetPosition(at.x - step.x, at.y - step.y);
      }
      // shown_width_ counts only shown entries, so removing a waiting one changes nothing.
      if (item->GetState() == SearchItem::kShown) shown_width_ -= width;
      search_items_.erase(search_items_.begin() + i);
      continue;
    }
    for (const auto& piece : std::vector(item->GetPieces()))
      if (IsRecorded("founded_pieces", piece->GetName())) {
        RemoveFromClickList(piece.get());
        item->RemovePiece(piece);
      }
    ++i;
  }
  // Image mode then fills the freed panel slots with waiting entries.
  if (list_mode_ != 0) return;
  const size_t slots =
      std::min<size_t>(common.render_count, search_items_.size());
  for (size_t i = 0; i < slots; ++i)
    if (search_items_[i]->GetState() == SearchItem::kWaiting)
      ShowInList(*search_items_[i]);
}

// Marathon mode rebuilds the whole location on each entry, which also shuffles its list again. The
// notification at the end checks for completion: in image mode, once every entry is found and
// removed, the empty list already counts as all found.
bool LocationScreen::LoadResources(float dt) {
  if (user_data_text("game_mode") == "marathon") LoadLocation();
  SyncInventoryStates();
  // A selection kept in the save from a game quit with an item in hand
  // would refuse every piece: nothing is held on entering.
  if (!user_data_text("mouse_selection_id").empty() &&
      !InteractiveItem::FirstHeld(InteractiveItem::kInteractive) &&
      !InteractiveItem::FirstHeld(InteractiveItem::kEvidence)) {
    UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
    UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
  }
  ApplySavedProgress();
  OnObjectNotify(nullptr, "search_item", "");
  return AScreen::LoadResources(dt);
}

// Finishes pending animations only while the screen is not yet freed, since this stage may run for
// several frames. The second pass takes up states that the first pass's updates produced.
bool LocationScreen::FreeResources(float dt) {
  if (!IsFreed()) {
    FinishPendingAnimations(dt);
    FinishPendingAnimations(dt);
  }
  return AScreen::FreeResources(dt);
}

// The step is at least 1/60 s, so a zero dt still makes progress; with kMaxFinishSteps, each wait
// loop simulates at most about 1667 seconds.
void LocationScreen::FinishPendingAnimations(float dt) {
  const float step = std::max(dt, kMinFinishStep);
  for (int kind = 0; kind < 2; ++kind) {
    const auto& inventory =
        InteractiveItem::items(static_cast<InteractiveItem::Kind>(kind));
    for (auto it = inventory.rbegin(); it != inventory.rend(); ++it) {
      InteractiveItem& item = **it;
      // A held item is put back first, then updated until it leaves its way-back state.
      if (item.GetState() == item.HeldState()) item.SetState(item.BackState());
      for (int n = 0;
           item.GetState() == item.BackState() && n < kMaxFinishSteps; ++n)
        item.Update(step);
    }
  }
  // Nothing stays selected once the held items are back.
  if (!user_data_text("mouse_selection_id").empty()) {
    UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
    UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
  }
  for (const auto* list : {&marks_, &coins_})
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      CollectibleItem& item = **it;
      for (int n = 0;
           item.GetState() == CollectibleItem::kFlying && n < kMaxFinishSteps;
           ++n)
        item.Update(step);
      // While a collectible stays arrived, its trail emission is stopped on each step.
      for (int n = 0;
           item.GetState() == CollectibleItem::kArrived && n < kMaxFinishSteps;
           ++n) {
        item.StopTrailEmission();
        item.Update(step);
      }
    }
  for (const auto& item : std::vector(search_items_))
    for (const auto& piece : std::vector(item->GetPieces())) {
      for (int n = 0;
           piece->GetState() == Piece::kFlying && n < kMaxFinishSteps; ++n)
        piece->Update(step);
      // An arrived piece has its route finished and gets one more update.
      if (piece->GetState() == Piece::kArrived) {
        piece->FinishRoute();
        piece->Update(step);
      }
    }
  for (auto it = usable_items_.rbegin(); it != usable_items_.rend(); ++it)
    for (int n = 0;
         (*it)->GetState() == UsableItem::kOpening && n < kMaxFinishSteps; ++n)
      (*it)->Update(step);
  for (auto it = door_items_.rbegin(); it != door_items_.rend(); ++it)
    for (int n = 0;
         (*it)->GetState() == UsableItem::kOpening && n < kMaxFinishSteps; ++n)
      (*it)->Update(step);
  for (const auto& list : items_on_location_)
    for (const auto& item : std::vector(list))
      for (int n = 0;
           (item->GetState() == InteractiveItemOnLocation::kFlying ||
            item->GetState() == InteractiveItemOnLocation::kArrived) &&
           n < kMaxFinishSteps;
           ++n)
        item->Update(step);
  // Complete entries are finished one by one. Image mode shrinks the first one through ShiftList,
  // which passes leaving to the script; caption mode marks it done at once.
  for (int n = 0; n < kMaxFinishSteps; ++n) {
    auto it = FirstCompleteItem();
    if (it == search_items_.end()) break;
    if (list_mode_ == 0) {
      ShiftList(step, true);
    } else {
      (*it)->SetState(SearchItem::kDone);
      (*it)->NotifyDone();
    }
  }
  // Effects that never end on their own (an entity with no animation) are
  // dropped after a bounded run, so that leaving never hangs.
  for (int n = 0; !post_effects_.empty() && n < kMaxFinishSteps; ++n)
    if (post_effects_.front()->Update(step)) post_effects_.pop_front();
  post_effects_.clear();
  // Hint particles stop emitting and are stepped until none is left alive.
  for (int n = 0; hint_particles_ && hint_particles_->GetParticlesAlive() > 0 &&
                  n < kMaxFinishSteps;
       ++n) {
    hint_particles_->SetEmission(0);
    hint_particles_->Update(step);
  }
  // Error clicks are dropped unfinished.
  error_clicks_.clear();
}

// A clock paused by the scripts freezes the whole location. Inventory items lying on another
// location are not updated here.
void LocationScreen::OnUpdate(float dt) {
  if (Game::IsClockPausedByScript()) return;
  // Last to first, as an item's update may drop it from its list.
  const auto update_each = [dt](const auto& list) {
    const auto copy = list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->Update(dt);
  };
  for (int kind = 0; kind < 2; ++kind) {
    update_each(items_on_location_[kind]);
    const auto inventory =
        InteractiveItem::items(static_cast<InteractiveItem::Kind>(kind));
    for (auto it = inventory.rbegin(); it != inventory.rend(); ++it)
      if (!(*it)->IsElsewhere(GetId())) (*it)->Update(dt);
  }
  update_each(coins_);
  update_each(marks_);
  for (const auto& item : std::vector(search_items_)) item->Update(dt);
  if (list_mode_ == 0) ShiftList(dt, false);
  for (const auto& item : std::vector(usable_items_)) item->Update(dt);
  for (const auto& door : std::vector(door_items_)) door->Update(dt);
  UpdateHintsAndErrorClicks(dt);
  update_each(bonus_items_);
  UpdateBandits(dt);
  update_each(casual_items_);
  // Only the front effect runs. It is popped only if it is still the front after its update, since
  // that update may change the queue.
  if (!post_effects_.empty()) {
    std::shared_ptr<ILocationPostEffect> front = post_effects_.front();
    if (front->Update(dt) && !post_effects_.empty() &&
        post_effects_.front() == front)
      post_effects_.pop_front();
  }
}

// Null is ignored. Effects run one at a time, and the front one takes every field click.
void LocationScreen::AddPostEffect(
    std::shared_ptr<ILocationPostEffect> effect) {
  if (effect) post_effects_.push_back(std::move(effect));
}

// Shrinks the first complete entry and slides the later ones so the next entry's left edge sits
// effective pixels right of this entry's left edge; positions are treated as centres, hence the
// half widths. With width 60, a remaining shrink of 0.2 and time_to_shift 0.5, effective is 24.
void LocationScreen::ShiftList(float dt, bool leaving) {
  const SearchItem::Common& common = SearchItem::common();
  auto it = FirstCompleteItem();
  if (it == search_items_.end()) return;
  std::shared_ptr<SearchItem> item = *it;
  const float width = item->GetWidth();
  const bool shrunk = item->StepShrink(dt);
  // The last step closes the gap too: without it every found object would
  // leave the row one frame's shift to the right of its slot.
  const float effective =
      !shrunk && common.time_to_shift > 0.0f
          ? width * item->RemainingShrink() / common.time_to_shift
          : 0.0f;
  if (it + 1 != search_items_.end()) {
    const SearchItem& next = **(it + 1);
    const hgeVector here = item->GetPosition();
    const hgeVector there = next.GetPosition();
    float dx =
        (there.x - next.GetWidth() / 2) - (here.x - width / 2 + effective);
    float dy = there.y - here.y;
    // A gap that is already closed, or an overlap, moves nothing.
    if (dx < 0.00001f) dx = dy = 0.0f;
    for (auto later = it + 1; later != search_items_.end(); ++later) {
      const hgeVector at = (*later)->GetPosition();
      (*later)->SetPosition(at.x - dx, at.y - dy);
    }
  }
  // Once shrunk, the entry is done and leaves the list if it is recorded. With at least
  // render_count entries left, the first waiting one is shown and the script is told, with the
  // leaving flag.
  if (!shrunk) return;
  item->SetState(SearchItem::kDone);
  item->NotifyDone();
  shown_width_ -= width;
  RemoveDoneFoundEntries();
  if (search_items_.size() < static_cast<size_t>(common.render_count)) return;
  for (const auto& waiting : search_items_)
    if (waiting->GetState() == SearchItem::kWaiting) {
      ShowInList(*waiting);
      on_search_added_on_panel_.Call("ssb", GetId().c_str(),
                                     waiting->GetName().c_str(), leaving);
      break;
    }
}

// Only the field and inventory controls are handled; without an HGE, the mouse position is (0, 0).
bool LocationScreen::OnControlClick(int id) {
  if (id != kFieldControlId && id != kInventoryControlId) return false;
  float x = 0.0f, y = 0.0f;
  if (hge_) hge_->Input_GetMousePos(&x, &y);
  if (id == kFieldControlId)
    OnFieldClick(x, y);
  else
    OnInventoryClick(x, y);
  return true;
}

// A visible bandit gets the click first. Then, while a post effect runs, that effect alone gets
// the click. Otherwise only the topmost entity under the point, found from the end of the click
// list, is asked, and its refusal is not passed to the entities below.
void LocationScreen::OnFieldClick(float x, float y) {
  if (ClickBandit(x, y)) return;
  bool taken = false;
  std::string kind;
  if (!post_effects_.empty()) {
    taken = post_effects_.front()->OnClick(true, x, y);
  } else {
    for (auto it = click_list_.rbegin(); it != click_list_.rend(); ++it) {
      Entity* object = *it;
      if (!object->TestPoint(x, y)) continue;
      taken = object->OnClick(x, y, true);
      if (taken && dynamic_cast<Piece*>(object)) kind = "piece";
      break;
    }
  }
  // A click that nothing took counts as wrong only inside the play area; outside it, nothing
  // happens beyond returning a held item.
  const bool wrong = !taken && IsInPlayArea(x, y);
  if (taken) {
    SortClickList();
    fire_location_event("USER_CLICK_ON_FIELD_RIGHT", "", this);
  } else {
    // A held inventory item goes back to its place: nothing is held now.
    if (!user_data_text("mouse_selection_id").empty()) {
      return_held_interactive_item();
      play_location_sound(InteractiveItem::common(InteractiveItem::kInteractive)
                              .empty_click_effect);
    }
    if (!wrong) return;
    fire_location_event("USER_CLICK_ON_FIELD_WRONG", "", this);
  }
  if (on_field_click_.empty()) return;
  if (!script_function_exists(on_field_click_)) {
    log_line("WARNING: no script function " + on_field_click_ +
             " for on_field_click on location " + GetId());
    return;
  }
  // The script gets the screen id, whether the click was taken, the integer mouse position, and
  // "piece" or an empty kind.
  call_va(on_field_click_.c_str(), "sbiis", GetId().c_str(), taken ? 1 : 0,
          static_cast<int>(x), static_cast<int>(y), kind.c_str());
}

// Passes no sender, so the notification can only check completion or stuck players, never reveal
// an item.
void LocationScreen::OnItemEvent(void*, const std::string& kind,
                                 const std::string& action) {
  OnObjectNotify(nullptr, kind, action);
}

// Handles three cases: the stuck-player check, a completion check for the listed kinds, and
// otherwise a reveal, where kind names the lying item to show.
void LocationScreen::OnObjectNotify(SearchItem* sender, const std::string& kind,
                                    const std::string& request) {
  // The rest checks of stuck players come with the hints.
  if (request == "check_if_user_can_click_any_item") {
    if (!all_found_) CanClickAnyItem();
    return;
  }
  static const std::set<std::string> kCompleting = {
      "interactive_item_on_location", "mark", "search_item", "usable_item"};
  if (kCompleting.count(kind)) {
    // all_found_ latches, so on_all_found runs at most once per location object.
    if (all_found_ || !IsAllFound()) return;
    all_found_ = true;
    if (script_function_exists(on_all_found_))
      call_va(on_all_found_.c_str(), "s", kind.c_str());
    return;
  }
  // A completed entry reveals the item lying on the location with this id:
  // it appears where the entry stands and flies to its slot.
  if (!sender || kind.empty()) return;
  // The first lying item with that name, in either list, is placed on the entry and shown. It is
  // then clicked at (-1, -1), as MakeSearchItemFound clicks pieces, and sorted into its layer.
  for (const auto& list : items_on_location_)
    for (const auto& item : list) {
      if (item->GetName() != kind) continue;
      const hgeVector at = sender->GetPosition();
      item->SetPosition(at.x, at.y);
      item->SetHide(false);
      item->OnClick(-1, -1, true);
      SortClickList();
      return;
    }
  log_line("WARNING: search item '" + sender->GetName() + "' reveals '" + kind +
           "', which does not lie on location " + GetId());
}

// The "adventures" rule that also waits for hot spots, doors and the
// inventory is not applied yet: the demo plays in that mode, and its
// Workshop door can only count as done once the Library is.
bool LocationScreen::IsAllFound() const {
  // An empty list counts as all found.
  return std::all_of(
      search_items_.begin(), search_items_.end(),
      [](const auto& item) { return item->GetState() == SearchItem::kDone; });
}

bool LocationScreen::ShowsInventoryItem(const InteractiveItem& item) const {
  return item.GetState() != item.DeletedState() &&
         item.GetState() != item.HeldState() && !item.IsElsewhere(GetId());
}

// Both inventories are tried in turn, stopping at the first item that takes the click; items lying
// on another location are skipped. A selection that existed before the click and is still there
// after an untaken click is returned. The script is called whether or not the click was taken.
void LocationScreen::OnInventoryClick(float x, float y) {
  const bool selected = !user_data_text("mouse_selection_type").empty();
  bool taken = false;
  for (int kind = 0; kind < 2 && !taken; ++kind) {
    const auto list =
        InteractiveItem::items(static_cast<InteractiveItem::Kind>(kind));
    for (size_t i = 0; i < list.size(); ++i) {
      InteractiveItem& item = *list[i];
      if (item.IsElsewhere(GetId())) continue;
      if (item.TestPoint(x, y) && item.OnClick(x, y, true)) {
        taken = true;
        break;
      }
    }
  }
  if (!taken && selected && !user_data_text("mouse_selection_type").empty())
    InteractiveItem::ReturnSelected();
  if (on_interactive_item_click_.empty()) return;
  if (!script_function_exists(on_interactive_item_click_)) {
    log_line("WARNING: no script function " + on_interactive_item_click_ +
             " for on_interactive_item_click on location " + GetId());
    return;
  }
  call_va(on_interactive_item_click_.c_str(), "sbiis", GetId().c_str(),
          taken ? 1 : 0, static_cast<int>(x), static_cast<int>(y),
          "interactive_item");
}

// Only the first held interactive item is released, never an evidence item. Accepted, it becomes
// collected and the cursor shows again; refused, it goes back. The selection is cleared either
// way.
void LocationScreen::ReleaseDraggedItem(bool accepted) {
  std::shared_ptr<InteractiveItem> item =
      InteractiveItem::FirstHeld(InteractiveItem::kInteractive);
  if (!item) return;
  if (accepted) {
    item->SetState(InteractiveItem::kFounded);
    g_cursor_manager->SetHidden(false, false);
  } else {
    item->SetState(item->BackState());
  }
  UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
  UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
}

int LocationScreen::CountUsableItemsLeft() const {
  return static_cast<int>(std::count_if(
      usable_items_.begin(), usable_items_.end(), [](const auto& item) {
        return item->GetState() == UsableItem::kWaiting;
      }));
}

// Counts only collected interactive items whose location is this one.
bool LocationScreen::IsOverInventoryItem(float x, float y) const {
  for (const auto& item : InteractiveItem::items(InteractiveItem::kInteractive))
    if (item->GetState() == InteractiveItem::kFounded &&
        item->GetLocationId() == GetId() && item->TestPoint(x, y))
      return true;
  return false;
}

// Tests only the highlight area of waiting hot spots.
bool LocationScreen::IsOverUsableItem(float x, float y) const {
  for (const auto& item : usable_items_)
    if (item->GetState() == UsableItem::kWaiting && item->HitsHighlight(x, y))
      return true;
  return false;
}

void LocationScreen::RenderInventory() {
  if (!using_interactive_items_) return;
  for (int kind = 0; kind < 2; ++kind)
    for (const auto& item :
         InteractiveItem::items(static_cast<InteractiveItem::Kind>(kind)))
      if (ShowsInventoryItem(*item)) item->Render();
}

// Clicks the entry's first piece; an unknown id, or an entry without pieces, does nothing.
void LocationScreen::MakeSearchItemFound(const std::string& id) {
  for (const auto& item : search_items_) {
    if (item->GetName() != id || item->GetPieces().empty()) continue;
    item->GetPieces().front()->OnClick(-1, -1, true);
    SortClickList();
    return;
  }
}

// Counts waiting entries, and shown ones only while their first piece lies on the field.
int LocationScreen::CountSearchItemsLeft() const {
  return static_cast<int>(std::count_if(
      search_items_.begin(), search_items_.end(), [](const auto& item) {
        if (item->GetState() == SearchItem::kWaiting) return true;
        return item->GetState() == SearchItem::kShown &&
               !item->GetPieces().empty() &&
               item->GetPieces().front()->GetState() == Piece::kOnField;
      }));
}

bool LocationScreen::IsOverSearchItem(float x, float y) const {
  for (const auto& item : search_items_) {
    if (item->GetState() != SearchItem::kShown) continue;
    for (const auto& piece : item->GetPieces())
      if (piece->TestPoint(x, y)) return true;
  }
  return false;
}

// top_layer true picks only the kFlightLayer entities, false every other layer; within a pass, the
// click list's order holds.
void LocationScreen::RenderClickList(bool top_layer) {
  for (Entity* object : click_list_)
    if ((object->GetLayer() == kFlightLayer) == top_layer) object->Render();
}

// The "items" layer draws the inventory, the list entries and the flight layer. Any other name
// draws the field: its lower layers, visible bandits, the front post effect, the flight layer,
// error clicks and hint particles. The flight layer is drawn by both.
void LocationScreen::RenderLayer(const std::string& name) {
  if (name == "items") {
    RenderInventory();
    for (const auto& item : search_items_) item->Render();
    RenderClickList(true);
    return;
  }
  RenderClickList(false);
  for (const auto& bandit : bandits_)
    if (bandit->GetState() != Bandit::kHidden) bandit->Render();
  if (!post_effects_.empty()) post_effects_.front()->Render();
  RenderClickList(true);
  for (const auto& click : error_clicks_) click->Render();
  if (hint_particles_) hint_particles_->Render();
}

// Each bandit's loaded position is moved by the common field_offset.
void LocationScreen::LoadBandits(lua_State* L) {
  ReadItemList(
      L, "bandit_common_data", [L] { Bandit::LoadCommon(L); }, "bandits",
      [&](int) {
        auto bandit = std::make_shared<Bandit>(true, true);
        bandit->Load(L, GetId());
        const hgeVector at =
            bandit->GetPosition() + Bandit::common().field_offset;
        bandit->SetPosition(at.x, at.y);
        bandits_.push_back(std::move(bandit));
      });
}

// Disabling hides every bandit at once; after enabling, none shows until UpdateBandits picks one.
void LocationScreen::EnableBandits(bool enable) {
  bandits_enabled_ = enable;
  if (!enable)
    for (const auto& bandit : bandits_) bandit->SetState(Bandit::kHidden);
}

// Works even with bandits disabled, and tells the bandit to stay. False when no bandit has the id.
bool LocationScreen::ShowBandit(const std::string& id) {
  for (const auto& bandit : bandits_) {
    if (bandit->GetName() != id) continue;
    bandit->SetState(Bandit::kVisible);
    bandit->SetStay(true);
    return true;
  }
  return false;
}

// When disabled, only bandits still showing, such as one shown by ShowBandit, are updated. When
// enabled, an open dialog hides them all, and a showing bandit is updated alone. When none shows,
// a new one is picked with random wait and visible times, which are given in milliseconds.
void LocationScreen::UpdateBandits(float dt) {
  if (!bandits_enabled_) {
    for (const auto& bandit : bandits_)
      if (bandit->GetState() != Bandit::kHidden) bandit->Update(dt);
    return;
  }
  if (bandits_.empty()) return;
  if (current_screen_has_open_dialog()) {
    for (const auto& bandit : bandits_) bandit->SetState(Bandit::kHidden);
    return;
  }
  for (const auto& bandit : bandits_)
    if (bandit->GetState() != Bandit::kHidden) {
      bandit->Update(dt);
      return;
    }
  // The index shown last is one value for the whole game, as the bandits
  // of one location follow those of the one before.
  static int last_shown = -1;
  const Bandit::Common& common = Bandit::common();
  const auto random = [this](float low, float high) {
    return hge_ ? hge_->Random_Float(low, high) : low;
  };
  const float wait = random(common.wait_time.x, common.wait_time.y) / 1000.0f;
  const float visible =
      random(common.visible_time.x, common.visible_time.y) / 1000.0f;
  const int n = static_cast<int>(bandits_.size());
  int i = hge_ ? hge_->Random_Int(0, n - 1) : 0;
  // A repeat of the last pick moves to a neighbour: with 3 bandits and last_shown 2, a pick of 2
  // becomes 1; with last_shown 0, a pick of 0 becomes 1.
  if (n != 1 && i == last_shown) i = i == n - 1 ? i - 1 : i + 1;
  last_shown = i;
  Bandit& chosen = *bandits_[static_cast<size_t>(i)];
  chosen.SetState(Bandit::kWaiting);
  chosen.SetTimes(wait, common.appear_time / 1000.0f, visible);
  chosen.Update(dt);
}

// The first bandit that is not hidden decides alone; the others are not asked.
bool LocationScreen::ClickBandit(float x, float y) {
  for (const auto& bandit : bandits_)
    if (bandit->GetState() != Bandit::kHidden)
      return bandit->OnClick(x, y, true);
  return false;
}

// The particle system is copied from the resource manager's, and its emission rate is kept in
// hint_rate_. The hint update sets emission to 0 once emission_time_ (2 seconds by default) has
// run out, and ShowHint restores the kept rate.
void LocationScreen::LoadHints(lua_State* L) {
  hint_particles_.reset();
  if (script::field_type(L, "hint_particles") != LUA_TTABLE) return;
  script::StackGuard guard(L);
  lua_getfield(L, -1, "hint_particles");
  const std::string particles = lua_get_string(L, "particles", "");
  if (!particles.empty() && g_resource_manager) {
    if (auto resource = g_resource_manager->GetParticleSystem(particles)) {
      hint_particles_ = std::make_unique<hgeParticleSystem>(*resource);
      hint_rate_ = hint_particles_->GetEmission();
    } else {
      log_line("WARNING: no particle system '" + particles +
               "' for the hints on location " + GetId());
    }
  }
  particles_magic_ = lua_get_string(L, "particles_magic", "");
  emission_time_ = lua_get_float(L, "time_emission", 2.0f);
  search_item_rest_ =
      lua_get_string(L, "event_search_item_rest", "SEARCH_ITEM_REST");
  usable_item_rest_ =
      lua_get_string(L, "event_usable_item_rest", "USABLE_ITEM_REST");
  sublocation_rest_ =
      lua_get_string(L, "event_sublocation_rest", "SUBLOCATION_REST");
  no_item_rest_ = lua_get_string(L, "event_no_item_rest", "NO_ITEM_REST");
}

// Without particles or a magic name nothing is hinted, not even a blink. Candidates are field
// pieces of shown entries that are free, or whose hot spot is already used.
void LocationScreen::ShowHint() {
  if (!hint_particles_ && particles_magic_.empty()) return;
  int on_field = 0;
  std::vector<Piece*> candidates;
  for (const auto& item : search_items_) {
    if (item->GetState() != SearchItem::kShown) continue;
    for (const auto& piece : item->GetPieces()) {
      if (piece->GetState() != Piece::kOnField) continue;
      ++on_field;
      const std::string& bound_to = piece->GetUsableItemId();
      std::shared_ptr<UsableItem> usable =
          bound_to.empty() ? nullptr : FindUsableItem(bound_to);
      if (bound_to.empty() ||
          (usable && usable->GetState() == UsableItem::kUsed))
        candidates.push_back(piece.get());
    }
  }
  // The hint points at the middle of the piece's bounding box plus its hint offset. Without a
  // particle system, the script FireParticlesForPiece gets the magic name and that point.
  if (!candidates.empty()) {
    const int last = static_cast<int>(candidates.size()) - 1;
    const int pick = hge_ ? std::clamp(hge_->Random_Int(0, last), 0, last) : 0;
    const Piece& piece = *candidates[static_cast<size_t>(pick)];
    // The middle of the piece as it lies, wherever its hot spot is.
    const hgeRect box = piece.GetBoundingBox();
    const hgeVector at =
        hgeVector((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2) +
        piece.GetHintOffset();
    if (hint_particles_) {
      hint_particles_->SetEmission(hint_rate_);
      hint_particles_->StartAt(at.x, at.y);
      remaining_emission_ = emission_time_;
    } else {
      call_va("FireParticlesForPiece", "sdd", particles_magic_.c_str(),
              static_cast<double>(at.x), static_cast<double>(at.y));
    }
    return;
  }
  // With no candidate, a hot spot or door blinks if one can. Otherwise a rest event says why:
  // field pieces waiting on hot spots first, then hot spots waiting for items, then nothing left.
  int waiting_for_items = 0;
  if (BlinkUsableOrDoor(&waiting_for_items)) return;
  if (on_field >= 1)
    fire_location_event(search_item_rest_, "", nullptr);
  else if (waiting_for_items >= 1)
    fire_location_event(usable_item_rest_, "", nullptr);
  else
    fire_location_event(no_item_rest_, "", nullptr);
}

// Returns 1 within min_radius, -1 from max_radius, and a linear value in between: with max_radius
// 400, a distance of 100 gives 0.5 and 300 gives -0.5. Without an HGE, distances are measured from
// (0, 0).
float LocationScreen::GetTemperature() const {
  const float min_radius = UserDataLuaTableWrapper::GetFloat("min_radius");
  const float max_radius = UserDataLuaTableWrapper::GetFloat("max_radius");
  float mx = 0.0f, my = 0.0f;
  if (hge_) hge_->Input_GetMousePos(&mx, &my);
  const hgeVector mouse(mx, my);
  const auto distance = [&mouse](const hgeVector& p) {
    return std::hypot(p.x - mouse.x, p.y - mouse.y);
  };
  // Starts far away, so with no candidate the distance passes 1024 and the result is 0.
  hgeVector nearest(10000.0f, 10000.0f);
  const auto consider = [&](const Entity& entity) {
    const hgeRect box = entity.GetBoundingBox();
    const hgeVector centre((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
    if (distance(centre) < distance(nearest)) nearest = centre;
  };
  // Candidates are the first piece of each shown entry while it lies on the field, and collected,
  // bound interactive items of this location.
  for (const auto& item : search_items_) {
    if (item->GetState() != SearchItem::kShown || item->GetPieces().empty())
      continue;
    const Piece& piece = *item->GetPieces().front();
    if (piece.GetState() == Piece::kOnField) consider(piece);
  }
  // Collected items that belong to this location only.
  for (const auto& item : InteractiveItem::items(InteractiveItem::kInteractive))
    if (item->GetState() == InteractiveItem::kFounded && item->IsBound() &&
        item->GetLocationId() == GetId())
      consider(*item);
  const float d = distance(nearest);
  if (d >= 1024.0f) return 0.0f;
  if (d <= min_radius) return 1.0f;
  if (d >= max_radius) return -1.0f;
  return 1.0f - 2.0f * d / max_radius;
}

namespace {

// The item a hot spot asks for: the inventory's, else the evidence item of
// that id (as using it consumes them).
std::shared_ptr<InteractiveItem> required_item(const std::string& id) {
  // An empty id asks for nothing.
  if (id.empty()) return nullptr;
  if (auto item = InteractiveItem::Find(InteractiveItem::kInteractive, id))
    return item;
  return InteractiveItem::Find(InteractiveItem::kEvidence, id);
}

// Neither unknown yet (0) nor lying on another location (2).
bool within_reach(const InteractiveItem* item) {
  return item && item->GetState() != InteractiveItem::kNone &&
         item->GetState() != InteractiveItem::kNotHere;
}

// An item the player has and can use: within reach and not used up.
bool not_used_up(const InteractiveItem* item) {
  return within_reach(item) && item->GetState() != item->DeletedState();
}

}  // namespace

// An unknown hot spot never opens, and one being asked about always does. One that needs nothing
// opens unless it is pending; otherwise its item must be within reach, and a used-up item counts.
bool LocationScreen::HotSpotOpens(const std::string& usable_id) const {
  std::shared_ptr<UsableItem> usable = FindUsableItem(usable_id);
  if (!usable) return false;
  if (usable->GetState() == UsableItem::kAsking) return true;
  if (usable->GetInteractOnId().empty()) return !usable->IsPending();
  return within_reach(required_item(usable->GetInteractOnId()).get());
}

bool LocationScreen::AnyItemClickable() const {
  // Pieces on the field that can be taken now, or in flight.
  for (const auto& item : search_items_) {
    // A complete entry that is still shifting counts as activity.
    if (item->GetState() == SearchItem::kComplete) return true;
    if (item->GetState() != SearchItem::kShown) continue;
    for (const auto& piece : item->GetPieces()) {
      const int state = piece->GetState();
      if (state == Piece::kFlying) return true;
      const std::string& bound = piece->GetUsableItemId();
      if (state == Piece::kOnField && (bound.empty() || HotSpotOpens(bound)))
        return true;
    }
  }
  // Pieces that a door's item in reach may lead to, or still moving.
  const bool door_item_in_reach =
      std::any_of(door_items_.begin(), door_items_.end(), [](const auto& door) {
        return within_reach(required_item(door->GetInteractOnId()).get());
      });
  for (const auto& item : search_items_) {
    if (item->GetState() != SearchItem::kShown) continue;
    for (const auto& piece : item->GetPieces()) {
      const int state = piece->GetState();
      if ((state == Piece::kOnField && door_item_in_reach) ||
          state == Piece::kFlying || state == Piece::kArrived)
        return true;
    }
  }
  // Hot spots being asked about, needing nothing, or whose item the player
  // has; an item still lying here counts when what it opens can open.
  for (const auto& usable : usable_items_) {
    const int state = usable->GetState();
    if (state == UsableItem::kAsking) return true;
    if (state == UsableItem::kWaiting && usable->GetInteractOnId().empty() &&
        !usable->IsPending())
      return true;
    std::shared_ptr<InteractiveItem> needed =
        required_item(usable->GetInteractOnId());
    if (!not_used_up(needed.get())) continue;
    if (needed->GetState() != InteractiveItem::kHere) return true;
    // An item still lying here counts only when its lying copy is bound to a hot spot that opens.
    for (const auto& lying : items_on_location_[needed->kind()])
      if (lying->GetName() == needed->GetName() &&
          !lying->GetUsableItemId().empty() &&
          HotSpotOpens(lying->GetUsableItemId()))
        return true;
  }
  // Doors opening or held shut by the scripts, needing nothing, or whose
  // item the player has.
  for (const auto& door : door_items_) {
    const int state = door->GetState();
    if (state == UsableItem::kOpening || state == DoorItem::kWaitingForScripts)
      return true;
    if (state != DoorItem::kClosed) continue;
    if (door->GetInteractOnId().empty() ||
        not_used_up(required_item(door->GetInteractOnId()).get()))
      return true;
  }
  // Items collected here on their way to the panel.
  for (const auto& list : items_on_location_)
    for (const auto& lying : list)
      if (lying->GetState() == InteractiveItemOnLocation::kFlying) return true;
  return false;
}

// Fires a rest event only when nothing is clickable. In adventures mode, unfinished sublocations
// take precedence and end the check; an all-found location fires nothing. Locations of kind
// "location_ex" never fire these events.
void LocationScreen::CanClickAnyItem() {
  if (AnyItemClickable()) return;
  const bool extended = GetKind() == "location_ex";
  if (user_data_text("game_mode") == "adventures" &&
      script_function_exists("LocationManager_IsSublocationsCompleted")) {
    const auto [completed, has_sublocations] = script::call_global<bool, bool>(
        "LocationManager_IsSublocationsCompleted", "s>bb", GetId());
    if (!completed && has_sublocations) {
      if (!extended) fire_location_event(sublocation_rest_, "", this);
      return;
    }
  }
  if (IsAllFound()) return;
  if (!extended) fire_location_event(usable_item_rest_, "", this);
}

void LocationScreen::AddErrorClick(std::shared_ptr<ErrorClick> click) {
  if (click) error_clicks_.push_back(std::move(click));
}

// Every error click is updated, but only the front one is removed, at most one per frame, so a
// finished later one waits for those before it.
void LocationScreen::UpdateHintsAndErrorClicks(float dt) {
  if (hint_particles_) {
    // remaining_emission_ counts down while it is positive; after that, emission is set to 0.
    if (remaining_emission_ > 0.0f) {
      remaining_emission_ -= dt;
    } else {
      // The particles already out die away.
      remaining_emission_ = 0.0f;
      hint_particles_->SetEmission(0);
    }
    hint_particles_->Update(dt);
  }
  for (const auto& click : std::vector(error_clicks_)) click->Update(dt);
  if (!error_clicks_.empty() && error_clicks_.front()->IsFinished())
    error_clicks_.erase(error_clicks_.begin());
}

// Outside adventures mode, only hot spots that need nothing can blink, and the others are not
// counted. In adventures mode a hot spot blinks when it is not pending and needs nothing, or needs
// an inventory item that is not used up; otherwise it counts as waiting. The first hot spot to
// blink ends the search.
bool LocationScreen::BlinkUsableOrDoor(int* waiting_for_items) {
  const InteractiveItem::List& inventory =
      InteractiveItem::items(InteractiveItem::kInteractive);
  const bool adventures = user_data_text("game_mode") == "adventures";
  for (const auto& usable : usable_items_) {
    if (usable->GetState() != UsableItem::kWaiting) continue;
    const std::string& wanted = usable->GetInteractOnId();
    if (!adventures) {
      if (wanted.empty() && !usable->IsPending()) {
        usable->BlinkFor(UsableItem::usable_common().blink_factor);
        return true;
      }
      continue;
    }
    for (const auto& item : inventory)
      if (!usable->IsPending() &&
          (wanted.empty() ||
           (item->GetName() == wanted && not_used_up(item.get())))) {
        usable->BlinkFor(UsableItem::usable_common().blink_factor);
        return true;
      }
    ++*waiting_for_items;
  }
  bool blinked = false;
  // An open door, or a closed one that needs nothing, blinks and ends the search. A closed door
  // that needs an item is counted and blinks once per matching inventory item not used up, and the
  // search goes on, so several doors may blink.
  for (const auto& door : door_items_) {
    const int state = door->GetState();
    const std::string& wanted = door->GetInteractOnId();
    if (state == DoorItem::kOpen ||
        (state == DoorItem::kClosed && wanted.empty())) {
      door->BlinkFor(UsableItem::door_common().blink_factor);
      return true;
    }
    if (state != DoorItem::kClosed) continue;
    ++*waiting_for_items;
    for (const auto& item : inventory)
      if (item->GetName() == wanted && not_used_up(item.get()) &&
          !door->IsPending()) {
        door->BlinkFor(1.0f);
        blinked = true;
      }
  }
  return blinked;
}
