// Shared pieces of the particle tests: particle files made from text
// descriptions, an engine that serves files from memory and records the
// quads drawn, and a small description builder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "particles/ptc_file.h"
#include "particles/ptc_text.h"
#include "support/logging_hge.h"

// The file bytes of a text description (a test fails on a bad one).
inline std::string PtcBytes(const std::string& text) {
  ParticleFileDesc desc;
  std::string error;
  EXPECT_TRUE(PtcText::Parse(text, &desc, &error)) << error;
  return PtcFile::Encode(desc);
}

// A description with one emitter of one sub-emitter and one type. `type`
// holds the type's settings; defaults: 1 s timeline, burst of 10 living
// 400 ms, no rate, standing still.
inline std::string OneEmitter(const std::string& name,
                              const std::string& type = "",
                              const std::string& interval = "0 1000") {
  return "ptc 1\n"
         "image dot.png 1 1 1\n"
         "folder test\n"
         "emitter " +
         name +
         "\n"
         "interval " +
         interval +
         "\n"
         "sub main\n"
         "window 0 1000\n"
         "type dots\n"
         "frames dot.png 0 1 random\n"
         "burst 10\n"
         "life 400 400\n"
         "size 8 8\n" +
         type;
}

// Serves "files" from memory through Resource_Load and Resource_EnumFiles,
// counts random draws and keeps the quads drawn.
class ParticleHge : public LoggingHge {
 public:
  void* Resource_Load(const char* name, uint32_t* size) override {
    loads.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    void* block = std::malloc(it->second.size() + 1);
    std::memcpy(block, it->second.data(), it->second.size());
    if (size) *size = static_cast<uint32_t>(it->second.size());
    return block;
  }
  void Resource_Free(void* block) override { std::free(block); }
  // Lists the names under the pattern's folder that end in the pattern's
  // extension (patterns are "folder/*.ext"), plus `listed_only`.
  const char* Resource_EnumFiles(const char* pattern) override {
    if (pattern) {
      patterns.push_back(pattern);
      const std::string p = pattern;
      const std::string folder = p.substr(0, p.find('*'));
      const std::string ext = p.substr(p.find('*') + 1);
      listing.clear();
      for (const auto& [path, bytes] : files) {
        if (path.compare(0, folder.size(), folder) != 0) continue;
        const std::string name = path.substr(folder.size());
        if (name.size() >= ext.size() &&
            name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
          listing.push_back(name);
      }
      for (const std::string& name : listed_only) listing.push_back(name);
      next = 0;
    }
    return next < listing.size() ? listing[next++].c_str() : nullptr;
  }
  int Random_Int(int min, int) override {
    ++random_draws;
    return min + random_draws;
  }
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }

  // Centre of a recorded quad.
  static float CentreX(const hgeQuad& q) { return (q.v[0].x + q.v[2].x) / 2; }
  static float CentreY(const hgeQuad& q) { return (q.v[0].y + q.v[2].y) / 2; }

  std::map<std::string, std::string> files;
  std::vector<std::string> listed_only;  // names listed but not loadable
  std::vector<std::string> patterns, loads, listing;
  size_t next = 0;
  int random_draws = 0;
  std::vector<hgeQuad> quads;
};

// The text of the fatal error `action` raises, or "<no error>".
template <typename Action>
std::string FatalMessage(Action action) {
  try {
    action();
  } catch (const crush_exception& error) {
    std::string text = error.what();
    const size_t start = text.find("):");
    if (start != std::string::npos) text = text.substr(start + 2);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  return "<no error>";
}
