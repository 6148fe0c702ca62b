// The readable form of a particle description: one "name = value" line per
// field of the 128-byte record, "#" comments, colours as four numbers
// "r g b a". Used by the particle tool so that game makers can write and
// review description files.
#pragma once

#include <string>

#include "engine/hge_particle_system.h"

// Every field, in record order, with values that read back exactly.
std::string ParticleInfoToText(const hgeParticleSystemInfo& info);
// Fields not named keep their value in *info. On an unknown name, a
// malformed value or a repeated field returns false with the line number in
// *error.
bool ParticleInfoFromText(const std::string& text, hgeParticleSystemInfo* info,
                          std::string* error);
