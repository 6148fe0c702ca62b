// An inventory item lying in a location's scene. A click (or a completed
// search item that reveals it) sends it flying with its trail to its
// inventory item's slot; on arrival the inventory item is "founded" and
// both records are written. Evidence items on a location are the same with
// the evidence list's records (EvidenceItemOnLocation).
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

#include "engine/hge_vector.h"
#include "entities/entity.h"
#include "items/interactive_item.h"

class LocationScreen;
class MagicParticles;
class hgeSprite;

class InteractiveItemOnLocation : public Entity {
 public:
  enum State : int { kOnField = 0, kFlying = 1, kArrived = 2, kDone = 3 };

  // Settings of the items on locations of one kind, read before a
  // location's list ("interactive_items_comon_data").
  struct Common {
    std::string particle_system;
    std::string click_effect;
    std::string finish_moving_effect;
    float item_moving_speed = 400.0f;
    std::string finish_moving_event_name;
  };
  static Common& common(InteractiveItem::Kind kind);
  // Fatal without "particle_system".
  static void LoadCommon(lua_State* L, InteractiveItem::Kind kind);

  InteractiveItemOnLocation(lua_State* L, InteractiveItem::Kind kind,
                            LocationScreen* location);
  ~InteractiveItemOnLocation() override;

  InteractiveItem::Kind kind() const { return kind_; }
  int GetState() const { return state_; }
  // Taken earlier: stays off the field.
  void SetDone();
  const std::string& GetUsableItemId() const { return usable_item_id_; }
  const std::string& GetIdForEpisode() const { return id_for_episode_; }
  // "interactive_items_on_location" or "evidence_items_on_location".
  const char* RecordKey() const;

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 private:
  void Arrive();

  InteractiveItem::Kind kind_;
  LocationScreen* location_;
  int state_ = kOnField;
  std::shared_ptr<hgeSprite> full_sprite_;
  std::string id_for_episode_;
  std::string usable_item_id_;
  float start_scale_ = 1.0f;
  float end_scale_ = 1.0f;
  hgeVector start_{0.0f, 0.0f};
  hgeVector target_{0.0f, 0.0f};
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  std::shared_ptr<MagicParticles> trail_;
};
