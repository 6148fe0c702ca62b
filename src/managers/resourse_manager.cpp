/*
 * Routes each lookup to one of two ResScriptManagers. The constructor records every name the
 * static script declares, over all resource kinds, and ManagerFor sends those names to the static
 * manager and every other name to the dynamic one. Group loading and freeing through LoadResGroup
 * and FreeResGroup act only on the dynamic manager. The static manager is only ever precached
 * here.
 */
#include "managers/resourse_manager.h"

#include "app/crush_exception.h"

ResourseManager::ResourseManager(const std::string& static_script,
                                 const std::string& dynamic_script)
    : Object("ResourseManager") {
  // Checked before anything is parsed, so a second instance stops the program before it can
  // replace the published pointer.
  if (g_resource_manager) CRUSH("ERROR: second initialize of ResourceManager");
  static_ = std::make_unique<ResScriptManager>(static_script);
  // The names are gathered from the static script only once, here. SwitchResources changes only
  // the dynamic script, so this set stays valid for the whole run.
  for (int kind = 0; kind < kResKindCount; ++kind) {
    static_->ForEach(static_cast<ResKind>(kind), [this](ResDesc& desc) {
      static_names_.insert(desc.name());
    });
  }
  dynamic_ = std::make_unique<ResScriptManager>(dynamic_script);
  g_resource_manager = this;
}

ResourseManager::~ResourseManager() {
  // Clears the global only when it still points at this object, so destroying some other instance
  // never unpublishes the live one.
  if (g_resource_manager == this) g_resource_manager = nullptr;
}

ResScriptManager& ResourseManager::ManagerFor(const std::string& name) {
  // The match is by name alone, whatever the kind. If the static script declares a sprite "btn"
  // and the dynamic one a texture "btn", then GetTexture("btn") still asks the static manager.
  return static_names_.count(name) ? *static_ : *dynamic_;
}

bool ResourseManager::PrecacheStatic(int group) {
  return static_->Precache(group);
}

bool ResourseManager::LoadResGroup(int group) {
  return dynamic_->Precache(group);
}

void ResourseManager::FreeResGroup(int group) { dynamic_->Purge(group); }

void ResourseManager::SwitchResources(const std::string& script) {
  // Calling this twice with "a" reparses only once. The script given to the constructor is never
  // stored here, so switching to it still reparses.
  if (script == dynamic_script_) return;
  dynamic_->ChangeScript(script);
  dynamic_script_ = script;
}

void* ResourseManager::GetResource(const std::string& name, int group,
                                   uint32_t* size) {
  return ManagerFor(name).GetResource(name, group, size);
}
HTEXTURE ResourseManager::GetTexture(const std::string& name, int group) {
  return ManagerFor(name).GetTexture(name, group);
}
HEFFECT ResourseManager::GetEffect(const std::string& name, int group) {
  return ManagerFor(name).GetEffect(name, group);
}
HMUSIC ResourseManager::GetMusic(const std::string& name, int group) {
  return ManagerFor(name).GetMusic(name, group);
}
HSTREAM ResourseManager::GetStream(const std::string& name, int group) {
  return ManagerFor(name).GetStream(name, group);
}
std::shared_ptr<StringTable> ResourseManager::GetStringTable(
    const std::string& name, int group) {
  return ManagerFor(name).GetStringTable(name, group);
}
HTARGET ResourseManager::GetTarget(const std::string& name) {
  return ManagerFor(name).GetTarget(name);
}
std::shared_ptr<hgeSprite> ResourseManager::GetSprite(const std::string& name) {
  return ManagerFor(name).GetSprite(name);
}
std::shared_ptr<hgeAnimation> ResourseManager::GetAnimation(
    const std::string& name) {
  return ManagerFor(name).GetAnimation(name);
}
std::shared_ptr<hgeFont> ResourseManager::GetFont(const std::string& name) {
  return ManagerFor(name).GetFont(name);
}
std::shared_ptr<hgeParticleSystem> ResourseManager::GetParticleSystem(
    const std::string& name) {
  return ManagerFor(name).GetParticleSystem(name);
}
std::shared_ptr<hgeDistortionMesh> ResourseManager::GetDistortionMesh(
    const std::string& name) {
  return ManagerFor(name).GetDistortionMesh(name);
}
