// The new screen's controls play their enter animations.
#pragma once

#include "iscene_work.h"

class SceneWorkAnimationEnter : public ISceneWork {
 public:
  bool Update(float dt) override;
};
