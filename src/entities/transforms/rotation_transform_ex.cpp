/*
 * Moves an entity round a circle: each key-frame angle is turned into a point on the circle about
 * the anchor, and that point becomes the entity's position.
 */
#include "entities/transforms/rotation_transform_ex.h"

#include <cmath>

RotationTransformEx::RotationTransformEx(Entity* entity,
                                         std::vector<KeyFrame> keys,
                                         float anchor_x, float anchor_y,
                                         float radius, std::string on_finish)
    : RotationTransform("circle", entity, std::move(keys),
                        std::move(on_finish)),
      anchor_x_(anchor_x),
      anchor_y_(anchor_y),
      radius_(radius) {}

hgeVector RotationTransformEx::PointOnCircle(float anchor_x, float anchor_y,
                                             float radius, float angle) {
  // Example: anchor (100,100) and radius 10 give (100,90) at angle 0 and (110,100) at angle π/2.
  return {anchor_x + radius * std::sin(angle),
          anchor_y - radius * std::cos(angle)};
}

void RotationTransformEx::Apply(float angle) {
  const hgeVector p = PointOnCircle(anchor_x_, anchor_y_, radius_, angle);
  entity_->SetPosition(p.x, p.y);
}
