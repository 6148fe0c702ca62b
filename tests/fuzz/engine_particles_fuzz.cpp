// Fuzz harness of the engine's particle descriptions (the binary records a
// resource script's Particle names): any bytes either give the "can't be
// loaded" line or a system that emits, moves and draws a bounded number of
// particles for any rates, lives, speeds and colours, NaN and infinities
// included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "support/fake_hge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeHge* hge = [] {
    auto* fake = new FakeHge;
    // Halfway draws reach both ends of every range's arithmetic.
    fake->random_float = [](float min, float max) {
      return min + (max - min) * 0.5f;
    };
    return fake;
  }();
  hge->files.clear();
  hge->log.clear();
  hge->AddFile("fuzz.psi",
               std::string(reinterpret_cast<const char*>(data), size));
  hgeSprite sprite(0, 0, 0, 16, 16);
  hgeParticleSystem system("fuzz.psi", &sprite);
  system.TrackBoundingBox(size % 2 == 0);
  system.StartAt(100, 100);
  for (int frame = 0; frame < 32; ++frame) {
    system.Relocate(100.0f + frame * 7.0f, 100.0f, frame % 2 == 0);
    system.Update(frame % 3 == 0 ? 0.5f : 1.0f / 60.0f);
  }
  system.Render();
  hgeRect box;
  system.GetBoundingBox(&box);
  if (system.GetParticlesAlive() > hgeParticleSystem::kMaxParticles)
    __builtin_trap();
  return 0;
}
