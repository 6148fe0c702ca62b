/*
 * Keeps every resource description of a script in one list per kind, each list owning its
 * descriptions and indexing them by name. The parser fills the lists through Add and checks names
 * through Find. The typed getters load a description on demand through its Get, passing this
 * manager so the description can look up or declare the resources it depends on. Precache and
 * Purge walk all lists by group, while Clear, used by the destructor and by ChangeScript, drops
 * everything.
 */
#include "engine/resources/res_script_manager.h"

#include <exception>
#include <stdexcept>

#include "engine/resources/r_animation.h"
#include "engine/resources/r_distort.h"
#include "engine/resources/r_effect.h"
#include "engine/resources/r_font.h"
#include "engine/resources/r_music.h"
#include "engine/resources/r_particle.h"
#include "engine/resources/r_resource.h"
#include "engine/resources/r_sprite.h"
#include "engine/resources/r_stream.h"
#include "engine/resources/r_string_table.h"
#include "engine/resources/r_target.h"
#include "engine/resources/r_texture.h"
#include "engine/resources/res_script_parser.h"

ResScriptManager::ResScriptManager() = default;

ResScriptManager::ResScriptManager(const std::string& script, ErrorSink sink)
    : sink_(std::move(sink)) {
  Parse(script);
}

ResScriptManager::~ResScriptManager() { Clear(); }

void ResScriptManager::Parse(const std::string& script) {
  // An empty script name parses nothing and logs nothing, so ChangeScript with an empty name just
  // empties the manager.
  if (!script.empty()) ResScriptParser(this).ParseFile(script);
}

void ResScriptManager::Clear() {
  // Newest first, so that a sprite goes before the texture it was cut from.
  for (int kind = kResKindCount - 1; kind >= 0; --kind) {
    KindList& list = lists_[kind];
    // The index goes before the names because its keys are views into those strings.
    list.index.clear();
    list.names.clear();
    while (!list.descs.empty()) list.descs.pop_back();
  }
}

void ResScriptManager::ChangeScript(const std::string& script) {
  Clear();
  Parse(script);
}

ResDesc* ResScriptManager::Find(ResKind kind, std::string_view name) const {
  // kind indexes the array directly, so it must be below kResKindCount.
  const auto& index = lists_[kind].index;
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

ResDesc* ResScriptManager::Add(std::unique_ptr<ResDesc> desc) {
  KindList& list = lists_[desc->kind()];
  // The pointer is taken before the move empties desc.
  ResDesc* added = desc.get();
  list.descs.push_back(std::move(desc));
  auto it = list.index.find(added->name());
  // When the same name is declared again, the index moves to the newest description. The older one
  // stays owned in descs, so ForEach, Precache and Purge still reach it.
  if (it != list.index.end()) {
    it->second = added;
  } else {
    // A deque does not move its strings on push_back, so the views held by earlier index keys stay
    // valid.
    list.names.push_back(added->name());
    list.index.emplace(list.names.back(), added);
  }
  return added;
}

void ResScriptManager::ForEach(
    ResKind kind, const std::function<void(ResDesc&)>& visit) const {
  const auto& descs = lists_[kind].descs;
  for (size_t i = descs.size(); i-- > 0;) visit(*descs[i]);
}

bool ResScriptManager::Precache(int group) {
  for (int kind = 0; kind < kResKindCount; ++kind) {
    const auto& descs = lists_[kind].descs;
    // By index: loading a sprite may declare the texture it names, which
    // appends to another list.
    for (size_t i = descs.size(); i-- > 0;) {
      ResDesc& desc = *descs[i];
      // Group 0 loads every description. A failed load returns at once and leaves the descriptions
      // loaded so far still loaded.
      if (group != 0 && desc.resgroup() != group) continue;
      bool loaded = false;
      try {
        loaded = desc.Get(this);
      } catch (const std::exception& e) {
        // The message starts with the exception's own text and ends with the kind index and name,
        // e.g. "... RESTYPE index 2 res name: hero.png".
        throw std::runtime_error(
            std::string(e.what()) + " can't load resource RESTYPE index " +
            std::to_string(kind) + " res name: " + desc.name());
      } catch (...) {
        throw std::runtime_error(" can't load resource RESTYPE index " +
                                 std::to_string(kind) +
                                 " res name: " + desc.name());
      }
      if (!loaded) return false;
    }
  }
  return true;
}

void ResScriptManager::Purge(int group) {
  for (int kind = kResKindCount - 1; kind >= 0; --kind) {
    for (auto& desc : lists_[kind].descs) {
      // Descriptions keep their names and parameters, so a later Get loads them again.
      if (group == 0 || desc->resgroup() == group) desc->Free();
    }
  }
}

template <class Desc>
Desc* ResScriptManager::FindOrLoadFile(ResKind kind, const std::string& name,
                                       int group) {
  // A declared description is returned whatever the group argument. The cast relies on each
  // description of a kind being the type CreateDesc makes for that kind.
  if (ResDesc* found = Find(kind, name))
    return found->Get(this) ? static_cast<Desc*>(found) : nullptr;
  auto desc = std::make_unique<Desc>(name, group);
  desc->params().filename = name;
  // A file that fails to load is not added, so the next lookup of that name tries the file again.
  if (!desc->Get(this)) return nullptr;
  return static_cast<Desc*>(Add(std::move(desc)));
}

template <class Desc>
Desc* ResScriptManager::FindLoaded(ResKind kind, const std::string& name) {
  ResDesc* found = Find(kind, name);
  // Nothing is declared for an unknown name. A declared one is loaded on its first lookup and
  // gives null if that load fails.
  return found && found->Get(this) ? static_cast<Desc*>(found) : nullptr;
}

void* ResScriptManager::GetResource(const std::string& name, int group,
                                    uint32_t* size) {
  RResource* desc = FindOrLoadFile<RResource>(kResKindResource, name, group);
  // *size is 0 whenever no data is returned.
  if (size) *size = desc ? desc->size() : 0;
  return desc ? desc->data() : nullptr;
}

HTEXTURE ResScriptManager::GetTexture(const std::string& name, int group) {
  RTexture* desc = FindOrLoadFile<RTexture>(kResKindTexture, name, group);
  return desc ? desc->texture() : 0;
}

HEFFECT ResScriptManager::GetEffect(const std::string& name, int group) {
  REffect* desc = FindOrLoadFile<REffect>(kResKindEffect, name, group);
  return desc ? desc->effect() : 0;
}

HMUSIC ResScriptManager::GetMusic(const std::string& name, int group) {
  RMusic* desc = FindOrLoadFile<RMusic>(kResKindMusic, name, group);
  return desc ? desc->music() : 0;
}

HSTREAM ResScriptManager::GetStream(const std::string& name, int group) {
  RStream* desc = FindOrLoadFile<RStream>(kResKindStream, name, group);
  return desc ? desc->stream() : 0;
}

std::shared_ptr<StringTable> ResScriptManager::GetStringTable(
    const std::string& name, int group) {
  RStringTable* desc =
      FindOrLoadFile<RStringTable>(kResKindStringTable, name, group);
  return desc ? desc->table() : nullptr;
}

HTARGET ResScriptManager::GetTarget(const std::string& name) {
  RTarget* desc = FindLoaded<RTarget>(kResKindTarget, name);
  return desc ? desc->target() : 0;
}

std::shared_ptr<hgeSprite> ResScriptManager::GetSprite(
    const std::string& name) {
  RSprite* desc = FindLoaded<RSprite>(kResKindSprite, name);
  return desc ? desc->sprite() : nullptr;
}

std::shared_ptr<hgeAnimation> ResScriptManager::GetAnimation(
    const std::string& name) {
  RAnimation* desc = FindLoaded<RAnimation>(kResKindAnimation, name);
  return desc ? desc->animation() : nullptr;
}

std::shared_ptr<hgeFont> ResScriptManager::GetFont(const std::string& name) {
  RFont* desc = FindLoaded<RFont>(kResKindFont, name);
  return desc ? desc->font() : nullptr;
}

std::shared_ptr<hgeParticleSystem> ResScriptManager::GetParticleSystem(
    const std::string& name) {
  RParticle* desc = FindLoaded<RParticle>(kResKindParticle, name);
  return desc ? desc->particle_system() : nullptr;
}

std::shared_ptr<hgeDistortionMesh> ResScriptManager::GetDistortionMesh(
    const std::string& name) {
  RDistort* desc = FindLoaded<RDistort>(kResKindDistortion, name);
  return desc ? desc->mesh() : nullptr;
}
