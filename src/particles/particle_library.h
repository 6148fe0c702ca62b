// The particle-effects library: opens particle files, loads their emitters
// with the library's defaults, packs the pictures of every loaded emitter
// into engine textures and finds loaded emitters by name. Running effects
// are duplicates of the loaded emitters (ParticleEmitter::Duplicate).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particles/particle_atlas.h"
#include "particles/particle_description.h"
#include "particles/particle_emitter.h"
#include "platform/hge.h"

class ParticleLibrary {
 public:
  // Without an engine nothing is read through it, nothing is logged and no
  // textures are made (OpenData still works).
  explicit ParticleLibrary(HGE* hge) : hge_(hge), atlas_(hge) {}
  ParticleLibrary(const ParticleLibrary&) = delete;
  ParticleLibrary& operator=(const ParticleLibrary&) = delete;

  // For every emitter loaded afterwards.
  void SetDefaults(const ParticleDefaults& defaults) { defaults_ = defaults; }
  const ParticleDefaults& GetDefaults() const { return defaults_; }

  // Reads a particle file through the engine (packs first, then the disk);
  // its pictures are looked up in the file's folder. Returns a handle > 0,
  // or 0: a file that does not open is skipped silently, a broken one with
  // one log line "WARNING: broken particle file '<path>': <reason>".
  int OpenFile(const std::string& path);
  // The same for the bytes of a file; `label` names it in the log line.
  int OpenData(const void* data, size_t size, const std::string& label,
               const std::string& picture_folder);
  // "folder/emitter" of every emitter of an open file, in file order.
  std::vector<std::string> EmitterPaths(int file) const;
  // A stopped emitter of an open file, kept among the loaded emitters;
  // null for an unknown file or path.
  std::shared_ptr<ParticleEmitter> LoadEmitter(int file,
                                               const std::string& path);
  // Packs the pictures of every loaded emitter (again) into textures.
  void PackTextures();
  // Forgets the open files; loaded emitters stay usable.
  void CloseFiles() { files_.clear(); }

  const std::vector<std::shared_ptr<ParticleEmitter>>& emitters() const {
    return emitters_;
  }
  // The first loaded emitter of that exact name, or null.
  std::shared_ptr<ParticleEmitter> Find(const std::string& name) const;
  const std::vector<HTEXTURE>& textures() const { return atlas_.textures(); }

 private:
  struct File {
    int handle;
    std::string picture_folder;
    ParticleFileDesc desc;
  };
  const File* FindFile(int handle) const;

  HGE* hge_;
  ParticleDefaults defaults_;
  std::vector<File> files_;
  int next_handle_ = 1;
  std::vector<std::shared_ptr<ParticleEmitterModel>> models_;
  std::vector<std::shared_ptr<ParticleEmitter>> emitters_;
  ParticleAtlas atlas_;
};
