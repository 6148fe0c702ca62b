// An engine object that does nothing: every operation returns "nothing" (0,
// false, empty, the given default). The base of the unit tests' one fake
// engine (fake_hge.h), and the engine of benchmarks whose engine calls must
// cost nothing; tests use FakeHge, not this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hge.h"

// Every override gives a fixed answer and keeps no state, so results never depend on the order or
// number of calls.
class NullHge : public HGE {
 public:
  void Release() override {}
  // Start-up reports failure.
  bool System_Initiate() override { return false; }
  void System_Shutdown() override {}
  bool System_Start() override { return false; }
  std::string System_GetErrorMessage() override { return {}; }
  void System_Log(const char*, ...) override {}
  bool System_Launch(const char*) override { return false; }
  void System_Snapshot(const char*) override {}
  void System_SetState(hgeBoolState, bool) override {}
  void System_SetState(hgeFuncState, hgeCallback) override {}
  void System_SetState(hgeIntState, int) override {}
  void System_SetState(hgeStringState, const char*) override {}
  // Bool states read false and int states read 0.
  bool System_GetState(hgeBoolState) override { return false; }
  int System_GetState(hgeIntState) override { return 0; }
  // An empty literal rather than nullptr, so callers can read the text directly.
  const char* System_GetState(hgeStringState) override { return ""; }
  void System_SetAutomation(const hgeAutomation&) override {}
  int System_GetFrameCount() override { return 0; }
  void System_RaiseWindow() override {}
  // A fixed 1024 x 768 work area instead of zero. Both pointers are written without a check, so
  // callers must pass valid ones.
  void System_GetWorkAreaSize(int* width, int* height) override {
    *width = 1024;
    *height = 768;
  }
  void System_MessageBox(const char*, const char*) override {}
  std::string System_GetClipboard() override { return {}; }
  void System_SetClipboard(const char*) override {}
  bool Resource_AttachPack(const char*, const char*) override { return false; }
  void Resource_RemovePack(const char*) override {}
  void Resource_RemoveAllPacks() override {}
  // No file is ever found; Resource_Free likewise does nothing.
  void* Resource_Load(const char*, uint32_t*) override { return nullptr; }
  void Resource_Free(void*) override {}
  const char* Resource_EnumFiles(const char*) override { return nullptr; }
  const char* Resource_EnumFolders(const char*) override { return nullptr; }
  void Ini_SetInt(const char*, const char*, int) override {}
  // The Ini getters hand back the caller's default, so settings code runs on its own defaults.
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
    // A null default becomes an empty string, because std::string must not be built from a null
    // pointer.
    return def_val ? def_val : "";
  }
  void Random_Seed(int) override {}
  // The random functions return the lower bound; for example, Random_Int(3, 9) gives 3.
  int Random_Int(int min, int) override { return min; }
  float Random_Float(float min, float) override { return min; }
  // The timers stay at 0, so time-driven code never moves forward.
  float Timer_GetTime() override { return 0.0f; }
  float Timer_GetDelta() override { return 0.0f; }
  int Timer_GetFPS() override { return 0; }
  // Every load and play gives handle 0, so code that treats 0 as failure takes its failure path.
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
  // Channels never play and have length 0.
  bool Channel_IsPlaying(HCHANNEL) override { return false; }
  float Channel_GetLength(HCHANNEL) override { return 0.0f; }
  float Channel_GetPos(HCHANNEL) override { return 0.0f; }
  void Channel_SetPos(HCHANNEL, float) override {}
  void Channel_SlideTo(HCHANNEL, float, int, int, float) override {}
  bool Channel_IsSliding(HCHANNEL) override { return false; }
  // The mouse sits at the origin; both pointers are written without a check.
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
  // No input events are delivered, and the frame's event list is nullptr.
  bool Input_GetEvent(hgeInputEvent*) override { return false; }
  const hgeInputEventList* Input_GetFrameEvents() override { return nullptr; }
  // Code that checks this result skips drawing.
  bool Gfx_BeginScene(HTARGET) override { return false; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(uint32_t) override {}
  void Gfx_RenderLine(float, float, float, float, uint32_t, float) override {}
  void Gfx_RenderTriple(const hgeTriple*) override {}
  void Gfx_RenderQuad(const hgeQuad*) override {}
  void Gfx_SetTransform(float, float, float, float, float, float,
                        float) override {}
  void Gfx_SetClipping(int, int, int, int) override {}
  // From (0, 0) to (1024, 768), the same size as the work area reported above.
  void Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) override {
    *x0 = *y0 = 0.0f;
    *x1 = 1024.0f;
    *y1 = 768.0f;
  }
  int Gfx_GetDrawCallCount() override { return 0; }
  // Render targets and textures are never created and give handle 0; their sizes read 0.
  HTARGET Target_Create(int, int, bool) override { return 0; }
  void Target_Free(HTARGET) override {}
  HTEXTURE Target_GetTexture(HTARGET) override { return 0; }
  HTEXTURE Texture_Create(int, int) override { return 0; }
  HTEXTURE Texture_Load(const char*, uint32_t, bool) override { return 0; }
  void Texture_Free(HTEXTURE) override {}
  int Texture_GetWidth(HTEXTURE, bool) override { return 0; }
  int Texture_GetHeight(HTEXTURE, bool) override { return 0; }
  // There are never pixels to lock.
  uint32_t* Texture_Lock(HTEXTURE, bool, int, int, int, int) override {
    return nullptr;
  }
  void Texture_Unlock(HTEXTURE) override {}
};
