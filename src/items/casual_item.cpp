/*
 * Handles a scene object found by a single click: OnClick plays the shared click sound and fires
 * the shared event, the next Update records the find in the player's data and drops the hover
 * particle effect, and from then on the item is neither hit, updated nor drawn. The hover effect
 * is updated all the time but drawn only while the mouse is over the item.
 */
#include "items/casual_item.h"

#include "app/globals.h"
#include "engine/hge_rect.h"
#include "items/location_support.h"
#include "managers/iaudio_manager.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/lua_support.h"
#include "script/table_readers.h"
#include "script/user_data_lua_table_wrapper.h"

// Function-local settings shared by every casual item; LoadCommon replaces them as a whole.
CasualItem::Common& CasualItem::common() {
  static Common settings;
  return settings;
}

void CasualItem::LoadCommon(lua_State* L) {
  Common c;
  c.on_over_effect = lua_get_string(L, "on_over_effect", "");
  c.click_effect = lua_get_string(L, "click_effect", "");
  c.click_event_name = lua_get_string(L, "click_event_name", "");
  common() = std::move(c);
}

CasualItem::CasualItem(lua_State* L, LocationScreen* location)
    : location_(location) {
  LoadFromLuaTable(L, location ? location->GetId() : std::string());
  const hgeRect box = GetBoundingBox();
  // Centred on the bounding box: a box from x 100 to 200 puts the effect at 150.
  over_effect_ =
      start_location_effect(common().on_over_effect, (box.x1 + box.x2) / 2,
                            (box.y1 + box.y2) / 2, true);
}

CasualItem::~CasualItem() {
  if (over_effect_) over_effect_->Stop();
}

bool CasualItem::TestPoint(float x, float y) const {
  return state_ != kClicked && state_ != kRecorded && Entity::TestPoint(x, y);
}

bool CasualItem::IsUnderMouse() const {
  float x = 0.0f, y = 0.0f;
  if (g_hge) g_hge->Input_GetMousePos(&x, &y);
  return TestPoint(x, y);
}

bool CasualItem::OnClick(float /*x*/, float /*y*/, bool /*pressed*/) {
  if (state_ == kClicked || state_ == kRecorded) return false;
  // A held interactive item is put back instead, and the click counts as not used.
  if (interactive_item_held()) {
    return_held_interactive_item();
    return false;
  }
  if (!common().click_effect.empty())
    g_audio_manager->PlayEffect(common().click_effect);
  if (!common().click_event_name.empty())
    fire_location_event(common().click_event_name, GetName(), this);
  state_ = kClicked;
  return true;
}

void CasualItem::Update(float dt) {
  // Recording happens on the first update after the click, then the item stops updating.
  if (state_ == kClicked) {
    call_va("SaveDataToUserData", "ssss",
            location_ ? location_->GetId().c_str() : "", "founded_casual_item",
            GetName().c_str(), "");
    state_ = kRecorded;
    if (over_effect_) over_effect_->Stop();
    over_effect_.reset();
    return;
  }
  if (state_ == kRecorded) return;
  Entity::Update(dt);
  if (over_effect_) over_effect_->Update(dt);
}

void CasualItem::Render() {
  if (state_ == kClicked || state_ == kRecorded) return;
  Entity::Render();
  if (over_effect_ && IsUnderMouse()) over_effect_->Render();
}
