// An engine object for media tests: records drawn quads and log lines,
// reads files from disk, hands out textures of chosen sizes and gives
// predictable random numbers. Installed as g_hge for the test's lifetime.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/hge.h"
#include "support/logging_hge.h"

// The constructor saves the current g_hge and the destructor puts it back, so nested instances
// must end in reverse order of creation.
class MediaFakeHge final : public LoggingHge {
 public:
  // Texture_GetWidth and Texture_GetHeight give width and height when original is false, and
  // original_w and original_h when it is true.
  struct Size {
    int width, height;           // as stored
    int original_w, original_h;  // as loaded
  };

  MediaFakeHge() : previous_(g_hge) { g_hge = this; }
  ~MediaFakeHge() override { g_hge = previous_; }

  // Texture_Load of name succeeds with this size.
  void AddTexture(const std::string& name, int w, int h, int original_w = 0,
                  int original_h = 0) {
    // A zero original size means the stored size. Adding the same name again replaces its entry.
    textures_[name] = {w, h, original_w ? original_w : w,
                       original_h ? original_h : h};
  }
  // A handle is the 1-based position in sizes_: the first texture is 1, the second 2. Sizes are
  // never removed, so freed handles keep answering.
  HTEXTURE MakeTexture(int w, int h, int original_w = 0, int original_h = 0) {
    sizes_.push_back(
        {w, h, original_w ? original_w : w, original_h ? original_h : h});
    return static_cast<HTEXTURE>(sizes_.size());
  }

  std::vector<hgeQuad> quads;
  std::vector<HTEXTURE> freed;
  // Random_Float returns min + (max - min) * random_fraction.
  float random_fraction = 0.0f;

  // Unlike NullHge, start-up succeeds.
  bool System_Initiate() override { return true; }
  bool System_Start() override { return true; }
  std::string System_GetErrorMessage() override { return {}; }

  std::string System_GetClipboard() override { return {}; }

  // Reads the real file. A file that cannot be opened gives nullptr; otherwise the block is one
  // byte longer than the data and goes back through Resource_Free.
  void* Resource_Load(const char* filename, uint32_t* size) override {
    std::ifstream in(filename ? filename : "", std::ios::binary);
    if (!in) return nullptr;
    std::stringstream data;
    data << in.rdbuf();
    std::string bytes = data.str();
    char* block = new char[bytes.size() + 1];
    std::copy(bytes.begin(), bytes.end(), block);
    if (size) *size = static_cast<uint32_t>(bytes.size());
    return block;
  }
  void Resource_Free(void* res) override { delete[] static_cast<char*>(res); }

  // For example, with min 2, max 6 and random_fraction 0.25, the result is 3.
  float Random_Float(float min, float max) override {
    return min + (max - min) * random_fraction;
  }

  // Returning true lets rendering code go on to draw its quads.
  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }

  HTEXTURE Texture_Create(int w, int h) override { return MakeTexture(w, h); }
  // Each load makes a new handle, even for a name loaded before. Unregistered names give 0.
  HTEXTURE Texture_Load(const char* filename, uint32_t, bool) override {
    auto it = textures_.find(filename ? filename : "");
    if (it == textures_.end()) return 0;
    const Size& s = it->second;
    return MakeTexture(s.width, s.height, s.original_w, s.original_h);
  }
  // Only recorded; the texture's size stays readable.
  void Texture_Free(HTEXTURE tex) override { freed.push_back(tex); }
  int Texture_GetWidth(HTEXTURE tex, bool original) override {
    const Size* s = Find(tex);
    return s ? (original ? s->original_w : s->width) : 0;
  }
  int Texture_GetHeight(HTEXTURE tex, bool original) override {
    const Size* s = Find(tex);
    return s ? (original ? s->original_h : s->height) : 0;
  }

 private:
  // Handle 0 and handles past the end of sizes_ give nullptr, so their width and height read 0.
  const Size* Find(HTEXTURE tex) const {
    return tex >= 1 && tex <= sizes_.size() ? &sizes_[tex - 1] : nullptr;
  }

  // g_hge as it was before this object installed itself.
  HGE* previous_;
  std::map<std::string, Size> textures_;
  std::vector<Size> sizes_;
};
