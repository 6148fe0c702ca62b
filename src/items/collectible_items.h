// Coins and marks: collectibles lying on a location. A click sends one
// flying to its place on the panel with a particle trail, where a "found"
// picture replaces the "not found" one; both kinds are counted in the
// player's data and recorded per location. They share one mechanism and
// differ only in their keys and texts, so they live together here.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/entity.h"

class LocationScreen;
class MagicParticles;
class hgeAnimation;
class hgeSprite;

class CollectibleItem : public Entity {
 public:
  enum State : int { kOnField = 0, kFlying = 1, kArrived = 2, kDone = 3 };

  // What tells a coin from a mark: the names of its keys and texts.
  struct Kind {
    const char* name;  // the location's notification kind
    const char* fly_animation_key;
    const char* clicked_event_key;
    const char* finish_event_key;
    const char* counter;  // the player's data counting finds
    const char* record;   // the found record of one item
    const char* all_record;
    const char* no_common_text;
    const char* no_particles_text;
    const char* no_places_text;
    const char* no_pictures_text;
    bool panel_pictures_required;
  };

  // Settings every item of one kind shares, from its common data table.
  struct Common {
    bool loaded = false;
    std::string particle_system;
    std::string click_effect;
    std::string finish_moving_effect;
    std::vector<hgeVector> places;
    std::shared_ptr<hgeSprite> found_sprite;
    std::shared_ptr<hgeSprite> not_found_sprite;
    hgeVector field_offset{0.0f, 0.0f};
    std::shared_ptr<hgeAnimation> fly_animation;
    float moving_speed = 400.0f;
    std::string clicked_event;
    std::string finish_event;
  };

  // Reads the kind's common data (the table at the top of the stack) into
  // `common`; missing required keys are fatal with the kind's texts.
  static void LoadCommon(lua_State* L, const Kind& kind, Common* common);

  // Reads the entry (the table at the top of the stack) with 1-based list
  // index `index`, which chooses its panel place.
  CollectibleItem(lua_State* L, const Kind& kind, const Common& common,
                  LocationScreen* location, int index);
  ~CollectibleItem() override;

  const Kind& kind() const { return kind_; }
  int GetState() const { return state_; }
  int GetPrice() const { return price_; }
  hgeVector GetPanelPlace() const { return place_; }
  float GetFlightTime() const { return duration_; }

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  // Stops the trail's emission so that a leaving location can finish it.
  void StopTrailEmission();

 private:
  void Arrive();

  const Kind& kind_;
  const Common& common_;
  LocationScreen* location_;
  int state_ = kOnField;
  int price_ = 0;
  std::string on_click_;
  hgeVector place_{0.0f, 0.0f};
  hgeVector start_{0.0f, 0.0f};
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
  std::shared_ptr<MagicParticles> trail_;
};

// A coin: created only when enabled, or when its "sequences" name the
// player's current sequence.
class CoinItem : public CollectibleItem {
 public:
  static const Kind kKind;
  static Common& common();
  static void LoadCommon(lua_State* L) {
    CollectibleItem::LoadCommon(L, kKind, &common());
  }
  // Whether the entry (the table at the top of the stack) makes a coin.
  static bool IsWanted(lua_State* L);
  CoinItem(lua_State* L, LocationScreen* location, int index)
      : CollectibleItem(L, kKind, common(), location, index) {}
};

// A mark: always created; its panel pictures are required.
class MarkItem : public CollectibleItem {
 public:
  static const Kind kKind;
  static Common& common();
  static void LoadCommon(lua_State* L) {
    CollectibleItem::LoadCommon(L, kKind, &common());
  }
  MarkItem(lua_State* L, LocationScreen* location, int index)
      : CollectibleItem(L, kKind, common(), location, index) {}
};
