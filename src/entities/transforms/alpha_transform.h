// Fades an entity or a control along a time line of alpha values (0..1).
#pragma once

#include <string>
#include <vector>

#include "entities/transforms/key_frame_transform.h"

class AlphaTransform : public KeyFrameTransform {
 public:
  // `mode` is always 0 (a straight line between the keys). A key value
  // above 1 or below 0 is fatal.
  AlphaTransform(ITransformable* target, int mode, std::vector<KeyFrame> keys,
                 std::string on_finish);

 protected:
  void Apply(float alpha) override { target_->SetAlpha(alpha); }

 private:
  ITransformable* target_;
};
