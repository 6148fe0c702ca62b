// Loads every emitter of the particle files ("*.ptc") of a folder at start,
// makes effects (MagicParticles) by emitter name and keeps the free-running
// ones, which screens update and draw each frame. One instance per process,
// named "MagicParticlesManager"; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/object.h"
#include "particles/magic_particles.h"
#include "particles/particle_library.h"
#include "platform/hge.h"

class MagicParticlesManager : public Object {
 public:
  // Loads "*.ptc" of `folder` (ending in '/', normally "assets/particles/")
  // found through the engine's file enumeration, packs the pictures and
  // stops every loaded emitter. Without an engine: the fatal error "can't
  // get TEMP path...". A file that does not open is skipped; a broken one is
  // skipped with one log line.
  MagicParticlesManager(HGE* hge, const std::string& folder);
  ~MagicParticlesManager() override;

  // A started effect of the first loaded emitter named exactly
  // `emitter_name`, at (x, y); it loops when `loop` is set or the name
  // contains "_loop". An unknown name is logged and is the fatal error
  // "can't find emitter by name: '<name>'".
  std::shared_ptr<MagicParticles> Create(const std::string& emitter_name,
                                         float x, float y, bool loop,
                                         const std::string& finish_callback);
  // A free-running effect: created without looping, kept in the active list
  // and updated once by 0.0001 s.
  void Fire(const std::string& emitter_name, float x, float y,
            const std::string& finish_callback);
  // Updates every active effect in list order, then drops those whose state
  // is 0 (stopped, or drew nothing at the last RenderAll).
  void UpdateAll(float dt);
  void RenderAll();
  // Stops every active effect (they leave at the next UpdateAll).
  void StopAll();

  const std::vector<std::shared_ptr<MagicParticles>>& GetActive() const {
    return active_;
  }
  const ParticleLibrary& GetLibrary() const { return library_; }

 private:
  HGE* hge_;
  ParticleLibrary library_;
  std::vector<std::shared_ptr<MagicParticles>> active_;
};

// The process-wide manager (g_magic_particles_manager, app/globals.h) for
// entities, controls and script functions; without one (only before
// start-up or in a test) the fatal error "no particle-effects manager".
MagicParticlesManager& RequireMagicParticlesManager();
