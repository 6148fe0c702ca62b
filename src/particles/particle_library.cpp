/*
 * Keeps decoded particle files under integer handles and builds emitters from them on request.
 * Emitters are addressed as "folder/emitter" within a file. Each load creates a fresh model, and
 * the library keeps both the models and the emitters so PackTextures can fill their frames and
 * Find can return them.
 */
#include "particles/particle_library.h"

#include "particles/ptc_file.h"

// Without an engine nothing is loaded, and 0, the failure handle, is returned. Picture paths start
// at the file path up to and including its last '/': "fx/fire" gives "fx/", and a path without '/'
// gives "".
int ParticleLibrary::OpenFile(const std::string& path) {
  if (!hge_) return 0;
  uint32_t size = 0;
  void* data = hge_->Resource_Load(path.c_str(), &size);
  if (!data) return 0;
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const int handle = OpenData(data, size, path, folder);
  // The loaded buffer is freed as soon as decoding returns, so the decoded description must not
  // depend on it.
  hge_->Resource_Free(data);
  return handle;
}

// A failed decode uses up no handle; successful files take consecutive handles.
int ParticleLibrary::OpenData(const void* data, size_t size,
                              const std::string& label,
                              const std::string& picture_folder) {
  File file{next_handle_, picture_folder, {}};
  std::string error;
  if (!PtcFile::Decode(data, size, &file.desc, &error)) {
    if (hge_)
      hge_->System_Log("WARNING: broken particle file '%s': %s", label.c_str(),
                       error.c_str());
    return 0;
  }
  files_.push_back(std::move(file));
  return next_handle_++;
}

const ParticleLibrary::File* ParticleLibrary::FindFile(int handle) const {
  for (const File& file : files_)
    if (file.handle == handle) return &file;
  return nullptr;
}

std::vector<std::string> ParticleLibrary::EmitterPaths(int handle) const {
  std::vector<std::string> paths;
  if (const File* file = FindFile(handle))
    for (const ParticleFolder& folder : file->desc.folders)
      for (const EmitterDesc& emitter : folder.emitters)
        paths.push_back(folder.name + "/" + emitter.name);
  return paths;
}

// Each call builds a new model from a copy of the description, even for a path loaded before; the
// first matching folder/emitter pair wins.
std::shared_ptr<ParticleEmitter> ParticleLibrary::LoadEmitter(
    int handle, const std::string& path) {
  const File* file = FindFile(handle);
  if (!file) return nullptr;
  for (const ParticleFolder& folder : file->desc.folders) {
    for (const EmitterDesc& emitter : folder.emitters) {
      if (folder.name + "/" + emitter.name != path) continue;
      auto model = std::make_shared<ParticleEmitterModel>(
          emitter, file->desc.images, file->picture_folder);
      models_.push_back(model);
      emitters_.push_back(std::make_shared<ParticleEmitter>(model, defaults_));
      return emitters_.back();
    }
  }
  return nullptr;
}

// Only the models loaded so far are passed to the atlas.
void ParticleLibrary::PackTextures() { atlas_.Pack(models_); }

// Matches the emitter name alone, not its folder, and returns the library's own instance; the
// first loaded match wins.
std::shared_ptr<ParticleEmitter> ParticleLibrary::Find(
    const std::string& name) const {
  for (const auto& emitter : emitters_)
    if (emitter->GetName() == name) return emitter;
  return nullptr;
}
