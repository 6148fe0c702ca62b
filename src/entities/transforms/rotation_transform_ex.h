// Carries an entity round a circle about an anchor along a time line of
// angles (radians): angle 0 is straight above the anchor and growing angles
// turn clockwise on screen. The entity's own rotation stays as it is.
#pragma once

#include <string>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/transforms/rotation_transform.h"

class RotationTransformEx : public RotationTransform {
 public:
  RotationTransformEx(Entity* entity, std::vector<KeyFrame> keys,
                      float anchor_x, float anchor_y, float radius,
                      std::string on_finish);

  // The point at `angle` on the circle of `radius` about the anchor.
  static hgeVector PointOnCircle(float anchor_x, float anchor_y, float radius,
                                 float angle);

 protected:
  void Apply(float angle) override;

 private:
  float anchor_x_;
  float anchor_y_;
  float radius_;
};
