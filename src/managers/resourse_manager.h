// The process-wide resource service: a static resource script whose assets
// live for the whole run, and a dynamic one the game swaps per episode.
// Every lookup by name goes to the static script when it declares that name
// (of any kind), otherwise to the dynamic one. The returned objects belong
// to the manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/globals.h"
#include "app/object.h"
#include "engine/resources/res_script_manager.h"

class ResourseManager : public Object {
 public:
  // Parses both scripts; an empty dynamic name gives an empty dynamic
  // manager. Only one may exist at a time: it publishes itself as
  // g_resource_manager (app/globals.h) until destroyed; a second one is a
  // fatal error.
  ResourseManager(const std::string& static_script,
                  const std::string& dynamic_script);
  ~ResourseManager() override;

  // Loads a group of the static script now (the loading screen does 1..16).
  bool PrecacheStatic(int group);
  // Loads / frees a group of the dynamic script.
  bool LoadResGroup(int group);
  void FreeResGroup(int group);
  // Reparses the dynamic manager from script unless it was the script of
  // the last switch (the script given at creation does not count).
  void SwitchResources(const std::string& script);

  void* GetResource(const std::string& name, int group = 0,
                    uint32_t* size = nullptr);
  HTEXTURE GetTexture(const std::string& name, int group = 0);
  HEFFECT GetEffect(const std::string& name, int group = 0);
  HMUSIC GetMusic(const std::string& name, int group = 0);
  HSTREAM GetStream(const std::string& name, int group = 0);
  std::shared_ptr<StringTable> GetStringTable(const std::string& name,
                                              int group = 0);
  HTARGET GetTarget(const std::string& name);
  std::shared_ptr<hgeSprite> GetSprite(const std::string& name);
  std::shared_ptr<hgeAnimation> GetAnimation(const std::string& name);
  std::shared_ptr<hgeFont> GetFont(const std::string& name);
  std::shared_ptr<hgeParticleSystem> GetParticleSystem(const std::string& name);
  std::shared_ptr<hgeDistortionMesh> GetDistortionMesh(const std::string& name);

  ResScriptManager& static_manager() { return *static_; }
  ResScriptManager& dynamic_manager() { return *dynamic_; }

 private:
  ResScriptManager& ManagerFor(const std::string& name);

  std::unique_ptr<ResScriptManager> static_;
  std::unordered_set<std::string> static_names_;
  std::unique_ptr<ResScriptManager> dynamic_;
  std::string dynamic_script_;
};
