// An entity whose picture advances with a playing sound instead of frame
// time: its sync transform feeds it the growth of the sound's position.
#pragma once

#include "entities/entity.h"

class SyncEntity : public Entity {
 public:
  // Transforms run (with no time passing); the picture does not advance.
  void Update(float dt) override;
  // Advances the picture by delta seconds of sound.
  void SyncUpdate(float delta) override;
};
