// Turns an entity along a time line of angles (radians).
#pragma once

#include <string>
#include <vector>

#include "entities/entity.h"
#include "entities/transforms/key_frame_transform.h"

class RotationTransform : public KeyFrameTransform {
 public:
  RotationTransform(Entity* entity, std::vector<KeyFrame> keys,
                    std::string on_finish);

 protected:
  // For subclasses: `what` names the transform in log lines, as the circle transform passes
  // "circle".
  RotationTransform(const char* what, Entity* entity,
                    std::vector<KeyFrame> keys, std::string on_finish);
  void Apply(float angle) override { entity_->SetRotation(angle); }

  // Kept as Entity* so Apply can call entity methods; a subclass may move the entity instead of
  // turning it.
  Entity* entity_;
};
