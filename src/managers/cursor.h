// One named mouse cursor: a frame animation drawn at the mouse position,
// replayed after the mouse has rested for the replay time, or on every
// release of the left button when the replay time is -1.
#pragma once

#include <memory>
#include <string>

#include "app/object.h"

class HGE;
class hgeAnimation;

namespace Helpers {

class Cursor : public Object {
 public:
  // Replay on each left-button release instead of after an idle time.
  static constexpr float kReplayOnClick = -1.0f;

  // A null animation is the fatal error "anim is NULL.". Unless the cursor
  // replays on clicks, the animation starts playing at once.
  Cursor(HGE* hge, const std::string& name,
         std::shared_ptr<hgeAnimation> animation, float replay_time);
  ~Cursor() override;

  void Update(float dt);
  // Draws the current frame with its hot spot at (x, y).
  void Render(float x, float y);

  hgeAnimation& GetAnimation() const { return *animation_; }
  float GetReplayTime() const { return replay_time_; }

 private:
  HGE* hge_;
  std::shared_ptr<hgeAnimation> animation_;
  float replay_time_;
  float idle_timer_ = 0.0f;
  float last_x_ = 0.0f;
  float last_y_ = 0.0f;
  bool button_down_ = false;
};

}  // namespace Helpers
