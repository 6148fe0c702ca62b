// Engine object life cycle, system states, frame loop, input, timer.
#include "platform/hge_impl.h"

#include <cstdarg>
#include <cstdio>

#include "platform/audio/audio_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/pack_system.h"
#include "platform/graphics/graphics.h"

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
      ini_(std::make_unique<platform::IniFile>()),
      gfx_(std::make_unique<platform::Graphics>()) {}

HGEImpl::~HGEImpl() = default;

void HGEImpl::Release() {
  if (--ref_count_ == 0) {
    g_instance = nullptr;
    delete this;
  }
}

bool HGEImpl::System_Initiate() { return GfxInitiate(); }
void HGEImpl::System_Shutdown() { GfxShutdown(); }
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
