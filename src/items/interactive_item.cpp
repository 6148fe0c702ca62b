/*
 * Keeps the two inventory lists and their shared settings in globals indexed by Kind. The scripts
 * load settings with LoadCommon and items with LoadList, in either order: each ends with LayOut,
 * which does nothing until slots exist. A founded item clicked on the panel becomes held and
 * follows the mouse. ReturnSelected, which also runs when another item is picked, sends it into
 * the back state. That state flies it to its slot and ends in kFounded again. Deleting an item
 * hides it and lets Compact pull an item from lower in its column up into the freed slot.
 */
#include "items/interactive_item.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "items/evidence_item.h"
#include "items/location_support.h"
#include "managers/icursor_manager.h"
#include "platform/hge.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The held item settles on the cursor within this time.
constexpr float kAttachTime = 0.5f;
constexpr float kWobbleSpeed = 0.5f;         // radians per second
constexpr float kWobbleLimit = 0.13962634f;  // 8 degrees

// Entry 0 is kInteractive and entry 1 is kEvidence; both stay until ClearAll.
InteractiveItem::Common g_common[2];
InteractiveItem::List g_items[2];

const char* kind_name(InteractiveItem::Kind kind) {
  return kind == InteractiveItem::kInteractive ? "InteractiveItem"
                                               : "EvidenceItem";
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

InteractiveItem::Common& InteractiveItem::common(Kind kind) {
  return g_common[kind];
}

InteractiveItem::List& InteractiveItem::items(Kind kind) {
  return g_items[kind];
}

void InteractiveItem::LoadCommon(lua_State* L, Kind kind) {
  Common settings;
  // The settings table must be at the top of the stack; without a slot list no item could be
  // placed, so loading stops.
  if (script::field_type(L, "position_columns_pairs") != LUA_TTABLE) {
    if (kind == kInteractive)
      CRUSH(
          "Can't init InteractiveItem::InitStaticResources: find "
          "\"g_interactive_items_common\" and add to it some thing like: "
          "\"position_columns_pairs = { {853, 220}, {928, 220}, },\"");
    CRUSH(
        "Can't init EvidenceItem::InitStaticResources: find "
        "\"g_evidence_items_common\" and add to it something like: "
        "\"position_columns_pairs = { {853, 220}, {928, 220}, },\"");
  }
  {
    // The guard restores the stack at the end of the block, so the settings table is back on top
    // for the lua_get_* reads below.
    script::StackGuard guard(L);
    lua_getfield(L, -1, "position_columns_pairs");
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      const bool table = lua_istable(L, -1);
      lua_pop(L, 1);
      if (!table) CRUSH("Not table in \"position_columns_pairs\"");
      // Each pair is the top slot of one column; with the sample pairs {853, 220} and {928, 220},
      // consecutive items alternate between x 853 and x 928.
      settings.columns.push_back(lua_get_vector_at(L, i, hgeVector(0, 0)));
    }
  }
  settings.vertical_step = lua_get_float(L, "position_vertical_step", 64.0f);
  settings.back_sprite = lua_get_sprite(L, "back_sprite", true);
  settings.hilight_sprite = lua_get_sprite(L, "hilight_sprite", true);
  // Render draws these two at a slot; at least one of them must exist.
  if (!settings.hilight_sprite && !settings.back_sprite)
    CRUSH("!ms_hilightSprite && !ms_backSprite");
  settings.speed_move_to_panel =
      lua_get_float(L, "speed_move_to_panel", 320.0f);
  settings.bad_click_effect = lua_get_string(L, "bad_click_effect", "");
  settings.empty_click_effect = lua_get_string(L, "empty_click_effect", "");
  settings.select_click_effect = lua_get_string(L, "select_click_effect", "");
  // A rect counts only with positive width and height; one whose x2 equals x1 leaves held items
  // unclamped.
  if (script::field_type(L, "visibility_rect") == LUA_TTABLE) {
    settings.visibility_rect = lua_get_rect(L, "visibility_rect", hgeRect());
    settings.has_visibility_rect =
        settings.visibility_rect.x2 > settings.visibility_rect.x1 &&
        settings.visibility_rect.y2 > settings.visibility_rect.y1;
  }
  settings.show_cursor_out_of_visibility_rect =
      lua_get_bool(L, "show_cursor_out_of_visibility_rect", false);
  // The settings are replaced as a whole; LayOut then places a list loaded earlier, while a list
  // loaded later is placed by its own LayOut.
  g_common[kind] = std::move(settings);
  LayOut(kind);
}

void InteractiveItem::LoadList(lua_State* L, Kind kind) {
  if (!lua_istable(L, -1)) CRUSH("not table.");
  List loaded;
  std::set<std::string> ids;
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    // One guard per entry pops that entry however the iteration ends, including the continue
    // paths.
    script::StackGuard guard(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      log_line(std::string("WARNING: ") + kind_name(kind) + " " +
               std::to_string(i) + " is not a table; skipped");
      continue;
    }
    // Both constructors read the entry table now at the top of the stack; evidence entries become
    // EvidenceItem objects.
    std::shared_ptr<InteractiveItem> item =
        kind == kEvidence ? std::make_shared<EvidenceItem>(L)
                          : std::make_shared<InteractiveItem>(L, kind);
    // One id, one slot: a second entry would make the item appear twice.
    if (!ids.insert(item->GetName()).second) {
      log_line(std::string("WARNING: second ") + kind_name(kind) +
               " with id '" + item->GetName() + "'; skipped");
      continue;
    }
    std::string value;
    bool recorded = false;
    // Asks the scripts' user data for a record under the kind's key: "sss>is" passes three strings
    // and returns an int flag and the stored string. Without that script function, every item
    // starts in kNone.
    if (script_function_exists("IsObjectIdPrecentInUserData")) {
      const auto [found, stored] = script::call_global<int, std::string>(
          "IsObjectIdPrecentInUserData", "sss>is", std::string(),
          std::string(item->RecordKey()), item->GetName());
      recorded = found != 0;
      value = stored;
    }
    // A deleted evidence item is never created and takes no slot. A deleted inventory item stays
    // in the list, hidden, and keeps its slot. Its state is set directly, so loading neither shows
    // the cursor nor runs Compact.
    if (recorded && value == "deleted") {
      if (kind == kEvidence) continue;
      item->state_ = item->DeletedState();
      item->SetHide(true);
    } else if (recorded && value == "founded") {
      // The previous state is kNone here, so SetState plays no arrival sound; the position it sets
      // is overwritten by the LayOut below.
      item->SetState(kFounded);
    }
    loaded.push_back(item);
  }
  g_items[kind] = std::move(loaded);
  LayOut(kind);
}

void InteractiveItem::ClearAll() {
  for (int kind = 0; kind < 2; ++kind) {
    g_items[kind].clear();
    g_common[kind] = Common();
  }
}

std::shared_ptr<InteractiveItem> InteractiveItem::Find(Kind kind,
                                                       const std::string& id) {
  // This is a linear search by id. LoadList keeps ids unique, so the first match is the only one.
  for (const auto& item : g_items[kind])
    if (item->GetName() == id) return item;
  return nullptr;
}

std::shared_ptr<InteractiveItem> InteractiveItem::FirstHeld(Kind kind) {
  for (const auto& item : g_items[kind])
    if (item->GetState() == item->HeldState()) return item;
  return nullptr;
}

bool InteractiveItem::ReturnSelected() {
  const std::string id = user_data_text("mouse_selection_id");
  // Both user data fields must be set. After that the selection is cleared and true is returned,
  // even when the id matches no item or the item is no longer held.
  if (id.empty() || user_data_text("mouse_selection_type").empty())
    return false;
  // Interactive items are searched first. Only a held item is sent back; an item in any other
  // state is left alone.
  for (Kind kind : {kInteractive, kEvidence})
    if (auto item = Find(kind, id)) {
      if (item->GetState() == item->HeldState())
        item->SetState(item->BackState());
      break;
    }
  UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
  UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
  return true;
}

void InteractiveItem::LayOut(Kind kind) {
  const Common& settings = g_common[kind];
  const size_t n = settings.columns.size();
  if (n == 0) return;
  List& list = g_items[kind];
  // Slot i is column i % n, row i / n. With columns {853, 220} and {928, 220} and a step of 64,
  // item 3 lands in column 1, row 1: (928, 284). Deleted items keep their slots.
  for (size_t i = 0; i < list.size(); ++i) {
    const hgeVector slot =
        settings.columns[i % n] +
        hgeVector(0.0f, static_cast<float>(i / n) * settings.vertical_step);
    InteractiveItem& item = *list[i];
    item.panel_position_ = slot;
    // Held or flying items only get the new target; their drag or flight goes on toward
    // panel_position_.
    if (item.state_ != item.HeldState() && item.state_ != item.BackState())
      item.SetPosition(slot.x, slot.y);
  }
}

void InteractiveItem::Compact(Kind kind) {
  const size_t n = g_common[kind].columns.size();
  List& list = g_items[kind];
  if (n == 0) return;
  for (size_t i = 0; i < list.size(); ++i) {
    // Only the first deleted item is handled. With two columns, item 0 deleted and item 2 present,
    // items 0 and 2 swap and LayOut moves the entity of the former item 2 into the top slot. The
    // gap now at index 2 is left for another call.
    if (list[i]->state_ != list[i]->DeletedState()) continue;
    for (size_t k = i + n; k < list.size(); k += n)
      if (list[k]->state_ != list[k]->DeletedState()) {
        std::swap(list[i], list[k]);
        LayOut(kind);
        return;
      }
  }
}

InteractiveItem::InteractiveItem(lua_State* L, Kind kind) : kind_(kind) {
  // Reads the entry table at the top of the stack. The item starts in kNone, showing its contour
  // sprite.
  SetName(lua_get_string(L, "id", ""));
  contur_sprite_ = lua_get_sprite(L, "contur_sprite", true);
  founded_sprite_ = lua_get_sprite(L, "founded_sprite", true);
  with_mouse_sprite_ = lua_get_sprite(L, "with_mouse_sprite", true);
  good_click_eff_ = lua_get_string(L, "good_click_eff", "");
  finish_moving_eff_ = lua_get_string(L, "finish_moving_eff", "");
  loc_id_ = lua_get_string(L, "loc_id", "");
  check_ = lua_get_bool(L, "check", false);
  use_back_sprite_ = lua_get_bool(L, "use_back_sprite", true);
  sub_game_ = lua_get_int(L, "sub_game", 0);
  ShowSprite(contur_sprite_);
  // Slots are given by their top-left corner.
  SetHotSpot(0.0f, 0.0f);
}

InteractiveItem::~InteractiveItem() = default;

const char* InteractiveItem::RecordKey() const {
  return kind_ == kInteractive ? "interactive_items" : "evidence_items";
}

hgeVector InteractiveItem::GetSlotCentre() const {
  // The founded sprite's size is preferred. With slot (853, 220) and a 64 by 48 sprite, the centre
  // is (885, 244), because slots are top-left corners.
  const hgeSprite* sprite =
      founded_sprite_ ? founded_sprite_.get() : contur_sprite_.get();
  if (!sprite) return panel_position_;
  return panel_position_ +
         hgeVector(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
}

void InteractiveItem::ShowSprite(const std::shared_ptr<hgeSprite>& sprite) {
  // A missing sprite leaves the current one shown.
  if (sprite) SetSprite(*sprite);
}

void InteractiveItem::SetState(int state) {
  const int previous = state_;
  state_ = state;
  const Common& settings = g_common[kind_];
  if (state == kHere || state == kNotHere) {
    ShowSprite(contur_sprite_);
    SetRotation(0.0f);
    SetHide(false);
  } else if (state == kFounded) {
    ShowSprite(founded_sprite_);
    SetRotation(0.0f);
    SetScale(1.0f);
    SetHotSpot(0.0f, 0.0f);
    SetPosition(panel_position_.x, panel_position_.y);
    SetHide(false);
    // No sound plays when the state was kNone (the load in LoadList) or already kFounded, so only
    // a real arrival is heard.
    if (!finish_moving_eff_.empty() && previous != kNone &&
        previous != kFounded)
      play_location_sound(finish_moving_eff_);
  } else if (state == HeldState()) {
    play_location_sound(settings.select_click_effect);
    // The held item stands in for the cursor, so the cursor is hidden. mouse_inside_ starts from
    // where the mouse is now, so UpdateHeld reacts only when the mouse crosses the visibility
    // rect.
    g_cursor_manager->SetHidden(true, false);
    ShowSprite(with_mouse_sprite_ ? with_mouse_sprite_ : founded_sprite_);
    SetHotSpot(0.0f, 0.0f);
    float x = 0.0f, y = 0.0f;
    if (g_hge) g_hge->Input_GetMousePos(&x, &y);
    mouse_inside_ = settings.has_visibility_rect &&
                    settings.visibility_rect.TestPoint(x, y);
  } else if (state == BackState()) {
    g_cursor_manager->SetHidden(false, false);
    start_ = GetPosition();
    start_hot_spot_ = GetHotSpot();
    float scale = 1.0f, unused = 1.0f;
    GetScale(&scale, &unused);
    start_scale_ = scale;
    const int pick = g_hge ? g_hge->Random_Int(0, 100) : 0;
    // Adds a full turn in a random direction. UpdateFlyingBack runs the rotation down to 0, so the
    // item turns about once on its way to the slot.
    start_rotation_ = GetRotation() + (pick > 49 ? -2.0f : 2.0f) * kPi;
    const float distance =
        std::hypot(panel_position_.x - start_.x, panel_position_.y - start_.y);
    // The duration follows the distance at the set speed: 320 pixels at 320 per second take 1
    // second. A speed of 0 gives 0, and the next Update lands the item at once.
    duration_ = settings.speed_move_to_panel > 0.0f
                    ? distance / settings.speed_move_to_panel
                    : 0.0f;
    elapsed_ = 0.0f;
  } else if (state == DeletedState()) {
    SetHide(true);
    g_cursor_manager->SetHidden(false, false);
    // Compact may swap this item with one lower in its column and lay out the list again.
    Compact(kind_);
  }
}

bool InteractiveItem::OnClick(float x, float y, bool) {
  // Only an item resting in its slot can be picked up. Any previously selected item flies back
  // first. This item then becomes the selection in user data, under the type name
  // "InteractiveItem" or "EvidenceItem".
  if (state_ != kFounded) return false;
  ReturnSelected();
  UserDataLuaTableWrapper::SetString("mouse_selection_type", kind_name(kind_));
  UserDataLuaTableWrapper::SetString("mouse_selection_id", GetName());
  const hgeVector at = GetPosition();
  // This is the offset from the click to the item's top-left corner. An item at (853, 220) clicked
  // at (870, 240) gets (-17, -20), so it slides onto the cursor during kAttachTime instead of
  // jumping there.
  grab_offset_ = hgeVector(at.x - x, at.y - y);
  elapsed_ = 0.0f;
  wobble_speed_ = kWobbleSpeed;
  SetState(HeldState());
  return true;
}

void InteractiveItem::Update(float dt) {
  Entity::Update(dt);
  if (state_ == HeldState())
    UpdateHeld(dt);
  else if (state_ == BackState())
    UpdateFlyingBack(dt);
}

void InteractiveItem::UpdateHeld(float dt) {
  elapsed_ += dt;
  float mx = 0.0f, my = 0.0f;
  if (g_hge) g_hge->Input_GetMousePos(&mx, &my);
  const hgeSprite* sprite = GetSprite();
  const float w = sprite ? sprite->GetWidth() : 0.0f;
  const float h = sprite ? sprite->GetHeight() : 0.0f;
  // The item eases onto the cursor. At 0.25 s, f is 0.5: the hot spot sits at a quarter of the
  // sprite size, half the grab offset remains, and the scale is halfway to 1.
  if (elapsed_ < kAttachTime) {
    const float f = elapsed_ / kAttachTime;
    SetHotSpot(w / 2 * f, h / 2 * f);
    const float side = std::max(w, h);
    // The starting scale matches the slot sprite. A founded sprite 48 wide and a held sprite 96 by
    // 64 give 0.5, so the bigger picture grows from slot size.
    const float from = founded_sprite_ && side > 0.0f
                           ? founded_sprite_->GetWidth() / side
                           : 1.0f;
    SetScale(lerp(from, 1.0f, f));
    SetPosition(mx + grab_offset_.x * (1.0f - f),
                my + grab_offset_.y * (1.0f - f));
  } else {
    SetScale(1.0f);
    SetHotSpot(w / 2, h / 2);
    SetPosition(mx, my);
  }
  // The rotation swings at 0.5 radians per second and reverses at plus or minus 8 degrees. One
  // end-to-end swing takes about 0.56 seconds, starting from the 0 that kFounded set.
  float rotation = GetRotation() + wobble_speed_ * dt;
  if (std::fabs(rotation) > kWobbleLimit) {
    rotation = std::clamp(rotation, -kWobbleLimit, kWobbleLimit);
    wobble_speed_ = -wobble_speed_;
  }
  SetRotation(rotation);

  const Common& settings = g_common[kind_];
  // Without a visibility rect, the item follows the mouse everywhere.
  if (!settings.has_visibility_rect) return;
  const hgeRect& area = settings.visibility_rect;
  // With show_cursor_out_of_visibility_rect set, the cursor is hidden again on the way in and
  // shown on the way out. Both happen only when mouse_inside_ changes.
  if (area.TestPoint(mx, my)) {
    if (!mouse_inside_ && settings.show_cursor_out_of_visibility_rect)
      g_cursor_manager->SetHidden(true, false);
    mouse_inside_ = true;
    return;
  }
  if (mouse_inside_ && settings.show_cursor_out_of_visibility_rect)
    g_cursor_manager->SetHidden(false, false);
  mouse_inside_ = false;
  const hgeVector at = GetPosition();
  // Outside the rect the item stops at its edge. With a rect from (0, 0) to (800, 600) and the
  // mouse at (850, 300), the item sits at (800, 300).
  SetPosition(std::clamp(at.x, area.x1, area.x2),
              std::clamp(at.y, area.y1, area.y2));
}

void InteractiveItem::UpdateFlyingBack(float dt) {
  elapsed_ += dt;
  // The flight ends by snapping exactly into the slot through kFounded. A duration of 0 ends here,
  // before any division.
  if (elapsed_ >= duration_) {
    SetState(kFounded);
    return;
  }
  // Position, hot spot, scale and rotation move linearly together, so when the hot spot reaches
  // (0, 0) the top-left corner lines up with the slot.
  const float t = elapsed_ / duration_;
  SetPosition(lerp(start_.x, panel_position_.x, t),
              lerp(start_.y, panel_position_.y, t));
  SetHotSpot(lerp(start_hot_spot_.x, 0.0f, t),
             lerp(start_hot_spot_.y, 0.0f, t));
  SetScale(lerp(start_scale_, 1.0f, t));
  SetRotation(lerp(start_rotation_, 0.0f, t));
}

void InteractiveItem::Render() {
  if (IsHidden() || state_ == DeletedState()) return;
  const Common& settings = g_common[kind_];
  // The back sprite is drawn at the slot, not at the item, so an item flying back lands on it.
  // While the item is held, its slot shows no back sprite.
  if (use_back_sprite_ && settings.back_sprite && state_ != HeldState())
    settings.back_sprite->Draw(panel_position_.x, panel_position_.y);
  // A founded item under the mouse gets the highlight, drawn beneath the item at its slot.
  if (state_ == kFounded && settings.hilight_sprite) {
    float mx = 0.0f, my = 0.0f;
    if (g_hge) g_hge->Input_GetMousePos(&mx, &my);
    if (Entity::TestPoint(mx, my))
      settings.hilight_sprite->Draw(panel_position_.x, panel_position_.y);
  }
  Entity::Render();
}

bool InteractiveItem::TestPoint(float x, float y) const {
  // Hidden and deleted items take no clicks.
  if (IsHidden() || state_ == DeletedState()) return false;
  return Entity::TestPoint(x, y);
}
