/*
 * Counts down by each frame's dt and runs OnFire() once, when the time left first reaches zero.
 */
#include "screens/ascreen_timer.h"

bool AScreenTimer::Update(float dt) {
  if (fired_) return true;
  if (time_left_ > 0.0f) {
    time_left_ -= dt;
    if (time_left_ <= 0.0f) {
      fired_ = true;
      OnFire();
      return true;
    }
  }
  return false;
}

void AScreenTimer::Set(float seconds) {
  fired_ = false;
  time_left_ = seconds;
}
