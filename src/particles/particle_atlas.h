// Packs the frames of the particle pictures of loaded emitters into engine
// textures of at most 1024 x 1024 pixels, so that the particles of many
// emitters share a texture and draw in few batches. Owns the textures.
#pragma once

#include <memory>
#include <vector>

#include "particles/particle_emitter_model.h"
#include "platform/hge.h"

class ParticleAtlas {
 public:
  static constexpr int kMaxSize = 1024;

  explicit ParticleAtlas(HGE* hge) : hge_(hge) {}
  ~ParticleAtlas();
  ParticleAtlas(const ParticleAtlas&) = delete;
  ParticleAtlas& operator=(const ParticleAtlas&) = delete;

  // Loads every distinct picture of the models once, packs their frames
  // and fills the frames of every type. A picture that does not load, or
  // whose frames are larger than a texture, leaves its types plain colour
  // and writes one log line. Replaces textures of an earlier Pack.
  void Pack(const std::vector<std::shared_ptr<ParticleEmitterModel>>& models);
  const std::vector<HTEXTURE>& textures() const { return textures_; }

 private:
  void Free();

  HGE* hge_;
  std::vector<HTEXTURE> textures_;
};
