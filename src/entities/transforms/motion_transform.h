// Moves an entity or a control through a list of points at a constant
// speed, along straight lines between them or along a smooth curve through
// them.
#pragma once

#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/itransform.h"
#include "entities/itransformable.h"
#include "entities/transforms/key_frames.h"
#include "entities/transforms/path_curve.h"

class MotionTransform : public ITransform {
 public:
  enum Mode : int { kLine = 0, kCurve = 1 };

  // `mode` 0 moves along straight lines, any other along the curve through
  // the points; `speed` is in pixels per second. A speed that is not a
  // finite number above 0, no points, or points that are not finite
  // numbers are logged and end the motion in its first update without
  // moving the target.
  MotionTransform(ITransformable* target, int mode,
                  const std::vector<hgeVector>& points, float speed,
                  std::string on_finish);
  MotionTransform(const MotionTransform&) = delete;
  MotionTransform& operator=(const MotionTransform&) = delete;

  // Starts again from the first point.
  void Reset() override;
  // Sets the target's position, tells it of the step, and reports the end
  // in the update in which the last point is reached.
  void Update(float dt) override;
  void OnFinish() override { target_->OnTransformFinished(on_finish_); }
  bool IsFinished() const override { return finished_; }

  int GetMode() const { return mode_; }
  float GetSpeed() const { return speed_; }
  // The times at which the straight-line motion passes the points.
  const std::vector<KeyPoint>& GetKeyPoints() const { return track_.keys(); }
  const PathCurve& GetCurve() const { return curve_; }
  // Seconds from the first point to the last.
  float GetDuration() const { return duration_; }

 private:
  ITransformable* target_;
  int mode_;
  KeyTrack<hgeVector> track_;
  float elapsed_ = 0.0f;
  std::string on_finish_;
  bool finished_ = false;
  PathCurve curve_;
  float speed_;
  float duration_ = 0.0f;
};
