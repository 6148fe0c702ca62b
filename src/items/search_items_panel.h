// The control that places a location's search list among the screen's
// controls: it draws the location's "items" layer (the list and whatever
// flies to it) where it stands in the drawing order, then its children.
#pragma once

#include "controls/acontrol.h"

class LocationScreen;

class SearchItemsPanel : public AControl {
 public:
  SearchItemsPanel();

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  void Render() override;
  void Update(float dt) override;
  void OnMove(float dx, float dy) override;
  // The list takes no click: the field and the pieces do.
  bool MouseLButton(bool) override { return false; }

 private:
  // Null unless the screen that loaded the panel is a location.
  LocationScreen* location() const;

  AScreen* screen_ = nullptr;
};
