// The switch stage that makes the entering screen current and lets it load;
// loads the next episode first when the target is not registered.
#pragma once

#include <memory>
#include <string>

#include "iscene_work.h"

class IScreen;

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
