// What every running copy of one loaded emitter shares: its description,
// its particle types with their curves baked into tables over life, and the
// atlas frames of their pictures (filled in when the textures are packed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "particles/particle_description.h"
#include "platform/hge.h"

// One frame of a particle picture as drawn: texture and corners in texture
// coordinates. Texture 0 draws plain colour (a picture that did not load).
struct ParticleFrame {
  HTEXTURE tex = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class ParticleEmitterModel {
 public:
  static constexpr int kTableSize = 64;
  // Additive ("intensive" types) and alpha blending, as engine blend modes.
  static constexpr int kAdditiveBlend =
      BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
  static constexpr int kAlphaBlend =
      BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;

  struct Type {
    const ParticleTypeDesc* desc = nullptr;
    size_t sub = 0;  // index of its sub-emitter
    int blend = kAlphaBlend;
    std::array<uint32_t, kTableSize> color{};  // ARGB over life
    std::array<float, kTableSize> size{};      // size factor over life
    ParticleImage image;                       // the picture it draws from
    std::vector<ParticleFrame> frames;         // frame_count frames
  };

  // `picture_folder` is where the pictures' paths start ("" or ending in
  // '/').
  ParticleEmitterModel(EmitterDesc desc,
                       const std::vector<ParticleImage>& images,
                       std::string picture_folder);
  ParticleEmitterModel(const ParticleEmitterModel&) = delete;
  ParticleEmitterModel& operator=(const ParticleEmitterModel&) = delete;

  const EmitterDesc& desc() const { return desc_; }
  const std::string& picture_folder() const { return picture_folder_; }
  // Sub-emitter by sub-emitter, each one's types in file order.
  const std::vector<Type>& types() const { return types_; }
  std::vector<Type>& types() { return types_; }
  // Emission is over once the timeline is past the last burst and at the
  // end of the last rate window (both clipped to the interval's end).
  double last_burst() const { return last_burst_; }
  double last_rate_end() const { return last_rate_end_; }

  // The value of a curve at t; `fallback` for an empty curve.
  static float Evaluate(const std::vector<ParticleKey>& keys, float t,
                        float fallback);
  static uint32_t EvaluateColor(const std::vector<ParticleColorKey>& keys,
                                float t);

 private:
  EmitterDesc desc_;
  std::string picture_folder_;
  std::vector<Type> types_;
  double last_burst_ = -1;
  double last_rate_end_ = 0;
};
