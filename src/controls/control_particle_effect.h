// A particle-library effect attached to a control by a script
// (control_attach_magic_particles): the control advances and draws it and
// drops it once its run has ended.
#pragma once

#include <memory>

#include "controls/icontrol_effect.h"

class MagicParticles;

class ControlParticleEffect : public IControlEffect {
 public:
  explicit ControlParticleEffect(std::shared_ptr<MagicParticles> effect);

  void Update(float dt) override;
  void Render() override;
  bool IsAlive() const override;

  const std::shared_ptr<MagicParticles>& GetEffect() const { return effect_; }

 private:
  std::shared_ptr<MagicParticles> effect_;
};
