// One particle effect as controls, graphic entities and screens hold it: a
// running copy of a loaded emitter, the count it drew last, and the global
// script function called once when a non-looping run ends. Created by
// MagicParticlesManager; main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/object.h"
#include "particles/particle_emitter.h"
#include "platform/hge.h"

class MagicParticles : public Object {
 public:
  // Name "no id" and no emitter: every operation but GetState and GetName
  // is the fatal error "Assert error: not initialized. m_sharedEmitter".
  MagicParticles();
  // Takes a started duplicate of a loaded emitter; state 1.
  MagicParticles(HGE* hge, std::shared_ptr<ParticleEmitter> emitter,
                 const std::string& finish_callback);

  // Sets the name to "MagicParticles:" and returns it; it is the first
  // argument of the finish callback.
  const std::string& GetName() const override;

  // Advances the emitter by dt seconds. When a run ends, stops the emitter
  // and calls the finish callback (if any) with ("MagicParticles:", emitter
  // name); a stopped emitter is not advanced, so that happens once.
  void Update(float dt);
  // Draws the particles; the state becomes the count drawn.
  void Render();
  // True while the emitter is not stopped.
  bool IsAlive() const;
  // No new particles; the living ones live out.
  void StopEmission();
  // Stops the emitter (no particles left); state 0.
  void Stop();
  // Starts again from the beginning of the emitter's interval, looping as
  // asked; state 1.
  void Restart(bool loop);
  // With move_particles the living particles move along; otherwise they
  // stay and only new ones start at the new place.
  void SetPosition(float x, float y, bool move_particles);

  // 1 after creation or restart, 0 after Stop, else the count drawn last.
  int GetState() const { return state_; }
  const std::string& GetEmitterName() const;
  const std::shared_ptr<ParticleEmitter>& GetEmitter() const {
    return emitter_;
  }
  const std::string& GetFinishCallback() const { return finish_callback_; }
  void SetFinishCallback(const std::string& name) { finish_callback_ = name; }

 private:
  ParticleEmitter& Emitter() const;

  HGE* hge_ = nullptr;
  int state_ = 0;
  std::shared_ptr<ParticleEmitter> emitter_;
  std::string finish_callback_;
};
