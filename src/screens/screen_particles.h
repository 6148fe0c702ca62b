// The particle effects a screen drives: the engine's fire-and-forget
// particle systems and the particle library's effects update with the
// screen, draw over its controls, and stop when the screen is freed. Both
// managers are process-wide (built at start-up); this is the screen's one
// place that talks to them; either may be missing (before start-up, in
// tests), and is then skipped.
#pragma once

class ScreenParticles {
 public:
  void Update(float dt);
  void Render();
  // Removes every engine particle system and stops every particle-library
  // emitter.
  void StopAll();
};
