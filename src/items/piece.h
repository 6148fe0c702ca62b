// A piece of a search item hidden in the location's scene. A click takes
// it (pixel-exact, through its sprite), it flies along its optional route
// to its entry in the search list and, once its trail has died out, tells
// the entry that it has arrived.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/entity.h"

class MagicParticles;
class SearchItem;

class Piece : public Entity {
 public:
  enum State : int {
    kHidden = 0,
    kOnField = 1,
    kFlying = 2,
    kHeld = 4,
    kArrived = 5,
    kDone = 6,
  };

  // Reads one piece (the table at the top of the stack) of `entry`, which
  // owns it. Fatal without "full_sprite".
  Piece(lua_State* L, SearchItem* entry, const std::string& screen_id);
  ~Piece() override;

  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }
  SearchItem* entry() const { return entry_; }
  const std::vector<hgeVector>& GetRoute() const { return route_; }
  size_t GetRouteIndex() const { return route_index_; }
  float GetSpeed() const { return speed_; }
  const std::string& GetUsableItemId() const { return usable_item_id_; }
  hgeVector GetHintOffset() const { return hint_offset_; }
  bool IsBlinking() const { return blink_; }
  void Blink();
  void StopBlink();
  // Lets a piece held at a route point by its script fly on.
  void ContinueMoving();
  // Runs the flight to its end at once, as when the location is left.
  void FinishRoute();

  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 private:
  // Shows the sprite standing on its own hot spot.
  void ShowSprite(const hgeSprite& sprite);
  hgeVector SegmentTarget() const;
  void Arrive();
  void StopTrail();

  SearchItem* entry_;
  std::string screen_id_;
  int state_ = kHidden;
  std::shared_ptr<hgeSprite> full_sprite_;
  std::shared_ptr<hgeSprite> stroke_sprite_;
  float rotation_ = 0.0f;
  float scale_ = 1.0f;
  hgeVector start_{0.0f, 0.0f};
  float start_rotation_ = 0.0f;
  float start_scale_ = 1.0f;
  float elapsed_ = 0.0f;
  float speed_ = 0.0f;
  std::vector<hgeVector> route_;
  size_t route_index_ = 0;
  std::string usable_item_id_;
  std::string handler_;
  std::string on_click_;
  std::string on_route_segment_finish_;
  hgeVector hint_offset_{0.0f, 0.0f};
  bool blink_ = false;
  float blink_left_ = 0.0f;
  std::shared_ptr<MagicParticles> trail_;
};
