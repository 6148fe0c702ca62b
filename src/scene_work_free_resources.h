// The old screen releases what it loaded.
#pragma once

#include "iscene_work.h"

class SceneWorkFreeResources : public ISceneWork {
 public:
  bool Update(float dt) override;
};
