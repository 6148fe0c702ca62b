// The first stage of a switch: the old screen's controls play their leave
// animations.
#pragma once

#include "iscene_work.h"

class SceneWorkAnimationLeave : public ISceneWork {
 public:
  bool Update(float dt) override;

 private:
  bool first_call_ = true;
};
