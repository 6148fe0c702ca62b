#include "screens/screen_particles.h"

void ScreenParticles::Update(float) {
  // SEAM (particles): the engine particle manager, then the particle-library
  // manager, update with dt.
}

void ScreenParticles::Render() {
  // SEAM (particles): the engine particle systems, then the particle-library
  // effects, draw.
}

void ScreenParticles::StopAll() {
  // SEAM (particles): every engine particle system is removed and every
  // particle-library emitter stopped.
}
