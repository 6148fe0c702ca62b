/*
 * Lets scripts drive one clickable item: each event passed to OnBonusEvent stores the integer its
 * on_event function returns as the state, and in the shown state a click calls the handler, whose
 * answer of 1 takes the item and records it in the player's data as a found bonus.
 */
#include "items/bonus_item.h"

#include "app/crush_exception.h"
#include "engine/hge_sprite.h"
#include "screens/location_screen.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script/table_readers.h"

BonusItem::BonusItem(lua_State* L, LocationScreen* location)
    : location_(location) {
  LoadFromLuaTable(L, location ? location->GetId() : std::string());
  on_event_ = lua_get_string(L, "on_event", "");
  if (on_event_.empty()) CRUSH("no on_event for BonusItem: " + GetName());
  handler_ = lua_get_string(L, "handler", "");
  if (handler_.empty()) CRUSH("no handler for BonusItem: " + GetName());
  param_ = lua_get_string(L, "param", "");
  // "sprite" is kept for when the item is taken; a "cut_sprite" replaces the entity's own picture
  // from the start.
  found_sprite_ = lua_get_sprite(L, "sprite", false);
  if (std::shared_ptr<hgeSprite> cut = lua_get_sprite(L, "cut_sprite", false))
    SetSprite(*cut);
}

void BonusItem::OnBonusEvent(const std::string& name,
                             const std::string& param) {
  if (state_ == kDone) return;
  const std::string screen_id = location_ ? location_->GetId() : "";
  // Any integer the script returns is stored; only 2 makes the item clickable and drawn.
  state_ = script::call_global<int>(on_event_.c_str(), "sss>i", name, param,
                                    screen_id);
}

bool BonusItem::TestPoint(float x, float y) const {
  return state_ == kShown && Entity::TestPoint(x, y);
}

bool BonusItem::OnClick(float x, float y, bool pressed) {
  if (state_ != kShown) return false;
  const std::string screen_id = location_ ? location_->GetId() : "";
  const int taken = script::call_global<int>(
      handler_.c_str(), "ssddis>i", screen_id, GetName(),
      static_cast<double>(x), static_cast<double>(y), pressed ? 1 : 0, param_);
  if (taken != 1) return false;
  state_ = kTaken;
  if (found_sprite_) SetSprite(*found_sprite_);
  call_va("SaveDataToUserData", "ssss", screen_id.c_str(), "founded_bonus",
          GetName().c_str(), "");
  return true;
}

void BonusItem::Update(float dt) {
  // The taken state lasts one update; after that the item is done and ignores later events.
  if (state_ == kTaken) state_ = kDone;
  Entity::Update(dt);
}

void BonusItem::Render() {
  if (state_ == kShown) Entity::Render();
}
