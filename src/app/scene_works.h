// The stages of a screen switch and the permanent update at the bottom of
// the scene-work stack. A switch pushes, from the top: leave animation,
// fade-out, freeing, loading, fade-in, enter animation.
#pragma once

#include <memory>
#include <string>

#include "app/iscene_work.h"

class IScreen;

// The permanent work at the bottom of the stack: the current screen's
// normal update. Never finished.
class SceneWorkUpdate : public ISceneWork {
 public:
  bool Update(float dt) override;
};

// The first stage of a switch: the old screen's controls play their leave
// animations.
class SceneWorkAnimationLeave : public ISceneWork {
 public:
  bool Update(float dt) override;

 private:
  bool first_call_ = true;
};

// The old screen fades to black.
class SceneWorkUpdateFadeOut : public ISceneWork {
 public:
  bool Update(float dt) override;
};

// The old screen releases what it loaded.
class SceneWorkFreeResources : public ISceneWork {
 public:
  bool Update(float dt) override;
};

// Makes the entering screen current and lets it load; loads the next
// episode first when the target is not registered.
class SceneWorkLoadResources : public ISceneWork {
 public:
  SceneWorkLoadResources(std::shared_ptr<IScreen> entering, std::string id,
                         std::string param);
  bool Update(float dt) override;

 private:
  std::shared_ptr<IScreen> entering_;
  std::string id_;
  std::string param_;
};

// The new screen fades in from black.
class SceneWorkUpdateFadeIn : public ISceneWork {
 public:
  bool Update(float dt) override;
};

// The new screen's controls play their enter animations.
class SceneWorkAnimationEnter : public ISceneWork {
 public:
  bool Update(float dt) override;
};
