// The binary particle file ("*.ptc"): little-endian, versioned, every count
// and size checked against the bytes left and the bounds of ptc_limits
// before anything is allocated. The layout is in docs/particles.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "particles/particle_description.h"

class PtcFile {
 public:
  static constexpr char kMagic[4] = {'P', 'T', 'C', 'F'};
  static constexpr uint16_t kVersion = 1;

  // The file bytes of a valid description (see ValidateParticleFile).
  static std::string Encode(const ParticleFileDesc& file);
  // On a truncated, oversized, malformed or invalid file returns false with
  // the reason in *error; *file is then unspecified.
  static bool Decode(const void* data, size_t size, ParticleFileDesc* file,
                     std::string* error);
};
