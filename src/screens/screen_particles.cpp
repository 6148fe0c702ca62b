/*
 * Forwards a screen's update, render and stop calls to the two global particle managers, skipping
 * whichever is null.
 */
#include "screens/screen_particles.h"

#include "app/globals.h"
#include "engine/hge_particle_manager.h"
#include "particles/magic_particles_manager.h"

void ScreenParticles::Update(float dt) {
  if (g_particle_manager) g_particle_manager->Update(dt);
  if (g_magic_particles_manager) g_magic_particles_manager->UpdateAll(dt);
}

void ScreenParticles::Render() {
  if (g_particle_manager) g_particle_manager->Render();
  // Library effects render after the engine's, so they appear above them.
  if (g_magic_particles_manager) g_magic_particles_manager->RenderAll();
}

void ScreenParticles::StopAll() {
  if (g_particle_manager) g_particle_manager->RemoveAll();
  if (g_magic_particles_manager) g_magic_particles_manager->StopAll();
}
