/*
 * Builds a motion's time line from its points and speed, and moves the target along it on each
 * update. Each point becomes a key at the time the straight path reaches it; curve mode instead
 * takes its duration from the PathCurve's arc length. Any failed check leaves the track empty, so
 * the first update ends the motion without moving the target.
 */
#include "entities/transforms/motion_transform.h"

#include <cmath>

#include "app/crush_exception.h"
#include "entities/transforms/key_frame_transform.h"

MotionTransform::MotionTransform(ITransformable* target, int mode,
                                 const std::vector<hgeVector>& points,
                                 float speed, std::string on_finish)
    : target_(target),
      mode_(mode == kLine ? kLine : kCurve),
      on_finish_(std::move(on_finish)),
      speed_(speed) {
  CRUSH_ASSERT(target_ != nullptr, "NULL ptr.");
  const char* what = mode_ == kLine ? "motion" : "curved motion";
  if (!(speed > 0.0f) || !std::isfinite(speed)) {
    log_transform_ends_at_once(what, target_,
                               "the speed must be a number above 0");
    return;
  }
  if (points.empty()) {
    log_transform_ends_at_once(what, target_, "it has no points");
    return;
  }
  // Each point is reached after the distance from the one before it at
  // the given speed.
  std::vector<KeyPoint> keys;
  keys.reserve(points.size());
  float time = 0.0f;
  for (size_t k = 0; k < points.size(); ++k) {
    if (!std::isfinite(points[k].x) || !std::isfinite(points[k].y)) {
      log_transform_ends_at_once(
          what, target_,
          "point " + std::to_string(k + 1) + " is not a finite number");
      return;
    }
    // Example: the points (0,0), (30,40), (30,100) at speed 50 give key times 0, 1 and 2.2.
    if (k > 0) time += (points[k] - points[k - 1]).Length() / speed;
    keys.push_back({time, points[k]});
  }
  if (!std::isfinite(time)) {
    log_transform_ends_at_once(what, target_, "its path is too long");
    return;
  }
  // A single point is only logged: its track keeps one key, and the first update places the target
  // there and ends the motion.
  if (keys.size() == 1)
    log_transform_ends_at_once(what, target_, "its path has one point only");
  duration_ = keys.back().time;
  if (mode_ == kCurve) {
    curve_ = PathCurve(points);
    duration_ = curve_.GetLength() / speed;
    if (!std::isfinite(duration_)) {
      log_transform_ends_at_once(what, target_, "its path is too long");
      duration_ = 0.0f;
      return;
    }
  }
  track_ = KeyTrack<hgeVector>(std::move(keys));
}

void MotionTransform::Reset() {
  elapsed_ = 0.0f;
  finished_ = false;
}

void MotionTransform::Update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  if (track_.empty()) {
    finished_ = true;
    OnFinish();
    return;
  }
  hgeVector position;
  if (mode_ == kLine) {
    position = track_.At(elapsed_, &finished_);
  } else {
    // Curve mode does not use the track's values; the track only has to be non-empty to get past
    // the check above.
    position = curve_.PointAt(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
    finished_ = duration_ <= elapsed_;
  }
  target_->SetPosition(position.x, position.y);
  target_->OnTransformStep();
  if (finished_) OnFinish();
}
