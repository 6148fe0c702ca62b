/*
 * Runs the search round: the player drags evidence items from the panel onto the round's usable
 * items on the field. The round does not store its evidence items; every call picks them from the
 * global evidence list by matching this round's index. The usable items are loaded from the round
 * table and kept here. Once the "appeared" param is set, Update turns waiting evidence items into
 * appearing ones, updates them and the usable items that serve them, and then recomputes whether
 * the round is done. The round is done when every usable item serving one of the round's evidence
 * items is used.
 */
#include "screens/mini_game/sub_game_items_search.h"

#include "app/globals.h"
#include "engine/hge_vector.h"
#include "items/interactive_item.h"
#include "items/location_support.h"
#include "items/usable_item.h"
#include "platform/hge.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script/user_data_lua_table_wrapper.h"

MiniGameScreen::SubGameItemsSearch::SubGameItemsSearch(MiniGameScreen* owner,
                                                       int index,
                                                       int layer_step)
    : SubGame(owner, index, "search"), layer_step_(layer_step) {}

MiniGameScreen::SubGameItemsSearch::~SubGameItemsSearch() = default;

void MiniGameScreen::SubGameItemsSearch::LoadFromLua(
    lua_State* L, const std::string& screen_id) {
  SubGame::LoadFromLua(L, screen_id);
  script::StackGuard guard(L);
  lua_getfield(L, -1, "usable_items");
  // A missing or non-table "usable_items" gives a count of 0, so only the warning below is logged.
  const int count =
      lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
  for (int i = 1; i <= count; ++i) {
    script::StackGuard entry_guard(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      log_line("WARNING: usable_items element " + std::to_string(i) +
               " of sub-game " + std::to_string(GetIndex()) + " on screen " +
               screen_id + " is not a table; skipped");
      continue;
    }
    auto item = std::make_shared<UsableItem>(static_cast<AScreen*>(owner_));
    item->LoadFromLuaTable(L);
    // `i` counts table positions, skipped entries included. For example, with layer_step 2, the
    // third entry's own layer of 10 becomes 16.
    item->SetLayer(item->GetLayer() + i * layer_step_);
    usable_items_.push_back(std::move(item));
  }
  if (usable_items_.empty())
    log_line("WARNING: search sub-game " + std::to_string(GetIndex()) +
             " on screen " + screen_id + " has no usable_items");
}

std::vector<std::shared_ptr<InteractiveItem>>
MiniGameScreen::SubGameItemsSearch::GetEvidenceItems() const {
  std::vector<std::shared_ptr<InteractiveItem>> own;
  // Ownership is found by matching the index each time, so changes to the global list are always
  // seen. Callers keep the returned copy while scripts may run.
  for (const auto& item : InteractiveItem::items(InteractiveItem::kEvidence))
    if (item->GetSubGame() == GetIndex()) own.push_back(item);
  return own;
}

bool MiniGameScreen::SubGameItemsSearch::Serves(
    const UsableItem& usable,
    const std::vector<std::shared_ptr<InteractiveItem>>& items) {
  for (const auto& item : items)
    if (item->GetName() == usable.GetInteractOnId()) return true;
  return false;
}

void MiniGameScreen::SubGameItemsSearch::ReturnSelection() {
  // The id is read before both selection keys are cleared. An id that names no evidence item only
  // clears them.
  const std::string id = user_data_text("mouse_selection_id");
  if (auto item = InteractiveItem::Find(InteractiveItem::kEvidence, id))
    item->SetState(kFlyingBack);
  UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
  UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
}

bool MiniGameScreen::SubGameItemsSearch::LoadResources(float) {
  // Deleted items stay deleted, so evidence that was already used does not come back on reload.
  for (const auto& item : GetEvidenceItems())
    if (item->GetState() != kDeleted) item->SetState(kWaiting);
  return true;
}

// Flights back end at once, bounded so that leaving never hangs.
bool MiniGameScreen::SubGameItemsSearch::FreeResources(float dt) {
  // A dt of zero or less steps at a sixtieth of a second. The 100000-step cap ends the loop even
  // if an item never leaves kFlyingBack. Only held items are sent back.
  const float step = dt > 0.0f ? dt : 1.0f / 60.0f;
  for (const auto& item : GetEvidenceItems()) {
    if (item->GetState() != kHeld) continue;
    item->SetState(kFlyingBack);
    for (int n = 0; item->GetState() == kFlyingBack && n < 100000; ++n)
      item->Update(step);
  }
  return true;
}

void MiniGameScreen::SubGameItemsSearch::SetParam(const std::string& name,
                                                  float value) {
  if (name == "appeared") {
    // The items waiting right now jump straight to founded. The flag makes later Updates turn
    // newly waiting items into appearing ones. The base SetParam still sees every name.
    appeared_ = true;
    for (const auto& item : GetEvidenceItems())
      if (item->GetState() == kWaiting) item->SetState(kFounded);
  }
  SubGame::SetParam(name, value);
}

bool MiniGameScreen::SubGameItemsSearch::IsActive() const {
  // A round with no evidence items counts as active at once.
  for (const auto& item : GetEvidenceItems())
    if (item->GetState() == kAppearing || item->GetState() == kWaiting)
      return false;
  return true;
}

int MiniGameScreen::SubGameItemsSearch::GetState() const {
  if (!IsActive()) return 0;
  return IsDone() ? 2 : 1;
}

bool MiniGameScreen::SubGameItemsSearch::OnClick(int control_id, float x,
                                                 float y) {
  // Only the first usable item under the point is tried. If it refuses the click, the break falls
  // through to the wrong-click path, the same as a miss. A held selection flies back first, and
  // the click is always consumed.
  if (control_id == kFieldControlId) {
    for (const auto& usable : usable_items_) {
      if (!usable->TestPoint(x, y)) continue;
      if (usable->OnClick(x, y, true)) {
        fire_location_event("USER_CLICK_ON_FIELD_RIGHT", "", usable.get());
        return true;
      }
      break;
    }
    if (!user_data_text("mouse_selection_id").empty()) ReturnSelection();
    fire_location_event("USER_CLICK_ON_FIELD_WRONG", "", owner_);
    return true;
  }
  if (control_id == kEvidencePanelControlId) {
    const auto items = GetEvidenceItems();
    // Walking in reverse gives the item drawn last, which is on top, the first chance at the
    // click.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if ((*it)->TestPoint(x, y) && (*it)->OnClick(x, y, true)) return true;
    if (!user_data_text("mouse_selection_type").empty()) ReturnSelection();
    return true;
  }
  // Other controls are left to the screen.
  return false;
}

void MiniGameScreen::SubGameItemsSearch::Update(float dt, bool paused) {
  SubGame::Update(dt, paused);
  const auto items = GetEvidenceItems();
  if (appeared_)
    for (const auto& item : items)
      if (item->GetState() == kWaiting) item->SetState(kAppearing);
  for (const auto& item : items) item->Update(dt);
  // Last to first: a used item may call scripts that change the list.
  const auto usable = usable_items_;
  for (auto it = usable.rbegin(); it != usable.rend(); ++it)
    if (Serves(**it, items)) (*it)->Update(dt);
  // The done flag is recomputed after every update.
  UpdateDone();
}

void MiniGameScreen::SubGameItemsSearch::UpdateDone() {
  const auto items = GetEvidenceItems();
  // Usable items that serve none of this round's evidence items are ignored. If none serve, the
  // round is done at once.
  for (const auto& usable : usable_items_)
    if (Serves(*usable, items) && usable->GetState() != UsableItem::kUsed) {
      done_ = false;
      return;
    }
  done_ = true;
}

void MiniGameScreen::SubGameItemsSearch::ClearDone() {
  SubGame::ClearDone();
  appeared_ = true;
}

void MiniGameScreen::SubGameItemsSearch::Complete() {
  const auto items = GetEvidenceItems();
  // The loop iterates over a copy because OnClick can run scripts. Each pending usable item gets
  // the selection set to its target and a click at its highlight centre, as if the player had
  // dropped that evidence there.
  for (const auto& usable : std::vector(usable_items_)) {
    if (!Serves(*usable, items) || usable->GetState() == UsableItem::kUsed)
      continue;
    UserDataLuaTableWrapper::SetString("mouse_selection_id",
                                       usable->GetInteractOnId());
    const hgeVector at = usable->GetHighlightCentre();
    usable->OnClick(at.x, at.y, true);
  }
}

void MiniGameScreen::SubGameItemsSearch::Reset() {
  SubGame::Reset();
  for (const auto& item : GetEvidenceItems()) {
    // Each evidence item goes back to its panel slot, shown and waiting. Its usable items return
    // to waiting, and Update(0) applies that without advancing time.
    item->SetState(kWaiting);
    item->SetHide(false);
    const hgeVector slot = item->GetPanelPosition();
    item->SetPosition(slot.x, slot.y);
    for (const auto& usable : usable_items_) {
      if (usable->GetInteractOnId() != item->GetName()) continue;
      usable->RestoreWaiting();
      usable->Update(0.0f);
    }
  }
}

void MiniGameScreen::SubGameItemsSearch::SyncWithUserData() {
  if (!script_function_exists("IsObjectIdPrecentInUserData")) return;
  for (const auto& usable : usable_items_) {
    const auto [found, value] = script::call_global<int, std::string>(
        "IsObjectIdPrecentInUserData", "sss>is", std::string(),
        std::string("evidence_items"), usable->GetInteractOnId());
    // An item that the save records as "deleted" is restored as used, so it counts toward done.
    if (found != 0 && value == "deleted") usable->RestoreUsed();
  }
}

void MiniGameScreen::SubGameItemsSearch::RenderLayer(const std::string&) {
  const auto items = GetEvidenceItems();
  // Idle evidence items are drawn first, then the usable items only while the round is not done,
  // then flying items. Held items are drawn last so the dragged item is never covered.
  for (const auto& item : items) {
    const int state = item->GetState();
    if (state != kHeld && state != kFlyingBack && state != kDeleted)
      item->Render();
  }
  if (!IsDone())
    for (const auto& usable : usable_items_) usable->Render();
  for (const auto& item : items)
    if (item->GetState() == kFlyingBack) item->Render();
  for (const auto& item : items)
    if (item->GetState() == kHeld) item->Render();
}
