// A hot spot that opens with the right inventory item and then leads to
// another location: closed (0), waiting for the scripts (3), opening (1),
// open (2), open with its target complete (4). Clicking an open door asks
// the scripts' "fade_to_location" to go there.
#pragma once

#include "items/usable_item.h"

class DoorItem : public UsableItem {
 public:
  enum DoorState : int {
    kClosed = 0,
    kWaitingForScripts = 3,
    kOpen = 2,
    kComplete = 4
  };

  explicit DoorItem(LocationScreen* location);

  void LoadFromLuaTable(lua_State* L) override;
  bool IsDoor() const override { return true; }
  const std::string& GetTargetLocation() const { return target_location_; }
  // From state 3 only (location_open_waiting_door): plays the opening and
  // records the door.
  void OpenWaiting();
  // A recorded door: open, or complete when its target location is.
  void RestoreUsed() override;

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 private:
  void FadeToLocation();

  std::string target_location_;
  std::string open_sound_effect_;
  std::shared_ptr<hgeSprite> highlight_opened_;
  hgeVector highlight_opened_pos_{0.0f, 0.0f};
};
