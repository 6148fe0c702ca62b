/*
 * Moves the interactive-kind inventory items each frame, through Update, so that their panel slots
 * follow this control's rect. Only a LocationScreen handed over at load counts, and with no
 * columns in the common settings nothing moves.
 */
#include "items/interactive_items_panel.h"

#include "items/interactive_item.h"
#include "screens/location_screen.h"

InteractiveItemsPanel::InteractiveItemsPanel()
    : AControl("interactive_items_panel") {
  bStatic = true;
}

void InteractiveItemsPanel::LoadFromLuaTableSpecial(
    lua_State* L, const std::string& screen_name, AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  screen_ = screen;
}

LocationScreen* InteractiveItemsPanel::location() const {
  return dynamic_cast<LocationScreen*>(screen_);
}

void InteractiveItemsPanel::Update(float dt) {
  AControl::Update(dt);
  Refresh();
}

void InteractiveItemsPanel::Refresh() {
  LocationScreen* screen = location();
  if (!screen) return;
  const InteractiveItem::Common& settings =
      InteractiveItem::common(InteractiveItem::kInteractive);
  if (settings.columns.empty()) return;
  // Rows keep their distance below the panel's line.
  const float first_row = settings.columns.front().y;
  for (const auto& item :
       InteractiveItem::items(InteractiveItem::kInteractive)) {
    if (item->GetState() == item->DeletedState() ||
        item->IsElsewhere(screen->GetId()))
      continue;
    hgeVector slot = item->GetPanelPosition();
    // The new y is the panel's top plus the slot's distance from the first column's y: first row
    // 600, slot 640 and top 620 give 660.
    slot.y = rect.y1 + (slot.y - first_row);
    if (slot.y == item->GetPanelPosition().y) continue;
    item->SetPanelPosition(slot);
    // Items in any other state get only the new slot, not a new drawn position.
    if (item->GetState() == InteractiveItem::kFounded ||
        item->GetState() == InteractiveItem::kHere ||
        item->GetState() == InteractiveItem::kNotHere)
      item->SetPosition(slot.x, slot.y);
  }
}
