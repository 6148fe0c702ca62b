// The permanent work at the bottom of the stack: the current screen's
// normal update. Never finished.
#pragma once

#include "iscene_work.h"

class SceneWorkUpdate : public ISceneWork {
 public:
  bool Update(float dt) override;
};
