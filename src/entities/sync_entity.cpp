/*
 * Frame updates run transforms at zero time; sound deltas advance the picture.
 */
#include "entities/sync_entity.h"

#include "entities/entity_strategies.h"

void SyncEntity::Update(float) { UpdateTransforms(0.0f); }

void SyncEntity::SyncUpdate(float delta) { strategy().Update(delta); }
