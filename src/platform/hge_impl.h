// The one engine object behind the HGE interface. Its operations are split
// by service over hge_impl_<service>.cpp; each service keeps its state in a
// class of its own folder (audio/, files/, graphics/, input/, system/).
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/hge.h"

namespace platform {
// Only pointers to these service classes are held, so forward declarations are enough here. The
// unique_ptr members need the complete types only where ~HGEImpl is defined, and this header
// declares that destructor without defining it.
class AudioSystem;
class PackSystem;
class IniFile;
class Graphics;
class InputState;
class Log;
class Timer;
class SystemCursors;
class AutomationScript;
}  // namespace platform

// Declaring the SDL union here lets HandleEvent take an event by reference without pulling SDL's
// headers into every source that includes this one.
union SDL_Event;

// The constructor and destructor are private, so code outside the class can reach the object only
// through Instance() and can never delete it. The class is final, so no subclass can open either
// one up.
class HGEImpl final : public HGE {
 public:
  static HGEImpl* Instance();
  // The window and renderer behind the Gfx_ operations, for platform code
  // that measures them (the direct-drawing benchmark).
  platform::Graphics& GraphicsService() { return *gfx_; }

  void Release() override;

  bool System_Initiate() override;
  void System_Shutdown() override;
  bool System_Start() override;
  std::string System_GetErrorMessage() override;
  // Argument 1 is the implicit this, so the format string is argument 2 and the variable arguments
  // start at 3. With this, the compiler checks every format string, which is why the services log
  // text through "%s" rather than passing the text itself as the format.
  void System_Log(const char* format, ...) override
      __attribute__((format(printf, 2, 3)));
  bool System_Launch(const char* url) override;
  void System_Snapshot(const char* filename) override;
  void System_SetState(hgeBoolState state, bool value) override;
  void System_SetState(hgeFuncState state, hgeCallback value) override;
  void System_SetState(hgeIntState state, int value) override;
  void System_SetState(hgeStringState state, const char* value) override;
  bool System_GetState(hgeBoolState state) override;
  int System_GetState(hgeIntState state) override;
  const char* System_GetState(hgeStringState state) override;
  void System_SetAutomation(const hgeAutomation& automation) override;
  int System_GetFrameCount() override;
  void System_RaiseWindow() override;
  void System_GetWorkAreaSize(int* width, int* height) override;
  void System_MessageBox(const char* caption, const char* text) override;
  std::string System_GetClipboard() override;
  void System_SetClipboard(const char* text) override;

  bool Resource_AttachPack(const char* filename, const char* password) override;
  void Resource_RemovePack(const char* filename) override;
  void Resource_RemoveAllPacks() override;
  void* Resource_Load(const char* filename, uint32_t* size) override;
  void Resource_Free(void* res) override;
  const char* Resource_EnumFiles(const char* wildcard) override;
  const char* Resource_EnumFolders(const char* wildcard) override;

  void Ini_SetInt(const char* section, const char* name, int value) override;
  int Ini_GetInt(const char* section, const char* name, int def_val) override;
  void Ini_SetFloat(const char* section, const char* name,
                    float value) override;
  float Ini_GetFloat(const char* section, const char* name,
                     float def_val) override;
  void Ini_SetString(const char* section, const char* name,
                     const char* value) override;
  std::string Ini_GetString(const char* section, const char* name,
                            const char* def_val) override;

  void Random_Seed(int seed) override;
  int Random_Int(int min, int max) override;
  float Random_Float(float min, float max) override;
  float Timer_GetTime() override;
  float Timer_GetDelta() override;
  int Timer_GetFPS() override;

  HEFFECT Effect_Load(const char* filename, uint32_t size) override;
  void Effect_Free(HEFFECT eff) override;
  HCHANNEL Effect_Play(HEFFECT eff) override;
  HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch,
                         bool loop) override;
  HMUSIC Music_Load(const char* filename, uint32_t size) override;
  void Music_Free(HMUSIC mus) override;
  HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume, int order,
                      int row) override;
  HSTREAM Stream_Load(const char* filename, uint32_t size) override;
  void Stream_Free(HSTREAM stream) override;
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override;
  void Channel_SetPanning(HCHANNEL chn, int pan) override;
  void Channel_SetVolume(HCHANNEL chn, int volume) override;
  void Channel_SetPitch(HCHANNEL chn, float pitch) override;
  void Channel_Pause(HCHANNEL chn) override;
  void Channel_Resume(HCHANNEL chn) override;
  void Channel_Stop(HCHANNEL chn) override;
  void Channel_PauseAll() override;
  void Channel_ResumeAll() override;
  void Channel_StopAll() override;
  bool Channel_IsPlaying(HCHANNEL chn) override;
  float Channel_GetLength(HCHANNEL chn) override;
  float Channel_GetPos(HCHANNEL chn) override;
  void Channel_SetPos(HCHANNEL chn, float seconds) override;
  void Channel_SlideTo(HCHANNEL channel, float time, int volume, int pan,
                       float pitch) override;
  bool Channel_IsSliding(HCHANNEL channel) override;

  void Input_GetMousePos(float* x, float* y) override;
  void Input_SetMousePos(float x, float y) override;
  int Input_GetMouseWheel() override;
  bool Input_IsMouseOver() override;
  bool Input_KeyDown(int key) override;
  bool Input_KeyUp(int key) override;
  bool Input_GetKeyState(int key) override;
  const char* Input_GetKeyName(int key) override;
  int Input_GetKey() override;
  int Input_GetChar() override;
  bool Input_GetEvent(hgeInputEvent* event) override;
  const hgeInputEventList* Input_GetFrameEvents() override;

  bool Gfx_BeginScene(HTARGET target) override;
  void Gfx_EndScene() override;
  void Gfx_Clear(uint32_t color) override;
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color,
                      float z) override;
  void Gfx_RenderTriple(const hgeTriple* triple) override;
  void Gfx_RenderQuad(const hgeQuad* quad) override;
  void Gfx_SetTransform(float x, float y, float dx, float dy, float rot,
                        float hscale, float vscale) override;
  void Gfx_SetClipping(int x, int y, int w, int h) override;
  void Gfx_GetVisibleArea(float* x0, float* y0, float* x1, float* y1) override;
  int Gfx_GetDrawCallCount() override;
  HTARGET Target_Create(int width, int height, bool zbuffer) override;
  void Target_Free(HTARGET target) override;
  HTEXTURE Target_GetTexture(HTARGET target) override;
  HTEXTURE Texture_Create(int width, int height) override;
  HTEXTURE Texture_Load(const char* filename, uint32_t size,
                        bool mipmap) override;
  void Texture_Free(HTEXTURE tex) override;
  int Texture_GetWidth(HTEXTURE tex, bool original) override;
  int Texture_GetHeight(HTEXTURE tex, bool original) override;
  uint32_t* Texture_Lock(HTEXTURE tex, bool read_only, int left, int top,
                         int width, int height) override;
  void Texture_Unlock(HTEXTURE tex) override;

 private:
  HGEImpl();
  ~HGEImpl() override;

  // Opens and closes the window and its GL context (hge_impl_gfx.cpp).
  bool GfxInitiate();
  void GfxShutdown();

  // Starts at zero, before any caller holds the object; the interface says hgeCreate counts
  // references.
  int ref_count_ = 0;

  // Sound (hge_impl_audio.cpp).
  std::unique_ptr<platform::AudioSystem> audio_;
  // Packs and INI (hge_impl_files.cpp).
  std::unique_ptr<platform::PackSystem> packs_;
  // The IniFile receives the file name (ini_file_) on every Get and Set call, so changing
  // HGE_INIFILE takes effect on the next INI call.
  std::unique_ptr<platform::IniFile> ini_;

  // Window, GL context, textures, targets and quad batching
  // (hge_impl_gfx.cpp and graphics/).
  std::unique_ptr<platform::Graphics> gfx_;
  // Frame loop, input, timer and system state (hge_impl.cpp and the input/,
  // system/ folders).
  std::string ini_file_;
  std::string log_file_;
  std::string user_folder_;
  std::string title_;
  std::string icon_;
  std::string error_;
  std::unique_ptr<platform::Log> log_;
  std::unique_ptr<platform::Timer> timer_;
  std::unique_ptr<platform::InputState> input_;
  std::unique_ptr<platform::SystemCursors> cursors_;
  std::unique_ptr<platform::AutomationScript> script_;
  // GfxInitiate reads enabled to turn off the vsync preference, so the automation settings must be
  // in place before the window is opened.
  hgeAutomation automation_;
  std::mt19937 random_;
  // Each callback is default-constructed and stays empty until it is set through
  // System_SetState(hgeFuncState). Calling an empty std::function throws std::bad_function_call,
  // so any code that invokes one must test it first.
  hgeCallback frame_func_, render_func_, focus_lost_func_, focus_gain_func_,
      gfx_restore_func_, exit_func_;
  bool initiated_ = false;
  bool dont_suspend_ = false;
  bool hide_mouse_ = false;
  bool show_splash_ = false;
  bool has_focus_ = true;
  bool close_requested_ = false;
  bool gfx_restore_pending_ = false;
  // The default is 32 bits per pixel.
  int screen_bpp_ = 32;
  int fps_limit_ = 0;
  int system_cursor_ = HGECURSOR_ARROW;
  int resource_collect_ = 0;
  int frame_count_ = 0;
  std::vector<std::string> pending_shots_;

  // Sound settings, stored here for the audio service to read.
  bool use_sound_ = true;
  // The sample rate is in hertz.
  int sample_rate_ = 44100;
  // The volumes start at 100, the top of the 0..100 range the interface gives for sound.
  int fx_volume_ = 100;
  int music_volume_ = 100;
  int stream_volume_ = 100;

  void HandleEvent(const SDL_Event& event);
  void PumpEvents();
  void WaitForFocus();
  bool CloseAgreed();
  void ApplyAutomation();
  void RunScriptedInput();
  void TakePendingShots();
  void LimitFrameRate();
};
