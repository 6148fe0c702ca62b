// Fire-and-forget particle systems: up to 100, each destroyed once it has
// stopped and its last particle has died.
#pragma once

#include <memory>
#include <vector>

#include "engine/hge_particle_system.h"

class hgeParticleManager {
 public:
  static constexpr size_t kMaxSystems = 100;

  // A new system from the description, started at (x, y); nullptr when
  // the manager is full. The manager owns it.
  hgeParticleSystem* Launch(const hgeParticleSystemInfo& info, float x,
                            float y);
  void Update(float dt);
  void Render();
  bool IsRunning(const hgeParticleSystem* system) const;
  // Sets the offset of the manager and of every system it holds.
  void Offset(float tx, float ty);
  void GetOffset(float* tx, float* ty) const {
    *tx = tx_;
    *ty = ty_;
  }
  void Remove(const hgeParticleSystem* system);
  void RemoveAll() { systems_.clear(); }
  size_t GetCount() const { return systems_.size(); }

 private:
  std::vector<std::unique_ptr<hgeParticleSystem>> systems_;
  float tx_ = 0.0f, ty_ = 0.0f;
};
