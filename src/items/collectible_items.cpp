/*
 * Shares one flight mechanism between coins and marks, each with its own Kind table of keys and
 * texts and its own function-local Common. LoadCommon fills that Common from the kind's common
 * data and must run before any item of that kind is built; each item keeps references to both.
 * OnClick records the find and starts a straight flight with a particle trail. Update moves the
 * item, calls Arrive at the end, then waits for the trail to die before notifying the location
 * with the kind's name.
 */
#include "items/collectible_items.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "items/location_support.h"
#include "managers/iaudio_manager.h"
#include "particles/magic_particles.h"
#include "screens/location_screen.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"
#include "script/table_readers.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

// Layer given during the flight and kept after arrival.
constexpr int kFlightLayer = 128;

void play_effect(const std::string& name) {
  if (!name.empty()) g_audio_manager->PlayEffect(name);
}

}  // namespace

// Fields in the order of Kind; coins do not require the panel pictures.
const CollectibleItem::Kind CoinItem::kKind = {
    "coin",
    "coin_fly_animation",
    "fire_event_on_coin_clicked",
    "fire_event_on_coin_finish_move",
    "coins_founded",
    "founded_coins",
    "all_coins_founded",
    "coin_common_data not initialized.",
    "can't load particle_system for coins. look atcoin_common_data.",
    "can't find destenation_position. look at coin_common_data.",
    "can't load coin_fly_animation for coins. look at coin_common_data.",
    false,
};

const CollectibleItem::Kind MarkItem::kKind = {
    "mark",
    "mark_fly_animation",
    "fire_event_on_mark_clicked",
    "fire_event_on_mark_finish_move",
    "marks_founded",
    "founded_marks",
    "all_marks_founded",
    "mark_common_data not initialized.",
    "can't load particle_system for Marks. look at mark_common_data.",
    "can't find destenation_position. look at mark_common_data.",
    "can't load mark_fly_animation or on_panel_found_spr or "
    "on_panel_not_found_spr for Marks. look at mark_common_data.",
    true,
};

CollectibleItem::Common& CoinItem::common() {
  static Common settings;
  return settings;
}

CollectibleItem::Common& MarkItem::common() {
  static Common settings;
  return settings;
}

bool CoinItem::IsWanted(lua_State* L) {
  // The guard restores the stack on every return.
  script::StackGuard guard(L);
  lua_getfield(L, -1, "sequences");
  // A non-empty "sequences" list decides alone, and "enable" is not read then.
  if (lua_istable(L, -1) && lua_objlen(L, -1) > 0) {
    const double current =
        UserDataLuaTableWrapper::GetInt("search_item_sequence_index");
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      // Compared as numbers: a list may hold any number at all.
      const bool match = lua_isnumber(L, -1) && lua_tonumber(L, -1) == current;
      lua_pop(L, 1);
      if (match) return true;
    }
    return false;
  }
  // Otherwise the pushed field is popped so that "enable" is read from the entry itself.
  lua_pop(L, 1);
  return lua_get_bool(L, "enable", false);
}

void CollectibleItem::LoadCommon(lua_State* L, const Kind& kind,
                                 Common* common) {
  // Built locally and assigned only when every required key was found; loaded then marks it
  // usable.
  Common c;
  c.particle_system = lua_get_string(L, "particle_system", "");
  if (c.particle_system.empty()) CRUSH(kind.no_particles_text);
  c.click_effect = lua_get_string(L, "click_effect", "");
  c.finish_moving_effect = lua_get_string(L, "finish_moving_effect", "");
  if (script::field_type(L, "destenation_position") != LUA_TTABLE)
    CRUSH(kind.no_places_text);
  lua_get_points(L, "destenation_position", c.places);
  if (c.places.empty()) CRUSH(kind.no_places_text);
  c.found_sprite = lua_get_sprite(L, "on_panel_found_spr", true);
  c.not_found_sprite = lua_get_sprite(L, "on_panel_not_found_spr", true);
  c.field_offset = lua_get_vector(L, "field_offset", hgeVector(0, 0));
  c.fly_animation = lua_get_anim(L, kind.fly_animation_key);
  if (!c.fly_animation || (kind.panel_pictures_required &&
                           (!c.found_sprite || !c.not_found_sprite)))
    CRUSH(kind.no_pictures_text);
  c.moving_speed = lua_get_float(L, "moving_speed", 400.0f);
  c.clicked_event = lua_get_string(L, kind.clicked_event_key, "");
  c.finish_event = lua_get_string(L, kind.finish_event_key, "");
  c.loaded = true;
  *common = std::move(c);
}

CollectibleItem::CollectibleItem(lua_State* L, const Kind& kind,
                                 const Common& common, LocationScreen* location,
                                 int index)
    : kind_(kind), common_(common), location_(location) {
  // The kind's common data must have been loaded first, or construction is fatal.
  if (!common.loaded) CRUSH(kind.no_common_text);
  LoadFromLuaTable(L, location ? location->GetId() : std::string());
  const hgeVector at = GetPosition() + common.field_offset;
  SetPosition(at.x, at.y);
  on_click_ = lua_get_string(L, "on_click", "");
  price_ = lua_get_int(L, "price", 0);
  // The index wraps around the places; with three places, index 4 gives places[1].
  place_ = common.places[static_cast<size_t>(index) % common.places.size()];
}

CollectibleItem::~CollectibleItem() {
  if (trail_) trail_->Stop();
}

bool CollectibleItem::OnClick(float x, float y, bool /*pressed*/) {
  if (state_ != kOnField || interactive_item_held()) return false;
  // Both coordinates negative mark a click made from code: the flight starts at the item itself
  // and the hit test is skipped.
  const bool in_code = x < 0.0f && y < 0.0f;
  if (!in_code && !TestPoint(x, y)) return false;
  play_effect(common_.click_effect);
  start_ = in_code ? GetPosition() : hgeVector(x, y);
  // With start (100, 100), place (400, 500) and speed 400, the distance is 500 and the flight
  // lasts 1.25; a speed of zero or less gives no flight time, so the next Update arrives at once.
  const float distance = std::hypot(place_.x - start_.x, place_.y - start_.y);
  duration_ =
      common_.moving_speed > 0.0f ? distance / common_.moving_speed : 0.0f;
  elapsed_ = 0.0f;
  SetAnimation(*common_.fly_animation);
  SetPosition(start_.x, start_.y);
  SetLayer(kFlightLayer);
  state_ = kFlying;
  trail_ =
      start_location_effect(common_.particle_system, start_.x, start_.y, true);

  const std::string screen_id = location_ ? location_->GetId() : std::string();
  if (!common_.clicked_event.empty()) {
    // The counter grows only when a clicked event is configured.
    UserDataLuaTableWrapper::SetInt(
        kind_.counter, UserDataLuaTableWrapper::GetInt(kind_.counter) + 1, 1);
    fire_location_event(common_.clicked_event, GetName(), this);
  }
  if (!on_click_.empty()) call_va(on_click_.c_str(), "s", GetName().c_str());
  // The item's own record is saved before the check for the whole kind being found.
  call_va("SaveDataToUserData", "ssss", screen_id.c_str(), kind_.record,
          GetName().c_str(), "");
  if (location_ && location_->AllCollectiblesTaken(kind_.name))
    call_va("SaveDataToUserData", "ssss", screen_id.c_str(), kind_.all_record,
            "", "true");
  return true;
}

void CollectibleItem::Update(float dt) {
  switch (state_) {
    case kFlying:
      elapsed_ += dt;
      if (elapsed_ < duration_) {
        // Linear: halfway through the flight above, the item is at (250, 300).
        const float f = elapsed_ / duration_;
        SetPosition(start_.x + (place_.x - start_.x) * f,
                    start_.y + (place_.y - start_.y) * f);
        if (trail_)
          trail_->SetPosition(GetPosition().x, GetPosition().y, false);
        Entity::Update(dt);
      } else {
        Arrive();
      }
      if (trail_) trail_->Update(dt);
      break;
    case kArrived:
      // The done state and the location's notice wait until the trail's last particles have died.
      if (trail_) {
        trail_->Update(dt);
        if (trail_->IsAlive()) break;
        trail_.reset();
      }
      state_ = kDone;
      if (location_) location_->OnObjectNotify(nullptr, kind_.name, "");
      break;
    default:
      break;
  }
}

void CollectibleItem::Arrive() {
  if (trail_) {
    // The trail moves to the place and stops emitting, so its remaining particles fade out there.
    trail_->SetPosition(place_.x, place_.y, false);
    trail_->StopEmission();
  }
  // Its picture is the panel's from now on.
  ResetToEmpty();
  SetPosition(place_.x, place_.y);
  SetLayer(kFlightLayer);
  play_effect(common_.finish_moving_effect);
  if (!common_.finish_event.empty())
    fire_location_event(common_.finish_event, GetName(), nullptr);
  state_ = kArrived;
}

void CollectibleItem::StopTrailEmission() {
  if (trail_) trail_->StopEmission();
}

void CollectibleItem::Render() {
  if (trail_ && trail_->IsAlive()) trail_->Render();
  // The panel picture at the place is drawn in every state, switching to the found one from
  // arrival on; the trail is drawn beneath it.
  const std::shared_ptr<hgeSprite>& panel =
      state_ == kArrived || state_ == kDone ? common_.found_sprite
                                            : common_.not_found_sprite;
  if (panel) panel->Draw(place_.x, place_.y);
  Entity::Render();
}
