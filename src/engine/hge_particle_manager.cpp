/*
 * Owns the particle systems it launches, updates and draws them each frame, and destroys a system
 * during Update once it has stopped and its particles have died. A pointer returned by Launch goes
 * stale at that point; IsRunning tells whether it is still held.
 */
#include "engine/hge_particle_manager.h"

#include <cstddef>
#include <utility>

hgeParticleSystem* hgeParticleManager::Launch(const hgeParticleSystemInfo& info,
                                              float x, float y) {
  if (systems_.size() >= kMaxSystems) return nullptr;
  auto system = std::make_unique<hgeParticleSystem>(info);
  system->StartAt(x, y);
  // New systems take the manager's current offset, so they match the systems already running.
  system->SetOffset(tx_, ty_);
  systems_.push_back(std::move(system));
  return systems_.back().get();
}

void hgeParticleManager::Update(float dt) {
  for (size_t i = 0; i < systems_.size();) {
    hgeParticleSystem& system = *systems_[i];
    system.Update(dt);
    // Age -2 means stopped. A system with lifetime -1 stays at age -1, so only Remove or RemoveAll
    // end it.
    if (system.GetAge() == -2.0f && system.GetParticlesAlive() == 0) {
      systems_[i] = std::move(systems_.back());
      systems_.pop_back();
      continue;
    }
    ++i;
  }
}

void hgeParticleManager::Render() {
  for (auto& system : systems_) system->Render();
}

bool hgeParticleManager::IsRunning(const hgeParticleSystem* system) const {
  for (const auto& held : systems_) {
    if (held.get() == system) return true;
  }
  return false;
}

void hgeParticleManager::Offset(float tx, float ty) {
  tx_ = tx;
  ty_ = ty;
  for (auto& system : systems_) system->SetOffset(tx, ty);
}

void hgeParticleManager::Remove(const hgeParticleSystem* system) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].get() == system) {
      systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}
