// The old screen fades to black.
#pragma once

#include "iscene_work.h"

class SceneWorkUpdateFadeOut : public ISceneWork {
 public:
  bool Update(float dt) override;
};
