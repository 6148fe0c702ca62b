/*
 * Keeps the location's search list in step with the panel. In list mode 0, every frame pins each
 * entry's vertical position to the panel's top edge. A move of the panel carries the entries along
 * in list mode 1 and pins them to the top edge otherwise. All of this works only when the loading
 * screen is a location.
 */
#include "items/search_items_panel.h"

#include "items/search_item.h"
#include "screens/location_screen.h"

SearchItemsPanel::SearchItemsPanel() : AControl("search_items_panel") {
  bStatic = true;
}

void SearchItemsPanel::LoadFromLuaTableSpecial(lua_State* L,
                                               const std::string& screen_name,
                                               AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  // The screen is still being built: what kind it is shows once it is.
  screen_ = screen;
}

LocationScreen* SearchItemsPanel::location() const {
  return dynamic_cast<LocationScreen*>(screen_);
}

void SearchItemsPanel::Render() {
  if (!bVisible) return;
  if (LocationScreen* screen = location()) screen->RenderLayer("items");
  AControl::Render();
}

void SearchItemsPanel::Update(float dt) {
  AControl::Update(dt);
  LocationScreen* screen = location();
  if (!screen || screen->GetListMode() != 0) return;
  for (const auto& item : screen->GetSearchItems()) {
    const hgeVector at = item->GetPosition();
    // Only the vertical position is forced, so entries keep the horizontal places their list
    // layout gave them.
    if (at.y != rect.y1) item->SetPosition(at.x, rect.y1);
  }
}

void SearchItemsPanel::OnMove(float dx, float dy) {
  LocationScreen* screen = location();
  if (!screen) return;
  for (const auto& item : screen->GetSearchItems()) {
    const hgeVector at = item->GetPosition();
    if (screen->GetListMode() == 1)
      item->SetPosition(at.x + dx, at.y + dy);
    else
      item->SetPosition(at.x, rect.y1);
  }
}
