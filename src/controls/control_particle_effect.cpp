/*
 * Forwards update, drawing and the liveness check to the shared effect; each call dereferences
 * effect_ without a null check.
 */
#include "controls/control_particle_effect.h"

#include "particles/magic_particles.h"

ControlParticleEffect::ControlParticleEffect(
    std::shared_ptr<MagicParticles> effect)
    : effect_(std::move(effect)) {}

void ControlParticleEffect::Update(float dt) { effect_->Update(dt); }

void ControlParticleEffect::Render() { effect_->Render(); }

bool ControlParticleEffect::IsAlive() const { return effect_->IsAlive(); }
