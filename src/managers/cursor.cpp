/*
 * Plays one cursor's frame animation. In idle mode, Update restarts it once the mouse has stayed
 * still for replay_time_ seconds; in click mode, it restarts on each left-button release. Either
 * way, Update then advances the animation by dt, and Render draws the current frame.
 */
#include "managers/cursor.h"

#include "app/crush_exception.h"
#include "engine/hge_animation.h"
#include "platform/hge.h"

namespace Helpers {

Cursor::Cursor(HGE* hge, const std::string& name,
               std::shared_ptr<hgeAnimation> animation, float replay_time)
    : Object(name),
      hge_(hge),
      animation_(std::move(animation)),
      replay_time_(replay_time) {
  if (!animation_) CRUSH("anim is NULL.");
  if (replay_time_ != kReplayOnClick) animation_->Play();
  if (hge_) hge_->Input_GetMousePos(&last_x_, &last_y_);
}

Cursor::~Cursor() = default;

void Cursor::Update(float dt) {
  if (replay_time_ != kReplayOnClick) {
    float x = last_x_, y = last_y_;
    if (hge_) hge_->Input_GetMousePos(&x, &y);
    if (x != last_x_ || y != last_y_) {
      idle_timer_ = 0.0f;
      last_x_ = x;
      last_y_ = y;
    } else {
      idle_timer_ += dt;
      // The timer resets after each replay, so a resting mouse replays every replay_time_ seconds.
      if (idle_timer_ >= replay_time_) {
        animation_->Play();
        idle_timer_ = 0.0f;
      }
    }
  } else {
    const bool down = hge_ && hge_->Input_GetKeyState(HGEK_LBUTTON);
    // Only the change from down to up counts, so a held button replays once.
    if (button_down_ && !down) {
      animation_->Play();  // starts again from frame 0
    }
    button_down_ = down;
  }
  animation_->Update(dt);
}

void Cursor::Render(float x, float y) { animation_->Draw(x, y); }

}  // namespace Helpers
