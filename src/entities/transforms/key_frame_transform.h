// The common run of the transforms driven by a time line of key frames
// (alpha, rotation, scale, circle): each update reads the time line at the
// elapsed time and applies the value; the update that reaches the last key
// reports the end once, through the target.
#pragma once

#include <string>
#include <vector>

#include "entities/itransform.h"
#include "entities/itransformable.h"
#include "entities/transforms/key_frames.h"

class KeyFrameTransform : public ITransform {
 public:
  KeyFrameTransform(const KeyFrameTransform&) = delete;
  KeyFrameTransform& operator=(const KeyFrameTransform&) = delete;

  // Nothing to reset: a finished time line stays finished.
  void Reset() override {}
  void Update(float dt) override;
  // The target hears of the end: an entity calls the on_finish script
  // function with its owner's and its own name and is marked for the
  // removal of finished transforms.
  void OnFinish() override;
  bool IsFinished() const override { return finished_; }

  float GetElapsed() const { return elapsed_; }
  const std::string& GetOnFinish() const { return on_finish_; }

 protected:
  // `what` names the transform in log lines ("rotation"). A time line the
  // transform cannot run (see key_frames_problem) is logged and ends the
  // transform in its first update, without touching the target.
  KeyFrameTransform(const char* what, ITransformable* target,
                    std::vector<KeyFrame> keys, std::string on_finish);

  virtual void Apply(float value) = 0;

 private:
  ITransformable* target_;
  KeyTrack<float> track_;
  float elapsed_ = 0.0f;
  std::string on_finish_;
  bool finished_ = false;
};

// The name of a transform's target for log lines ("" when it has none).
std::string transform_target_name(const ITransformable* target);
// Logs that a transform of `what` on `target` ends at once, and why.
void log_transform_ends_at_once(const char* what, const ITransformable* target,
                                const std::string& problem);
