/*
 * Drives both fades with one timer; progress is the elapsed time divided by the configured fade
 * time, turned into a black overlay's alpha.
 */
#include "app/screen_fade.h"

#include <algorithm>
#include <cmath>

#include "app/game_config.h"

namespace {

uint32_t black_with_alpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // Alpha fills the top byte: progress 0.5 gives lround(127.5) = 128, so 128 << 24.
  return static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24;
}

}  // namespace

void ScreenFade::Cover() {
  overlay_on_ = true;
  timer_ = 0.0f;
}

float ScreenFade::Advance(float dt) {
  timer_ += dt;
  return timer_ / GameConfig::fade_time;
}

bool ScreenFade::StepOut(float dt) {
  const float progress = Advance(dt);
  overlay_color_ = black_with_alpha(progress);
  // The test is strictly greater than 1, so a frame that lands exactly on the fade time is not the
  // last.
  return progress > 1.0f;
}

bool ScreenFade::StepIn(float dt) {
  const float progress = Advance(dt);
  overlay_color_ = black_with_alpha(1.0f - std::clamp(progress, 0.0f, 1.0f));
  if (progress > 1.0f) overlay_on_ = false;
  return progress > 1.0f;
}
