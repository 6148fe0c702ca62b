// A countdown that fires once: OnFire() runs when the time left reaches 0,
// and Update() reports true from then on until Set() rearms it. A time of
// 0 or less (Set(-1)) keeps it off.
#pragma once

#include "screens/iscreen_timer.h"

class AScreenTimer : public IScreenTimer {
 public:
  explicit AScreenTimer(float seconds = -1.0f) : time_left_(seconds) {}

  bool Update(float dt) override;
  void Set(float seconds);
  float GetTimeLeft() const { return time_left_; }
  bool IsFired() const { return fired_; }

 protected:
  virtual void OnFire() {}

 private:
  float time_left_;
  bool fired_ = false;
};
