// An engine object for unit tests: files served from memory (then the
// disk), textures with pixels the test chooses, counted loads, recorded log
// lines and quads. Installs itself as g_hge for its lifetime.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/logging_hge.h"

class FakeHge : public LoggingHge {
 public:
  struct Texture {
    std::string file;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool mipmap = false;
  };

  FakeHge() {
    previous_ = g_hge;
    g_hge = this;
  }
  ~FakeHge() override { g_hge = previous_; }

  // A file the loaders find.
  void AddFile(const std::string& name, const std::string& content) {
    files[name] = content;
  }
  // An image file whose texture has these ARGB pixels (row by row).
  void AddImage(const std::string& name, int width, int height,
                std::vector<uint32_t> pixels = {}) {
    if (pixels.empty()) pixels.assign(width * height, 0xFFFFFFFF);
    images[name] = Texture{name, width, height, std::move(pixels), false};
    files[name] = "image";
  }
  int LoadCount(const std::string& file) const {
    auto it = load_counts.find(file);
    return it == load_counts.end() ? 0 : it->second;
  }
  const Texture* TextureOf(HTEXTURE tex) const {
    auto it = textures.find(tex);
    return it == textures.end() ? nullptr : &it->second;
  }

  std::map<std::string, std::string> files;
  std::map<std::string, Texture> images;
  std::map<uint32_t, Texture> textures;
  std::map<uint32_t, std::string> sounds;  // effects, music, streams
  std::map<std::string, int> load_counts;
  std::map<uint32_t, int> amplification;
  std::vector<hgeQuad> quads;
  int freed = 0;
  bool fail_lock = false;
  // Resource_Load of this file throws, as a broken loader might.
  std::string throw_on_load;

  bool System_Initiate() override { return true; }
  bool System_Start() override { return true; }
  std::string System_GetErrorMessage() override { return {}; }

  std::string System_GetClipboard() override { return {}; }

  void* Resource_Load(const char* filename, uint32_t* size) override {
    if (throw_on_load == filename) throw std::runtime_error("disk on fire");
    std::string content;
    if (!ReadFile(filename, &content)) return nullptr;
    char* data = new char[content.size() + 1];
    std::memcpy(data, content.data(), content.size());
    if (size) *size = static_cast<uint32_t>(content.size());
    return data;
  }
  void Resource_Free(void* res) override { delete[] static_cast<char*>(res); }

  int Timer_GetFPS() override { return 60; }

  HEFFECT Effect_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Effect_Free(HEFFECT eff) override { FreeSound(eff); }
  HMUSIC Music_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Music_SetAmplification(HMUSIC mus, int amplify) override {
    amplification[mus] = amplify;
  }
  void Music_Free(HMUSIC mus) override { FreeSound(mus); }
  HSTREAM Stream_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Stream_Free(HSTREAM stream) override { FreeSound(stream); }

  void Input_GetMousePos(float* x, float* y) override { *x = *y = 0; }
  bool Input_IsMouseOver() override { return true; }

  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  void Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) override {
    *x0 = *y0 = 0;
    *x1 = 1024;
    *y1 = 768;
  }

  HTARGET Target_Create(int width, int height, bool) override {
    HTARGET target = ++next_handle_;
    textures[target] = Texture{"<target>", width, height, {}, false};
    return target;
  }
  void Target_Free(HTARGET target) override { FreeTexture(target); }
  HTEXTURE Target_GetTexture(HTARGET target) override { return target; }
  HTEXTURE Texture_Create(int width, int height) override {
    HTEXTURE tex = ++next_handle_;
    textures[tex] = Texture{"", width, height,
                            std::vector<uint32_t>(width * height, 0), false};
    return tex;
  }
  HTEXTURE Texture_Load(const char* filename, uint32_t, bool mipmap) override {
    load_counts[filename]++;
    auto it = images.find(filename);
    if (it == images.end()) return 0;
    HTEXTURE tex = ++next_handle_;
    textures[tex] = it->second;
    textures[tex].mipmap = mipmap;
    return tex;
  }
  void Texture_Free(HTEXTURE tex) override { FreeTexture(tex); }
  int Texture_GetWidth(HTEXTURE tex, bool) override {
    const Texture* t = TextureOf(tex);
    return t ? t->width : 0;
  }
  int Texture_GetHeight(HTEXTURE tex, bool) override {
    const Texture* t = TextureOf(tex);
    return t ? t->height : 0;
  }
  uint32_t* Texture_Lock(HTEXTURE tex, bool, int left, int top, int,
                         int) override {
    auto it = textures.find(tex);
    if (fail_lock || it == textures.end() || it->second.pixels.empty())
      return nullptr;
    return it->second.pixels.data() + top * it->second.width + left;
  }

 private:
  bool ReadFile(const std::string& name, std::string* content) {
    auto it = files.find(name);
    if (it != files.end()) {
      *content = it->second;
      return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *content = out.str();
    return true;
  }
  uint32_t LoadSound(const char* filename) {
    load_counts[filename]++;
    std::string content;
    if (!ReadFile(filename, &content)) return 0;
    sounds[++next_handle_] = filename;
    return next_handle_;
  }
  void FreeSound(uint32_t handle) {
    freed += static_cast<int>(sounds.erase(handle));
  }
  void FreeTexture(uint32_t handle) {
    freed += static_cast<int>(textures.erase(handle));
  }

  HGE* previous_ = nullptr;
  uint32_t next_handle_ = 0;
};
