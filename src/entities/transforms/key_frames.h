// Time lines of transforms: values (or points) at key times, read at any
// elapsed time by straight interpolation between the keys around it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/hge_vector.h"

template <typename Value>
struct TimedKey {
  float time;  // seconds
  Value value;
};
// A key frame: an alpha, an angle in radians or a scale at a time.
using KeyFrame = TimedKey<float>;
// A key point of a motion: where the target is at a time.
using KeyPoint = TimedKey<hgeVector>;

// Key frames out of {time, value} pairs, as the script table readers give
// them.
std::vector<KeyFrame> to_key_frames(
    const std::vector<std::pair<float, float>>& time_line);

// What is wrong with a time line a transform cannot run ("" when nothing):
// no keys, a time or value that is not a finite number, or a key earlier
// than the one before it. Equal times are allowed (a jump).
std::string key_frames_problem(const std::vector<KeyFrame>& keys);

// Reads a time line at an elapsed time: before the first key its value
// holds; between two keys the value moves in a straight line; from the last
// key on the time line is at its end. The keys are expected in ascending
// time (see key_frames_problem). The current key is remembered, so reading
// forward in time costs a constant number of steps.
template <typename Value>
class KeyTrack {
 public:
  KeyTrack() = default;
  explicit KeyTrack(std::vector<TimedKey<Value>> keys)
      : keys_(std::move(keys)) {}

  bool empty() const { return keys_.empty(); }
  const std::vector<TimedKey<Value>>& keys() const { return keys_; }
  void Clear() {
    keys_.clear();
    current_ = 0;
  }

  // The value at `elapsed`; *at_end is set once the last key is reached.
  // Must not be called on an empty track.
  Value At(float elapsed, bool* at_end) {
    const size_t i = KeyBefore(elapsed);
    const size_t j = i + 1 < keys_.size() ? i + 1 : i;
    float span = keys_[j].time - keys_[i].time;
    if (span == 0.0f) {
      // Only at the last key: the later of equal times is always taken.
      span = 1.0f;
      *at_end = true;
    }
    const float f = std::clamp((elapsed - keys_[i].time) / span, 0.0f, 1.0f);
    return keys_[i].value + (keys_[j].value - keys_[i].value) * f;
  }

 private:
  // The last key whose time is at most `elapsed` (0 when there is none).
  size_t KeyBefore(float elapsed) {
    if (current_ >= keys_.size() || keys_[current_].time > elapsed) {
      // Back in time (after a reset): search from the start.
      auto later = std::upper_bound(
          keys_.begin(), keys_.end(), elapsed,
          [](float e, const TimedKey<Value>& key) { return e < key.time; });
      current_ = later == keys_.begin()
                     ? 0
                     : static_cast<size_t>(later - keys_.begin()) - 1;
      return current_;
    }
    while (current_ + 1 < keys_.size() && keys_[current_ + 1].time <= elapsed)
      ++current_;
    return current_;
  }

  std::vector<TimedKey<Value>> keys_;
  size_t current_ = 0;
};
