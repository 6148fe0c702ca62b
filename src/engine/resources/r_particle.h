// An engine particle system read from its description file, drawing its
// particles with a sprite of the same script.
#pragma once

#include <memory>

#include "engine/resources/res_desc.h"

class hgeParticleSystem;
class hgeSprite;

class RParticle : public ResDesc {
 public:
  RParticle(std::string name, int resgroup = 0)
      : ResDesc(kResKindParticle, std::move(name), resgroup) {}

  bool Get(ResScriptManager* manager) override;
  void Free() override {
    system_.reset();
    sprite_.reset();
  }
  bool IsLoaded() const override { return system_ != nullptr; }
  bool TakesParameter(int keyword) const override;

  const std::shared_ptr<hgeParticleSystem>& particle_system() const {
    return system_;
  }

 private:
  std::shared_ptr<hgeParticleSystem> system_;
  // Kept alive for as long as the system draws with it.
  std::shared_ptr<hgeSprite> sprite_;
};
