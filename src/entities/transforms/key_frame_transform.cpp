/*
 * Runs a key-frame time line on a target. The constructor checks the keys; when they are unusable,
 * it logs a warning and leaves the track empty, so the first update finishes the transform. Each
 * update adds the frame time, passes the track's value to the subclass's Apply, and reports the
 * finish to the target with the stored callback name.
 */
#include "entities/transforms/key_frame_transform.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "app/object.h"

// A target that is not an object is logged with an empty name.
std::string transform_target_name(const ITransformable* target) {
  const auto* object = dynamic_cast<const Object*>(target);
  return object ? object->GetName() : std::string();
}

void log_transform_ends_at_once(const char* what, const ITransformable* target,
                                const std::string& problem) {
  // Without the engine, nothing is logged.
  if (!g_hge) return;
  g_hge->System_Log("WARNING: %s transform of '%s' ends at once: %s.", what,
                    transform_target_name(target).c_str(), problem.c_str());
}

KeyFrameTransform::KeyFrameTransform(const char* what, ITransformable* target,
                                     std::vector<KeyFrame> keys,
                                     std::string on_finish)
    : target_(target), on_finish_(std::move(on_finish)) {
  // A null target is fatal.
  CRUSH_ASSERT(target_ != nullptr, "NULL ptr.");
  const std::string problem = key_frames_problem(keys);
  if (problem.empty())
    track_ = KeyTrack<float>(std::move(keys));
  else
    log_transform_ends_at_once(what, target_, problem);
}

void KeyFrameTransform::Update(float dt) {
  // Once finished, further updates do nothing, so the finish is reported a single time.
  if (finished_) return;
  // A frame time that is not a number would stick the time line there.
  if (!std::isnan(dt)) elapsed_ += dt;
  if (track_.empty()) {
    finished_ = true;
  } else {
    Apply(track_.At(elapsed_, &finished_));
  }
  if (finished_) OnFinish();
}

void KeyFrameTransform::OnFinish() { target_->OnTransformFinished(on_finish_); }
