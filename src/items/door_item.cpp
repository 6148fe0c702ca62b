/*
 * Adds to a usable item a passage to another location. The right held item opens a closed door;
 * the opening waits for the front animation and the used particle effect, and an open or complete
 * door sends the player on through the script named in fade_to_location. A script called on the
 * opening click can hold the door in kWaitingForScripts until OpenWaiting is called.
 */
#include "items/door_item.h"

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "items/interactive_item.h"
#include "items/location_support.h"
#include "managers/icursor_manager.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/call_results.h"
#include "script/lua_support.h"

DoorItem::DoorItem(LocationScreen* location) : UsableItem(location) {}

void DoorItem::LoadFromLuaTable(lua_State* L) {
  UsableItem::LoadFromLuaTable(L);
  target_location_ = lua_get_string(L, "location", "");
  if (target_location_.empty()) CRUSH("Incorect location id for door item.");
  open_sound_effect_ = lua_get_string(L, "open_sound_effect", "");
  const std::string opened = lua_get_string(L, "highlight_opened", "");
  // Optional, but once named it must be found.
  if (!opened.empty()) {
    highlight_opened_ = FindSprite(opened);
    if (!highlight_opened_)
      CRUSH("Can't load highlight_opened for Door Item with id '" + GetName() +
            "' on location :" + (location_ ? location_->GetId() : "") + ".");
  }
  highlight_opened_pos_ =
      lua_get_vector(L, "highlight_opened_pos", hgeVector(0, 0));
}

bool DoorItem::TestPoint(float x, float y) const {
  // Open and complete doors are hit on the opened highlight when there is one.
  if (state_ == kOpen || state_ == kComplete)
    return highlight_opened_
               ? Hits(highlight_opened_, highlight_opened_pos_, x, y)
               : HitsHighlight(x, y);
  return state_ == kClosed && HitsHighlight(x, y);
}

void DoorItem::FadeToLocation() {
  const std::string& name = settings().fade_to_location;
  // Without a name nothing happens; a named function that does not exist is logged and skipped.
  if (name.empty()) return;
  if (!script_function_exists(name)) {
    if (g_hge)
      g_hge->System_Log("WARNING: no script function %s for door '%s'",
                        name.c_str(), GetName().c_str());
    return;
  }
  call_va(name.c_str(), "s", target_location_.c_str());
}

bool DoorItem::OnClick(float x, float y, bool) {
  if (state_ == kOpen || state_ == kComplete) {
    // A selected interactive item is returned first, and the click goes no further.
    if (InteractiveItem::ReturnSelected()) return false;
    play_location_sound(sound_effect_);
    FadeToLocation();
    return true;
  }
  if (state_ != kClosed || !HitsHighlight(x, y)) return false;
  const std::string held = user_data_text("mouse_selection_id");
  const bool refused = !IsShown() || IsPending();
  // A different held item only calls SelectHandCursor with whether the door is shown and not
  // pending; no held item fires the empty-click event.
  if (held != GetInteractOnId() || held.empty()) {
    if (!held.empty())
      SelectHandCursor(!refused);
    else
      fire_location_event("LOC_EMPTY_USABLEITEM_CLICK", GetName(), this);
    return false;
  }
  if (refused) return false;
  play_location_sound(open_sound_effect_);
  StartEffectAtHighlight(settings().particles);
  ConsumeHeldItem();
  const std::string screen_id = location_ ? location_->GetId() : "";
  // A failed call counts as 0; only a result of 1 leaves the door waiting for scripts.
  const int keep =
      script::call<int>(on_click_handler_, "ss>i", screen_id, GetName())
          .value_or(0);
  state_ = kWaitingForScripts;
  g_cursor_manager->Select("default");
  if (keep != 1) OpenWaiting();
  return true;
}

void DoorItem::OpenWaiting() {
  // Only a door waiting for scripts opens, so repeated calls do nothing.
  if (state_ != kWaitingForScripts) return;
  StartFrontAnimation();
  state_ = kOpening;
  const std::string& event = settings().clicked_event_name;
  if (!event.empty()) fire_location_event(event, GetName(), this);
  if (script_function_exists("SaveDataToUserData"))
    call_va("SaveDataToUserData", "ssss",
            location_ ? location_->GetId().c_str() : "", "founded_door_items",
            GetName().c_str(), "");
}

void DoorItem::RestoreUsed() {
  UsableItem::RestoreUsed();
  const std::string& ask = settings().is_location_complete;
  bool complete = false;
  // Without the script function the door is restored open, not complete.
  if (script_function_exists(ask))
    complete = script::call_global<bool>(ask.c_str(), "s>b", target_location_);
  state_ = complete ? kComplete : kOpen;
}

void DoorItem::Update(float dt) {
  if (state_ == kClosed) {
    UsableItem::Update(dt);
    return;
  }
  if (state_ == kOpen) {
    UpdateEntities(dt);
    UpdateBlink(dt);
    return;
  }
  // Doors waiting for scripts and complete doors are not updated.
  if (state_ != kOpening) return;
  UpdateEntities(dt);
  // The door counts as open only after the front animation ends and the used effect has died; then
  // it goes straight on to the target location.
  if (FrontAnimationPlaying()) return;
  if (used_effect_) {
    used_effect_->StopEmission();
    used_effect_->Update(dt);
    if (used_effect_->IsAlive()) return;
    used_effect_.reset();
  }
  state_ = kOpen;
  CallBackWhenFinished();
  if (location_) location_->OnObjectNotify(nullptr, "door_item", "");
  FadeToLocation();
}

void DoorItem::Render() {
  Entity::Render();
  if (state_ == kOpening && used_effect_ && used_effect_->IsAlive())
    used_effect_->Render();
  // Closed doors show their highlight unless pending, and open ones the opened highlight if there
  // is one; complete doors show none.
  if (state_ == kClosed && !IsPending())
    RenderHighlights(highlight_, highlight_pos_);
  else if (state_ == kOpen)
    RenderHighlights(
        highlight_opened_ ? highlight_opened_ : highlight_,
        highlight_opened_ ? highlight_opened_pos_ : highlight_pos_);
}
