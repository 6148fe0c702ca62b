// The readable description from which particle files are built: one
// "key values..." line per setting, "#" comments, blocks opened by
// "folder", "emitter", "sub" and "type" lines. Format writes every setting
// so that a description read back from a file is complete and reviewable.
// The grammar is in docs/particles.md.
#pragma once

#include <string>

#include "particles/particle_description.h"

class PtcText {
 public:
  static constexpr size_t kMaxTextSize = 4u << 20;

  // On a fault returns false with "line N: reason" in *error.
  static bool Parse(const std::string& text, ParticleFileDesc* file,
                    std::string* error);
  // The canonical text of a description: Parse(Format(d)) gives d back.
  static std::string Format(const ParticleFileDesc& file);
};
