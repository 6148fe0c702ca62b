// The inventory's line on a location's panel: keeps the inventory items on
// the panel's height as the panel moves. The items are drawn by the
// location's "items" layer and clicked through the inventory click (control
// id 11); the panel itself takes no click.
#pragma once

#include "controls/acontrol.h"

class LocationScreen;

class InteractiveItemsPanel : public AControl {
 public:
  InteractiveItemsPanel();

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  void Update(float dt) override;
  bool MouseLButton(bool) override { return false; }
  // Puts every shown inventory item on the panel's line at once.
  void Refresh();

 private:
  LocationScreen* location() const;

  AScreen* screen_ = nullptr;
};
