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

#include "common.h"
#include "platform/hge.h"

// Implements every HGE virtual; those not needed for media tests do nothing and return zero,
// false, empty or the default they are given.
class FakeHge final : public HGE {
 public:
  // Texture_GetWidth and Texture_GetHeight report the stored size, or the original size when asked
  // for it.
  struct Size {
    int width, height;           // as stored
    int original_w, original_h;  // as loaded
  };

  // Replaces g_hge while alive and restores the previous engine on destruction, so nested fakes
  // must be destroyed in reverse order.
  FakeHge() : previous_(g_hge) { g_hge = this; }
  ~FakeHge() override { g_hge = previous_; }

  // Texture_Load of name succeeds with this size.
  void AddTexture(const std::string& name, int w, int h, int original_w = 0,
                  int original_h = 0) {
    // A zero original size means "same as stored": AddTexture("a", 64, 32) reports 64x32 both
    // ways, while AddTexture("b", 64, 64, 50, 40) stores 64x64 and reports 50x40 as the original
    // size. Adding a name again replaces its size.
    textures_[name] = {w, h, original_w ? original_w : w,
                       original_h ? original_h : h};
  }
  // Handles are 1-based positions in sizes_: the first texture is 1, the next 2, and so on, so 0
  // never names a texture. Entries are never removed, so a handle is never reused.
  HTEXTURE MakeTexture(int w, int h, int original_w = 0, int original_h = 0) {
    sizes_.push_back(
        {w, h, original_w ? original_w : w, original_h ? original_h : h});
    return static_cast<HTEXTURE>(sizes_.size());
  }

  // Copies of every quad passed to Gfx_RenderQuad, in draw order.
  std::vector<hgeQuad> quads;
  std::vector<std::string> log;
  // Handles passed to Texture_Free, in order; their sizes stay readable.
  std::vector<HTEXTURE> freed;
  // Random_Float returns min + (max - min) * random_fraction.
  float random_fraction = 0.0f;

  void Release() override {}
  bool System_Initiate() override { return true; }
  void System_Shutdown() override {}
  bool System_Start() override { return true; }
  std::string System_GetErrorMessage() override { return {}; }
  // The formatted line is cut to fit a 1024-byte buffer before it is added to log.
  void System_Log(const char* format, ...) override {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log.emplace_back(buffer);
  }
  bool System_Launch(const char*) override { return false; }
  void System_Snapshot(const char*) override {}
  void System_SetState(hgeBoolState, bool) override {}
  void System_SetState(hgeFuncState, hgeCallback) override {}
  void System_SetState(hgeIntState, int) override {}
  void System_SetState(hgeStringState, const char*) override {}
  bool System_GetState(hgeBoolState) override { return false; }
  int System_GetState(hgeIntState) override { return 0; }
  const char* System_GetState(hgeStringState) override { return ""; }
  void System_SetAutomation(const hgeAutomation&) override {}
  int System_GetFrameCount() override { return 0; }
  void System_RaiseWindow() override {}
  void System_MessageBox(const char*, const char*) override {}
  std::string System_GetClipboard() override { return {}; }
  void System_SetClipboard(const char*) override {}

  bool Resource_AttachPack(const char*, const char*) override { return false; }
  void Resource_RemovePack(const char*) override {}
  void Resource_RemoveAllPacks() override {}
  // Reads the whole file from disk; a null name becomes an empty path that fails to open, and the
  // result is nullptr. The block comes from new[] and the size reported excludes its extra byte.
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
  // Pairs with the new[] in Resource_Load.
  void Resource_Free(void* res) override { delete[] static_cast<char*>(res); }
  const char* Resource_EnumFiles(const char*) override { return nullptr; }
  const char* Resource_EnumFolders(const char*) override { return nullptr; }

  void Ini_SetInt(const char*, const char*, int) override {}
  int Ini_GetInt(const char*, const char*, int def_val) override {
    return def_val;
  }
  void Ini_SetFloat(const char*, const char*, float) override {}
  float Ini_GetFloat(const char*, const char*, float def_val) override {
    return def_val;
  }
  void Ini_SetString(const char*, const char*, const char*) override {}
  std::string Ini_GetString(const char*, const char*,
                            const char* def_val) override {
    return def_val ? def_val : "";
  }

  void Random_Seed(int) override {}
  // Always the lower bound, so draws are predictable.
  int Random_Int(int min, int) override { return min; }
  // For example, with random_fraction 0.5, Random_Float(2, 6) returns 2 + 4 * 0.5 = 4.
  float Random_Float(float min, float max) override {
    return min + (max - min) * random_fraction;
  }
  float Timer_GetTime() override { return 0.0f; }
  float Timer_GetDelta() override { return 0.0f; }
  int Timer_GetFPS() override { return 0; }

  HEFFECT Effect_Load(const char*, uint32_t) override { return 0; }
  void Effect_Free(HEFFECT) override {}
  HCHANNEL Effect_Play(HEFFECT) override { return 0; }
  HCHANNEL Effect_PlayEx(HEFFECT, int, int, float, bool) override { return 0; }
  HMUSIC Music_Load(const char*, uint32_t) override { return 0; }
  void Music_Free(HMUSIC) override {}
  HCHANNEL Music_Play(HMUSIC, bool, int, int, int) override { return 0; }
  HSTREAM Stream_Load(const char*, uint32_t) override { return 0; }
  void Stream_Free(HSTREAM) override {}
  HCHANNEL Stream_Play(HSTREAM, bool, int) override { return 0; }
  void Channel_SetPanning(HCHANNEL, int) override {}
  void Channel_SetVolume(HCHANNEL, int) override {}
  void Channel_SetPitch(HCHANNEL, float) override {}
  void Channel_Pause(HCHANNEL) override {}
  void Channel_Resume(HCHANNEL) override {}
  void Channel_Stop(HCHANNEL) override {}
  void Channel_PauseAll() override {}
  void Channel_ResumeAll() override {}
  void Channel_StopAll() override {}
  bool Channel_IsPlaying(HCHANNEL) override { return false; }
  float Channel_GetLength(HCHANNEL) override { return 0.0f; }
  float Channel_GetPos(HCHANNEL) override { return 0.0f; }
  void Channel_SetPos(HCHANNEL, float) override {}
  void Channel_SlideTo(HCHANNEL, float, int, int, float) override {}
  bool Channel_IsSliding(HCHANNEL) override { return false; }

  // The mouse always reads as (0, 0).
  void Input_GetMousePos(float* x, float* y) override { *x = *y = 0.0f; }
  void Input_SetMousePos(float, float) override {}
  int Input_GetMouseWheel() override { return 0; }
  bool Input_IsMouseOver() override { return false; }
  bool Input_KeyDown(int) override { return false; }
  bool Input_KeyUp(int) override { return false; }
  bool Input_GetKeyState(int) override { return false; }
  const char* Input_GetKeyName(int) override { return ""; }
  int Input_GetKey() override { return 0; }
  int Input_GetChar() override { return 0; }
  bool Input_GetEvent(hgeInputEvent*) override { return false; }
  const hgeInputEventList* Input_GetFrameEvents() override { return nullptr; }

  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(uint32_t) override {}
  void Gfx_RenderLine(float, float, float, float, uint32_t, float) override {}
  void Gfx_RenderTriple(const hgeTriple*) override {}
  // The quad is copied, so the caller may reuse its own quad afterwards.
  void Gfx_RenderQuad(const hgeQuad* quad) override { quads.push_back(*quad); }
  void Gfx_SetTransform(float, float, float, float, float, float,
                        float) override {}
  void Gfx_SetClipping(int, int, int, int) override {}
  // The visible area is always 1024 by 768.
  void Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) override {
    *x0 = *y0 = 0.0f;
    *x1 = 1024.0f;
    *y1 = 768.0f;
  }
  int Gfx_GetDrawCallCount() override { return 0; }

  HTARGET Target_Create(int, int, bool) override { return 0; }
  void Target_Free(HTARGET) override {}
  HTEXTURE Target_GetTexture(HTARGET) override { return 0; }
  HTEXTURE Texture_Create(int w, int h) override { return MakeTexture(w, h); }
  // Only names added with AddTexture load; an unknown or null name gives 0. Each load makes a new
  // handle, so loading one name twice gives two handles.
  HTEXTURE Texture_Load(const char* filename, uint32_t, bool) override {
    auto it = textures_.find(filename ? filename : "");
    if (it == textures_.end()) return 0;
    const Size& s = it->second;
    return MakeTexture(s.width, s.height, s.original_w, s.original_h);
  }
  void Texture_Free(HTEXTURE tex) override { freed.push_back(tex); }
  // Handles outside 1..size, including 0, report a width and height of 0.
  int Texture_GetWidth(HTEXTURE tex, bool original) override {
    const Size* s = Find(tex);
    return s ? (original ? s->original_w : s->width) : 0;
  }
  int Texture_GetHeight(HTEXTURE tex, bool original) override {
    const Size* s = Find(tex);
    return s ? (original ? s->original_h : s->height) : 0;
  }
  uint32_t* Texture_Lock(HTEXTURE, bool, int, int, int, int) override {
    return nullptr;
  }
  void Texture_Unlock(HTEXTURE) override {}

 private:
  const Size* Find(HTEXTURE tex) const {
    // Maps a handle to its entry: handle n is sizes_[n - 1].
    return tex >= 1 && tex <= sizes_.size() ? &sizes_[tex - 1] : nullptr;
  }

  HGE* previous_;
  std::map<std::string, Size> textures_;
  std::vector<Size> sizes_;
};
