// The new screen fades in from black.
#pragma once

#include "iscene_work.h"

class SceneWorkUpdateFadeIn : public ISceneWork {
 public:
  bool Update(float dt) override;
};
