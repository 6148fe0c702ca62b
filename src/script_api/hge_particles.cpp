// Particle functions of the `hge` library: fire-and-forget effects, either
// a copy of an engine particle system ("Particle" resources) or a
// particle-library effect, on the current screen's particle layer.
#include <string>

#include "app/globals.h"
#include "engine/hge_particle_manager.h"
#include "engine/hge_particle_system.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles_manager.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// An unknown resource, one without a description, a missing or full
// manager: nothing happens.
int hge_fire_particles(lua_State* L) {
  const std::string name = script::arg_string(L, 1, "fire_particles");
  const float x = static_cast<float>(script::arg_number(L, 2));
  const float y = static_cast<float>(script::arg_number(L, 3));
  if (!g_resource_manager || !g_particle_manager) return 0;
  auto system = g_resource_manager->GetParticleSystem(name);
  if (system && system->HasInfo())
    g_particle_manager->Launch(system->GetInfo(), x, y);
  return 0;
}

int hge_fire_particles_magic(lua_State* L) {
  const char* kName = "fire_particles_magic";
  const std::string emitter = script::arg_string(L, 1, kName);
  const float x = static_cast<float>(script::arg_number(L, 2));
  const float y = static_cast<float>(script::arg_number(L, 3));
  const std::string on_finish =
      lua_isnoneornil(L, 4) ? "" : script::arg_string(L, 4, kName);
  RequireMagicParticlesManager().Fire(emitter, x, y, on_finish);
  return 0;
}

}  // namespace

const luaL_Reg kHgeParticlesFunctions[] = {
    HGE_SCRIPT_FUNCTION("fire_particles", hge_fire_particles),
    HGE_SCRIPT_FUNCTION("fire_particles_magic", hge_fire_particles_magic),
    {nullptr, nullptr}};
