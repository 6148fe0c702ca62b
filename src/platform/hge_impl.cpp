// Engine object life cycle, system states, window, graphics, input, timer.
#include "platform/hge_impl.h"

#include <cstdarg>
#include <cstdio>

#include "platform/audio/audio_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/pack_system.h"

namespace {
HGEImpl* g_instance = nullptr;
}

HGE* hgeCreate(int ver) {
  if (ver != HGE_VERSION) return nullptr;
  HGEImpl* hge = HGEImpl::Instance();
  return hge;
}

HGEImpl* HGEImpl::Instance() {
  if (!g_instance) g_instance = new HGEImpl();
  g_instance->ref_count_++;
  return g_instance;
}

HGEImpl::HGEImpl()
    : audio_(std::make_unique<platform::AudioSystem>()),
      packs_(std::make_unique<platform::PackSystem>()),
      ini_(std::make_unique<platform::IniFile>()) {}

HGEImpl::~HGEImpl() = default;

void HGEImpl::Release() {
  if (--ref_count_ == 0) {
    g_instance = nullptr;
    delete this;
  }
}

bool HGEImpl::System_Initiate() { return false; }
void HGEImpl::System_Shutdown() {}
bool HGEImpl::System_Start() { return false; }
std::string HGEImpl::System_GetErrorMessage() { return {}; }
void HGEImpl::System_Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}
bool HGEImpl::System_Launch(const char*) { return false; }
void HGEImpl::System_Snapshot(const char*) {}
void HGEImpl::System_SetState(hgeBoolState, bool) {}
void HGEImpl::System_SetState(hgeFuncState, hgeCallback) {}
void HGEImpl::System_SetState(hgeIntState, int) {}
void HGEImpl::System_SetState(hgeStringState, const char*) {}
bool HGEImpl::System_GetState(hgeBoolState) { return false; }
int HGEImpl::System_GetState(hgeIntState) { return 0; }
const char* HGEImpl::System_GetState(hgeStringState) { return ""; }
void HGEImpl::System_SetAutomation(const hgeAutomation&) {}
int HGEImpl::System_GetFrameCount() { return 0; }
void HGEImpl::System_RaiseWindow() {}
void HGEImpl::System_MessageBox(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
}
std::string HGEImpl::System_GetClipboard() { return {}; }
void HGEImpl::System_SetClipboard(const char*) {}

void HGEImpl::Random_Seed(int) {}
int HGEImpl::Random_Int(int min, int) { return min; }
float HGEImpl::Random_Float(float min, float) { return min; }
float HGEImpl::Timer_GetTime() { return 0.0f; }
float HGEImpl::Timer_GetDelta() { return 0.0f; }
int HGEImpl::Timer_GetFPS() { return 0; }

void HGEImpl::Input_GetMousePos(float* x, float* y) { *x = *y = 0.0f; }
void HGEImpl::Input_SetMousePos(float, float) {}
int HGEImpl::Input_GetMouseWheel() { return 0; }
bool HGEImpl::Input_IsMouseOver() { return false; }
bool HGEImpl::Input_KeyDown(int) { return false; }
bool HGEImpl::Input_KeyUp(int) { return false; }
bool HGEImpl::Input_GetKeyState(int) { return false; }
const char* HGEImpl::Input_GetKeyName(int) { return ""; }
int HGEImpl::Input_GetKey() { return 0; }
int HGEImpl::Input_GetChar() { return 0; }
bool HGEImpl::Input_GetEvent(hgeInputEvent*) { return false; }
const hgeInputEventList* HGEImpl::Input_GetFrameEvents() { return nullptr; }

bool HGEImpl::Gfx_BeginScene(HTARGET) { return false; }
void HGEImpl::Gfx_EndScene() {}
void HGEImpl::Gfx_Clear(uint32_t) {}
void HGEImpl::Gfx_RenderLine(float, float, float, float, uint32_t, float) {}
void HGEImpl::Gfx_RenderTriple(const hgeTriple*) {}
void HGEImpl::Gfx_RenderQuad(const hgeQuad*) {}
void HGEImpl::Gfx_SetTransform(float, float, float, float, float, float,
                               float) {}
void HGEImpl::Gfx_SetClipping(int, int, int, int) {}
void HGEImpl::Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) {
  *x0 = *y0 = 0.0f;
  *x1 = 1024.0f;
  *y1 = 768.0f;
}
int HGEImpl::Gfx_GetDrawCallCount() { return 0; }
HTARGET HGEImpl::Target_Create(int, int, bool) { return 0; }
void HGEImpl::Target_Free(HTARGET) {}
HTEXTURE HGEImpl::Target_GetTexture(HTARGET) { return 0; }
HTEXTURE HGEImpl::Texture_Create(int, int) { return 0; }
HTEXTURE HGEImpl::Texture_Load(const char*, uint32_t, bool) { return 0; }
void HGEImpl::Texture_Free(HTEXTURE) {}
int HGEImpl::Texture_GetWidth(HTEXTURE, bool) { return 0; }
int HGEImpl::Texture_GetHeight(HTEXTURE, bool) { return 0; }
uint32_t* HGEImpl::Texture_Lock(HTEXTURE, bool, int, int, int, int) {
  return nullptr;
}
void HGEImpl::Texture_Unlock(HTEXTURE) {}
