// One parsed resource script (and every script it includes): the resource
// descriptions by kind and name, loaded lazily on first lookup or a whole
// group at a time by Precache, freed again by Purge.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/res_desc.h"
#include "platform/hge.h"

class hgeSprite;
class hgeAnimation;
class hgeFont;
class hgeParticleSystem;
class hgeDistortionMesh;
class StringTable;

class ResScriptManager {
 public:
  // Receives each error line of a script; by default the engine log.
  using ErrorSink = std::function<void(const std::string& line)>;

  // An empty manager.
  ResScriptManager();
  // Parses the script (and its includes); errors go to the sink.
  explicit ResScriptManager(const std::string& script, ErrorSink sink = {});
  ResScriptManager(const ResScriptManager&) = delete;
  ResScriptManager& operator=(const ResScriptManager&) = delete;
  ~ResScriptManager();

  // Frees and deletes every description, then parses the new script.
  void ChangeScript(const std::string& script);
  // Loads every resource of the group now (0 = every resource). Stops at
  // the first resource that cannot be loaded and returns false. A loading
  // exception becomes a std::runtime_error naming the resource.
  bool Precache(int group = 0);
  // Frees the loaded objects of the group (0 = all); descriptions stay.
  void Purge(int group = 0);

  // Lookups: the loaded object (loaded on first use) or none. These six
  // load a file of that very name when it is not declared, and declare it
  // in the given group.
  void* GetResource(const std::string& name, int group = 0,
                    uint32_t* size = nullptr);
  HTEXTURE GetTexture(const std::string& name, int group = 0);
  HEFFECT GetEffect(const std::string& name, int group = 0);
  HMUSIC GetMusic(const std::string& name, int group = 0);
  HSTREAM GetStream(const std::string& name, int group = 0);
  std::shared_ptr<StringTable> GetStringTable(const std::string& name,
                                              int group = 0);
  // These return none for a name that is not declared.
  HTARGET GetTarget(const std::string& name);
  std::shared_ptr<hgeSprite> GetSprite(const std::string& name);
  std::shared_ptr<hgeAnimation> GetAnimation(const std::string& name);
  std::shared_ptr<hgeFont> GetFont(const std::string& name);
  std::shared_ptr<hgeParticleSystem> GetParticleSystem(const std::string& name);
  std::shared_ptr<hgeDistortionMesh> GetDistortionMesh(const std::string& name);

  // The description of that kind and name, or null; nothing is loaded.
  ResDesc* Find(ResKind kind, std::string_view name) const;
  // Declares a description at the head of its kind's list. The caller has
  // made sure the name is new for that kind.
  ResDesc* Add(std::unique_ptr<ResDesc> desc);
  // Visits the descriptions of a kind in list order (newest first).
  void ForEach(ResKind kind, const std::function<void(ResDesc&)>& visit) const;

  const ErrorSink& error_sink() const { return sink_; }

 private:
  // A kind's descriptions in declaration order (the list head is the back)
  // with a name index for lookups. The index is keyed by views of its own
  // copies of the names (a deque keeps them in place), so a lookup takes
  // the caller's view as it is, with no copy, and compares inside the
  // index instead of reaching into the descriptions.
  struct KindList {
    std::vector<std::unique_ptr<ResDesc>> descs;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, ResDesc*> index;
  };

  void Clear();
  void Parse(const std::string& script);
  // Finds a declared file resource or declares one named after its file.
  template <class Desc>
  Desc* FindOrLoadFile(ResKind kind, const std::string& name, int group);
  template <class Desc>
  Desc* FindLoaded(ResKind kind, const std::string& name);

  std::array<KindList, kResKindCount> lists_;
  ErrorSink sink_;
};
