// Checks resource scripts the way the game reads them: every script error
// line, every resource whose file is missing, every sprite, animation or
// distortion whose texture is neither declared nor a file, and every
// particle system whose sprite is not declared. Files are looked up like
// the game does (attached packs first, then the disk).
//
//   rescheck [--pack FILE]... SCRIPT...
//
// Exit status: 0 when everything is fine, 1 when anything is wrong, 2 on
// bad usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/resources/res_desc.h"
#include "engine/resources/res_script_manager.h"

namespace {

const char* const kKindNames[kResKindCount] = {
    "Script",   "Resource",   "Texture",    "Sound",     "Music",
    "Stream",   "Target",     "Sprite",     "Animation", "Font",
    "Particle", "Distortion", "StringTable"};

bool FileExists(const std::string& file) {
  if (file.empty()) return false;
  void* data = g_hge->Resource_Load(file.c_str(), nullptr);
  if (!data) return false;
  g_hge->Resource_Free(data);
  return true;
}

bool TakesFile(ResKind kind) {
  switch (kind) {
    case kResKindResource:
    case kResKindTexture:
    case kResKindEffect:
    case kResKindMusic:
    case kResKindStream:
    case kResKindFont:
    case kResKindParticle:
    case kResKindStringTable:
      return true;
    default:
      return false;
  }
}

bool TakesTexture(ResKind kind) {
  return kind == kResKindSprite || kind == kResKindAnimation ||
         kind == kResKindDistortion;
}

// Problems of the descriptions of one manager; returns how many.
int CheckDescriptions(const std::string& script, ResScriptManager& manager) {
  int problems = 0;
  auto report = [&](const ResDesc& desc, const std::string& what) {
    std::printf("%s: %s '%s': %s\n", script.c_str(), kKindNames[desc.kind()],
                desc.name().c_str(), what.c_str());
    ++problems;
  };
  for (int k = kResKindResource; k < kResKindCount; ++k) {
    const ResKind kind = static_cast<ResKind>(k);
    manager.ForEach(kind, [&](ResDesc& desc) {
      const ResDesc::Params& p = desc.params();
      if (TakesFile(kind) && !FileExists(p.filename))
        report(desc, "file '" + p.filename + "' not found.");
      if (TakesTexture(kind) && !manager.Find(kResKindTexture, p.texture) &&
          !FileExists(p.texture))
        report(desc,
               "texture '" + p.texture + "' is neither declared nor a file.");
      if (kind == kResKindParticle && !manager.Find(kResKindSprite, p.sprite))
        report(desc, "sprite '" + p.sprite + "' is not declared.");
    });
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> packs, scripts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pack") == 0 && i + 1 < argc) {
      packs.push_back(argv[++i]);
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: rescheck [--pack FILE]... SCRIPT...\n");
      return 2;
    } else {
      scripts.push_back(argv[i]);
    }
  }
  if (scripts.empty()) {
    std::fprintf(stderr, "usage: rescheck [--pack FILE]... SCRIPT...\n");
    return 2;
  }

  g_hge = hgeCreate(HGE_VERSION);
  for (const std::string& pack : packs) {
    if (!g_hge->Resource_AttachPack(pack.c_str())) {
      std::printf("%s: pack not found.\n", pack.c_str());
      g_hge->Release();
      return 1;
    }
  }

  int problems = 0;
  for (const std::string& script : scripts) {
    ResScriptManager manager(script, [&problems](const std::string& line) {
      std::printf("%s\n", line.c_str());
      ++problems;
    });
    problems += CheckDescriptions(script, manager);
  }
  if (problems == 0)
    std::printf("%zu script(s) checked, no problems.\n", scripts.size());
  g_hge->Release();
  g_hge = nullptr;
  return problems == 0 ? 0 : 1;
}
