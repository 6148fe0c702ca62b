// Frame timing: time since start, the last frame's delta and frames per
// second, on real time or on a fixed delta per frame (automation mode, where
// runs must repeat exactly).
#pragma once

#include <functional>

namespace platform {

class Timer {
 public:
  // Seconds from an arbitrary origin; real time unless a test supplies one.
  using Clock = std::function<double()>;

  explicit Timer(Clock clock = nullptr);

  // Restarts at time 0 with no frame yet.
  void Start();
  // Seconds per frame; 0 measures real time.
  void SetFixedDelta(float seconds) {
    fixed_delta_ = seconds > 0 ? seconds : 0;
  }
  float FixedDelta() const { return fixed_delta_; }

  // Called once at the top of every frame.
  void NewFrame();
  // The next delta is measured from now (after a suspension, so that the
  // time spent without focus does not arrive as one huge frame).
  void Resume();

  // Seconds since Start: the sum of deltas with a fixed delta, else real.
  float Time() const;
  float Delta() const { return delta_; }
  int Fps() const { return fps_; }
  // Real seconds since the previous frame started (for the rate limit).
  double SinceFrameStart() const { return clock_() - frame_start_; }

 private:
  Clock clock_;
  float fixed_delta_ = 0.0f;
  double start_ = 0.0;
  double frame_start_ = 0.0;
  double fixed_time_ = 0.0;
  bool first_frame_ = true;
  float delta_ = 0.0f;
  int fps_ = 0;
  double fps_time_ = 0.0;
  int fps_frames_ = 0;
};

}  // namespace platform
