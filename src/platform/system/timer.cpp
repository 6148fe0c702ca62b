/*
 * Keeps frame time either from an injected clock or from steady_clock, switching to a constant
 * per-frame delta whose sum becomes Time() when a fixed delta is set; FPS is averaged over windows
 * of at least one second of delta.
 */
#include "system/timer.h"

#include <chrono>
#include <cmath>

namespace platform {

Timer::Timer(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      using namespace std::chrono;
      return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
  }
  Start();
}

void Timer::Start() {
  start_ = frame_start_ = clock_();
  fixed_time_ = 0.0;
  first_frame_ = true;
  delta_ = 0.0f;
  fps_ = 0;
  fps_time_ = 0.0;
  fps_frames_ = 0;
}

void Timer::NewFrame() {
  const double now = clock_();
  // With a fixed delta the clock is ignored for delta and Time, but frame_start_ still follows it
  // for SinceFrameStart.
  if (fixed_delta_ > 0) {
    delta_ = fixed_delta_;
    fixed_time_ += fixed_delta_;
  } else {
    // The first frame has no previous one to measure from.
    delta_ = first_frame_ ? 0.0f : static_cast<float>(now - frame_start_);
  }
  first_frame_ = false;
  frame_start_ = now;

  fps_time_ += delta_;
  ++fps_frames_;
  // For example 61 frames whose deltas sum to 1.0167 s give lround(59.99) = 60.
  if (fps_time_ >= 1.0) {
    fps_ = static_cast<int>(std::lround(fps_frames_ / fps_time_));
    fps_time_ = 0.0;
    fps_frames_ = 0;
  }
}

// Only the measuring origin moves; start_, and so Time(), keep counting the suspended period.
void Timer::Resume() { frame_start_ = clock_(); }

float Timer::Time() const {
  if (fixed_delta_ > 0) return static_cast<float>(fixed_time_);
  return static_cast<float>(clock_() - start_);
}

}  // namespace platform
