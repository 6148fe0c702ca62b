/*
 * Sets up rotation transforms; the protected constructor lets subclasses pass their own log name
 * to KeyFrameTransform while sharing the entity pointer.
 */
#include "entities/transforms/rotation_transform.h"

RotationTransform::RotationTransform(Entity* entity, std::vector<KeyFrame> keys,
                                     std::string on_finish)
    : RotationTransform("rotation", entity, std::move(keys),
                        std::move(on_finish)) {}

RotationTransform::RotationTransform(const char* what, Entity* entity,
                                     std::vector<KeyFrame> keys,
                                     std::string on_finish)
    : KeyFrameTransform(what, entity, std::move(keys), std::move(on_finish)),
      entity_(entity) {}
