// Scales an entity evenly along a time line of scale factors.
#pragma once

#include <string>
#include <vector>

#include "entities/entity.h"
#include "entities/transforms/key_frame_transform.h"

class ScaleTransform : public KeyFrameTransform {
 public:
  ScaleTransform(Entity* entity, std::vector<KeyFrame> keys,
                 std::string on_finish);

 protected:
  void Apply(float scale) override { entity_->SetScale(scale, scale); }

 private:
  Entity* entity_;
};
