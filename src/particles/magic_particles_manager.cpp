/*
 * Builds the emitter library once at construction and hands out effects made from it. Create
 * copies a loaded emitter so that each effect runs with its own seed and position, and Fire also
 * keeps the effect in the active list. UpdateAll, RenderAll and StopAll work on that list, which
 * drops an effect once its state is 0. The loaded emitters are stopped after loading and serve
 * only as templates for the copies.
 */
#include "particles/magic_particles_manager.h"

#include <algorithm>
#include <climits>

#include "app/crush_exception.h"
#include "app/globals.h"

namespace {

HGE* RequireEngine(HGE* hge) {
  if (!hge) CRUSH("can't get TEMP path...");
  return hge;
}

}  // namespace

MagicParticlesManager::MagicParticlesManager(HGE* hge,
                                             const std::string& folder)
    : Object("MagicParticlesManager"), hge_(RequireEngine(hge)), library_(hge) {
  ParticleDefaults defaults;
  defaults.interpolation = true;
  defaults.loop = false;
  defaults.position_mode = 0;
  library_.SetDefaults(defaults);

  // Names first: opening a file must not disturb the enumeration.
  std::vector<std::string> names;
  for (const char* name = hge_->Resource_EnumFiles((folder + "*.ptc").c_str());
       name; name = hge_->Resource_EnumFiles())
    names.push_back(name);
  for (const std::string& name : names) {
    // A file that does not open gives 0 and adds no emitters.
    const int file = library_.OpenFile(folder + name);
    if (!file) continue;
    for (const std::string& path : library_.EmitterPaths(file))
      library_.LoadEmitter(file, path);
  }
  library_.PackTextures();
  library_.CloseFiles();
  for (const auto& emitter : library_.emitters()) emitter->Stop();
}

MagicParticlesManager::~MagicParticlesManager() = default;

std::shared_ptr<MagicParticles> MagicParticlesManager::Create(
    const std::string& emitter_name, float x, float y, bool loop,
    const std::string& finish_callback) {
  const std::shared_ptr<ParticleEmitter> loaded = library_.Find(emitter_name);
  if (!loaded) {
    const std::string text =
        "can't find emitter by name: '" + emitter_name + "'";
    hge_->System_Log("%s", text.c_str());
    CRUSH(text);
  }
  std::shared_ptr<ParticleEmitter> emitter = loaded->Duplicate();
  emitter->Stop();
  // A random seed in 1..INT_MAX gives each copy of the same emitter different particles.
  emitter->SetSeed(static_cast<uint32_t>(hge_->Random_Int(1, INT_MAX)));
  emitter->SetPosition(x, y);
  emitter->Start();
  // The name rule still applies when Fire passes false: an emitter named "fire_loop" loops anyway.
  if (loop || emitter_name.find("_loop") != std::string::npos)
    emitter->SetLoop(true);
  return std::make_shared<MagicParticles>(hge_, std::move(emitter),
                                          finish_callback);
}

void MagicParticlesManager::Fire(const std::string& emitter_name, float x,
                                 float y, const std::string& finish_callback) {
  std::shared_ptr<MagicParticles> effect =
      Create(emitter_name, x, y, false, finish_callback);
  active_.push_back(effect);
  effect->Update(0.0001f);
}

void MagicParticlesManager::UpdateAll(float dt) {
  // A finish callback may fire or stop effects: walk a copy of the list.
  const std::vector<std::shared_ptr<MagicParticles>> effects = active_;
  for (const auto& effect : effects) effect->Update(dt);
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [](const std::shared_ptr<MagicParticles>& e) {
                                 // State 0 comes from Stop, or from a Render that drew no
                                 // particles.
                                 return e->GetState() == 0;
                               }),
                active_.end());
}

void MagicParticlesManager::RenderAll() {
  for (const auto& effect : active_) effect->Render();
}

void MagicParticlesManager::StopAll() {
  for (const auto& effect : active_) effect->Stop();
}

MagicParticlesManager& RequireMagicParticlesManager() {
  if (!g_magic_particles_manager) CRUSH("no particle-effects manager");
  return *g_magic_particles_manager;
}
