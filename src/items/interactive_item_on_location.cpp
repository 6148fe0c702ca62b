/*
 * Handles inventory and evidence items lying in a location's scene and their flight into the
 * inventory. A click on an item still on the field looks up the inventory item with the same id
 * and switches to the full sprite. It then raises the item to the flight layer and starts a
 * particle trail. Update moves it linearly to that inventory item's slot centre. Arrive hides it,
 * stores records for both objects and marks the inventory item founded; once the trail has died,
 * the location is told the item is done. LoadCommon loads the settings for each kind, and every
 * item of that kind shares them.
 */
#include "items/interactive_item_on_location.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "items/location_support.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/lua_support.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Layer of everything in flight: above the field, the effects and the list.
constexpr int kFlightLayer = 128;

// Indexed by InteractiveItem::Kind, like the inventory settings.
InteractiveItemOnLocation::Common g_common[2];

}  // namespace

InteractiveItemOnLocation::Common& InteractiveItemOnLocation::common(
    InteractiveItem::Kind kind) {
  return g_common[kind];
}

void InteractiveItemOnLocation::LoadCommon(lua_State* L,
                                           InteractiveItem::Kind kind) {
  Common settings;
  settings.particle_system = lua_get_string(L, "particle_system", "");
  // Every flight starts a trail with this particle system, so loading stops without one.
  if (settings.particle_system.empty()) {
    if (kind == InteractiveItem::kInteractive)
      CRUSH(
          "can't load particle_system for InteractiveItemOnLocation. look at "
          "iteractive_item_common_data.");
    CRUSH(
        "can't load particle_system for EvidenceItemOnLocation. look at "
        "evidence_items_common_data.");
  }
  settings.click_effect = lua_get_string(L, "click_effect", "");
  settings.finish_moving_effect = lua_get_string(L, "finish_moving_effect", "");
  settings.item_moving_speed = lua_get_float(L, "item_moving_speed", 400.0f);
  settings.finish_moving_event_name =
      lua_get_string(L, "finish_moving_event_name", "");
  g_common[kind] = settings;
}

InteractiveItemOnLocation::InteractiveItemOnLocation(lua_State* L,
                                                     InteractiveItem::Kind kind,
                                                     LocationScreen* location)
    : kind_(kind), location_(location) {
  SetName(lua_get_string(L, "id", ""));
  id_for_episode_ = lua_get_string(L, "id_for_episode", "");
  full_sprite_ = lua_get_sprite(L, "full_sprite", true);
  std::shared_ptr<hgeSprite> cut = lua_get_sprite(L, "cut_sprite", true);
  // The cut sprite, when given, is what lies on the field; the full sprite is shown from the click
  // on. The sprite's own hot spot is copied to the entity.
  const std::shared_ptr<hgeSprite>& shown = cut ? cut : full_sprite_;
  if (shown) {
    SetSprite(*shown);
    float x = 0.0f, y = 0.0f;
    shown->GetHotSpot(&x, &y);
    SetHotSpot(x, y);
  }
  const hgeVector at = lua_get_vector(L, "position", hgeVector(0, 0));
  SetPosition(at.x, at.y);
  start_scale_ = lua_get_float(L, "start_scale", 1.0f);
  end_scale_ = lua_get_float(L, "end_scale", 1.0f);
  // The rotation is given in degrees: 90 becomes pi / 2 radians.
  SetRotation(lua_get_float(L, "rotation", 0.0f) * kPi / 180.0f);
  SetLayer(lua_get_int(L, "layer", 0));
  usable_item_id_ = lua_get_string(L, "usable_item_id", "");
  load_entity_extras(L, this);
}

InteractiveItemOnLocation::~InteractiveItemOnLocation() = default;

const char* InteractiveItemOnLocation::RecordKey() const {
  return kind_ == InteractiveItem::kInteractive
             ? "interactive_items_on_location"
             : "evidence_items_on_location";
}

// Ends the item without a flight, records or notifications.
void InteractiveItemOnLocation::SetDone() {
  state_ = kDone;
  SetHide(true);
}

bool InteractiveItemOnLocation::OnClick(float, float, bool) {
  if (state_ != kOnField) return false;
  std::shared_ptr<InteractiveItem> owner =
      InteractiveItem::Find(kind_, GetName());
  // The id must name an inventory item of the same kind. Otherwise the click is refused and the
  // item stays on the field.
  if (!owner) {
    // Taking it would lose it: nothing in the inventory could receive it.
    log_line("WARNING: no inventory item '" + GetName() +
             "' for the item lying on location " +
             (location_ ? location_->GetId() : std::string()));
    return false;
  }
  const Common& settings = g_common[kind_];
  play_location_sound(settings.click_effect);
  if (full_sprite_) {
    SetSprite(*full_sprite_);
    float x = 0.0f, y = 0.0f;
    full_sprite_->GetHotSpot(&x, &y);
    SetHotSpot(x, y);
  }
  SetLayer(kFlightLayer);
  SetScale(start_scale_);
  start_ = GetPosition();
  // The target is the centre of the owner's slot sprite, not the slot's top-left corner.
  target_ = owner->GetSlotCentre();
  const float distance = std::hypot(target_.x - start_.x, target_.y - start_.y);
  // At the default speed, 400 pixels take 1 second. A speed of 0 gives 0, and the first Update
  // arrives.
  duration_ = settings.item_moving_speed > 0.0f
                  ? distance / settings.item_moving_speed
                  : 0.0f;
  elapsed_ = 0.0f;
  state_ = kFlying;
  trail_ = start_location_effect(settings.particle_system, start_.x, start_.y,
                                 false);
  return true;
}

void InteractiveItemOnLocation::Update(float dt) {
  Entity::Update(dt);
  if (state_ == kFlying) {
    elapsed_ += dt;
    // t is held at 1, so the item never overshoots. A zero duration makes t 1 at once.
    const float t =
        duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    const hgeVector at(start_.x + (target_.x - start_.x) * t,
                       start_.y + (target_.y - start_.y) * t);
    SetPosition(at.x, at.y);
    SetScale(start_scale_ + (end_scale_ - start_scale_) * t);
    if (trail_) {
      trail_->SetPosition(at.x, at.y, false);
      trail_->Update(dt);
    }
    if (t >= 1.0f) Arrive();
    return;
  }
  // After arrival the hidden item waits for the stopped trail to die out, then tells the location
  // it is done. Without a trail, this happens on the next Update.
  if (state_ == kArrived) {
    if (trail_) {
      trail_->Update(dt);
      if (trail_->IsAlive()) return;
      trail_.reset();
    }
    state_ = kDone;
    if (location_) {
      // The location gets two notifications in this order: the item's own, then the request to
      // check whether any item can still be clicked.
      location_->OnObjectNotify(nullptr, "interactive_item_on_location", "");
      location_->OnObjectNotify(nullptr, "",
                                "check_if_user_can_click_any_item");
    }
  }
}

void InteractiveItemOnLocation::Arrive() {
  // Emission stops, but the particles already out live on; Update waits for them.
  if (trail_) trail_->StopEmission();
  SetHide(true);
  const Common& settings = g_common[kind_];
  play_location_sound(settings.finish_moving_effect);
  const std::string screen_id = location_ ? location_->GetId() : "";
  // Records this field item as taken with an empty value. The inventory item is recorded as
  // "founded" under its own key, the value LoadList turns back into kFounded on the next load.
  if (script_function_exists("SaveDataToUserData"))
    call_va("SaveDataToUserData", "ssss", screen_id.c_str(), RecordKey(),
            GetName().c_str(), "");
  if (std::shared_ptr<InteractiveItem> owner =
          InteractiveItem::Find(kind_, GetName())) {
    owner->SetState(InteractiveItem::kFounded);
    if (script_function_exists("SaveDataToUserData"))
      call_va("SaveDataToUserData", "ssss", screen_id.c_str(),
              owner->RecordKey(), GetName().c_str(), "founded");
  }
  state_ = kArrived;
  // The event is fired only when the kind's settings name one.
  if (!settings.finish_moving_event_name.empty())
    fire_location_event(settings.finish_moving_event_name, GetName(), this);
}

void InteractiveItemOnLocation::Render() {
  // The trail is drawn even after the item is hidden, until it dies.
  if (trail_ && trail_->IsAlive()) trail_->Render();
  if (IsHidden()) return;
  Entity::Render();
}

bool InteractiveItemOnLocation::TestPoint(float x, float y) const {
  // Only an item still on the field takes clicks.
  if (IsHidden() || state_ != kOnField) return false;
  return Entity::TestPoint(x, y);
}
