/*
 * Converts script time lines into key frames and checks a time line before a transform runs it,
 * reporting the first fault found in key order.
 */
#include "entities/transforms/key_frames.h"

std::vector<KeyFrame> to_key_frames(
    const std::vector<std::pair<float, float>>& time_line) {
  std::vector<KeyFrame> keys;
  keys.reserve(time_line.size());
  for (const auto& [time, value] : time_line) keys.push_back({time, value});
  return keys;
}

std::string key_frames_problem(const std::vector<KeyFrame>& keys) {
  if (keys.empty()) return "it has no key frames";
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string key = "key frame " + std::to_string(i + 1);
    if (!std::isfinite(keys[i].time)) return key + " has no finite time";
    if (!std::isfinite(keys[i].value)) return key + " has no finite value";
    // Only a strictly earlier time fails: the keys {0,1}, {1,2}, {1,5} pass, with a jump at time
    // 1.
    if (i > 0 && keys[i].time < keys[i - 1].time)
      return key + " comes earlier than the one before it";
  }
  return {};
}
