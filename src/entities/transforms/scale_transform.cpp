/*
 * Hands the key frames to KeyFrameTransform, logged as "scale", and keeps the entity for Apply.
 */
#include "entities/transforms/scale_transform.h"

ScaleTransform::ScaleTransform(Entity* entity, std::vector<KeyFrame> keys,
                               std::string on_finish)
    : KeyFrameTransform("scale", entity, std::move(keys), std::move(on_finish)),
      entity_(entity) {}
