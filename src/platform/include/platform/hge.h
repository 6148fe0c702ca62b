// The engine interface: window and frame loop, textures and quads, render
// targets, input, sound channels, INI access, file packs, timer, random
// numbers and the log. One object serves the process; obtain it with
// hgeCreate(HGE_VERSION) and give it back with Release().
//
// This header is the only engine header the rest of the program includes.
// It depends on nothing but the standard library; SDL, OpenGL, libzip and
// the decoders stay inside src/platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#define HGE_VERSION 0x180

using HTEXTURE = uint32_t;
using HTARGET = uint32_t;
using HEFFECT = uint32_t;
using HMUSIC = uint32_t;
using HSTREAM = uint32_t;
using HCHANNEL = uint32_t;

// Blend mode bits of a quad.
enum : int {
  BLEND_COLORADD = 1,  // texture colour + vertex colour (off: multiplied)
  BLEND_COLORMUL = 0,
  BLEND_ALPHABLEND = 2,  // src-alpha / one-minus-src-alpha (off: additive)
  BLEND_ALPHAADD = 0,
  BLEND_ZWRITE = 4,  // write depth (off: no depth writes)
  BLEND_NOZWRITE = 0,
  BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE,
  BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE,
};

// Boolean states.
enum hgeBoolState : int {
  HGE_WINDOWED = 1,
  HGE_ZBUFFER = 2,
  HGE_TEXTUREFILTER = 3,
  HGE_USESOUND = 4,
  HGE_DONTSUSPEND = 5,
  HGE_HIDEMOUSE = 6,
  HGE_SHOWSPLASH = 7,
  HGE_MOUSEBUTTONSOFF = 32,  // mouse buttons are ignored
  HGE_RBUTTONOFF = 33,       // the right button is ignored
};

// Callback states. A frame callback returning true ends System_Start; an
// exit callback returning true lets the window close.
enum hgeFuncState : int {
  HGE_FRAMEFUNC = 8,
  HGE_RENDERFUNC = 9,
  HGE_FOCUSLOSTFUNC = 10,
  HGE_FOCUSGAINFUNC = 11,
  HGE_GFXRESTOREFUNC = 12,
  HGE_EXITFUNC = 13,
};
using hgeCallback = std::function<bool()>;

// Integer states.
enum hgeIntState : int {
  HGE_SCREENWIDTH = 17,
  HGE_SCREENHEIGHT = 18,
  HGE_SCREENBPP = 19,
  HGE_SAMPLERATE = 20,
  HGE_FXVOLUME = 21,
  HGE_MUSVOLUME = 22,
  HGE_STREAMVOLUME = 23,
  HGE_FPS = 24,             // frame-rate limit, 0 = none
  HGE_TIMECOUNT = 666,      // read: milliseconds since the engine started
  HGE_SYSTEMCURSOR = 1024,  // standard system cursor in use (HGECURSOR_*)
  HGE_RESOURCECOLLECT = 1025,
  HGE_INPUTEVENTS = 1026,  // read through Input_GetFrameEvents()
};

// Text states.
enum hgeStringState : int {
  HGE_ICON = 26,
  HGE_TITLE = 27,
  HGE_INIFILE = 28,
  HGE_LOGFILE = 29,
  HGE_TEXTURELIST = 512,  // value: two flag bytes {by size, by ugly size}
  HGE_USERFOLDER = 513,
};

// Standard system cursors for HGE_SYSTEMCURSOR.
enum : int {
  HGECURSOR_ARROW = 0,
  HGECURSOR_IBEAM,
  HGECURSOR_WAIT,
  HGECURSOR_CROSSHAIR,
  HGECURSOR_WAITARROW,
  HGECURSOR_SIZENWSE,
  HGECURSOR_SIZENESW,
  HGECURSOR_SIZEWE,
  HGECURSOR_SIZENS,
  HGECURSOR_SIZEALL,
  HGECURSOR_NO,
  HGECURSOR_HAND,
  HGECURSOR_COUNT
};

// Input event kinds.
enum : int {
  INPUT_KEYDOWN = 1,
  INPUT_KEYUP = 2,
  INPUT_MBUTTONDOWN = 3,
  INPUT_MBUTTONUP = 4,
  INPUT_MOUSEMOVE = 5,
  INPUT_MOUSEWHEEL = 6,
  INPUT_CHAR = 7,  // chr carries a typed character (UTF-32)
};

// Input event flags.
enum : int {
  HGEINP_SHIFT = 1,
  HGEINP_CTRL = 2,
  HGEINP_ALT = 4,
  HGEINP_CAPSLOCK = 8,
  HGEINP_SCROLLLOCK = 16,
  HGEINP_NUMLOCK = 32,
  HGEINP_REPEAT = 64,
};

// Virtual-key codes (the numbering of the key-name table).
enum : int {
  HGEK_LBUTTON = 0x01,
  HGEK_RBUTTON = 0x02,
  HGEK_MBUTTON = 0x04,
  HGEK_ESCAPE = 0x1B,
  HGEK_BACKSPACE = 0x08,
  HGEK_TAB = 0x09,
  HGEK_ENTER = 0x0D,
  HGEK_SPACE = 0x20,
  HGEK_SHIFT = 0x10,
  HGEK_CTRL = 0x11,
  HGEK_ALT = 0x12,
  HGEK_LWIN = 0x5B,
  HGEK_RWIN = 0x5C,
  HGEK_APPS = 0x5D,
  HGEK_PAUSE = 0x13,
  HGEK_CAPSLOCK = 0x14,
  HGEK_NUMLOCK = 0x90,
  HGEK_SCROLLLOCK = 0x91,
  HGEK_PGUP = 0x21,
  HGEK_PGDN = 0x22,
  HGEK_HOME = 0x24,
  HGEK_END = 0x23,
  HGEK_INSERT = 0x2D,
  HGEK_DELETE = 0x2E,
  HGEK_LEFT = 0x25,
  HGEK_UP = 0x26,
  HGEK_RIGHT = 0x27,
  HGEK_DOWN = 0x28,
  HGEK_0 = 0x30,
  HGEK_1,
  HGEK_2,
  HGEK_3,
  HGEK_4,
  HGEK_5,
  HGEK_6,
  HGEK_7,
  HGEK_8,
  HGEK_9,
  HGEK_A = 0x41,
  HGEK_B,
  HGEK_C,
  HGEK_D,
  HGEK_E,
  HGEK_F,
  HGEK_G,
  HGEK_H,
  HGEK_I,
  HGEK_J,
  HGEK_K,
  HGEK_L,
  HGEK_M,
  HGEK_N,
  HGEK_O,
  HGEK_P,
  HGEK_Q,
  HGEK_R,
  HGEK_S,
  HGEK_T,
  HGEK_U,
  HGEK_V,
  HGEK_W,
  HGEK_X,
  HGEK_Y,
  HGEK_Z,
  HGEK_GRAVE = 0xC0,
  HGEK_MINUS = 0xBD,
  HGEK_EQUALS = 0xBB,
  HGEK_BACKSLASH = 0xDC,
  HGEK_LBRACKET = 0xDB,
  HGEK_RBRACKET = 0xDD,
  HGEK_SEMICOLON = 0xBA,
  HGEK_APOSTROPHE = 0xDE,
  HGEK_COMMA = 0xBC,
  HGEK_PERIOD = 0xBE,
  HGEK_SLASH = 0xBF,
  HGEK_NUMPAD0 = 0x60,
  HGEK_NUMPAD1,
  HGEK_NUMPAD2,
  HGEK_NUMPAD3,
  HGEK_NUMPAD4,
  HGEK_NUMPAD5,
  HGEK_NUMPAD6,
  HGEK_NUMPAD7,
  HGEK_NUMPAD8,
  HGEK_NUMPAD9,
  HGEK_MULTIPLY = 0x6A,
  HGEK_DIVIDE = 0x6F,
  HGEK_SUBTRACT = 0x6D,
  HGEK_ADD = 0x6B,
  HGEK_DECIMAL = 0x6E,
  HGEK_F1 = 0x70,
  HGEK_F2,
  HGEK_F3,
  HGEK_F4,
  HGEK_F5,
  HGEK_F6,
  HGEK_F7,
  HGEK_F8,
  HGEK_F9,
  HGEK_F10,
  HGEK_F11,
  HGEK_F12,
};

struct hgeVertex {
  float x, y;    // screen position (logical pixels)
  float z;       // depth, 0..1
  uint32_t col;  // ARGB
  float tx, ty;  // texture coordinates
};

// Four vertices: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
struct hgeQuad {
  hgeVertex v[4];
  HTEXTURE tex;
  int blend;
};

struct hgeTriple {
  hgeVertex v[3];
  HTEXTURE tex;
  int blend;
};

// One input event: 28 bytes, kind at offset 0 and value at offset 4.
struct hgeInputEvent {
  int type;   // INPUT_*
  int key;    // virtual-key code
  int flags;  // HGEINP_*
  int chr;    // character code
  int wheel;  // wheel notches
  float x;    // mouse position, logical pixels
  float y;
};
static_assert(sizeof(hgeInputEvent) == 28, "input event record is 28 bytes");

// This frame's input events as a list (HGE_INPUTEVENTS).
struct hgeInputEventList {
  hgeInputEvent event;
  const hgeInputEventList* next;
};

// Test and automation mode (headless runs, scripted input, screenshots).
struct hgeAutomation {
  bool enabled = false;
  float fixed_delta = 0.0f;       // seconds per frame; 0 = real time
  int frame_limit = 0;            // stop the loop after this many frames
  std::string input_script;       // timed input file, empty = none
  std::string screenshot_prefix;  // folder/prefix for "shot" commands
};

class HGE {
 public:
  virtual void Release() = 0;

  // System.
  virtual bool System_Initiate() = 0;
  virtual void System_Shutdown() = 0;
  virtual bool System_Start() = 0;
  virtual std::string System_GetErrorMessage() = 0;
  virtual void System_Log(const char* format, ...)
      __attribute__((format(printf, 2, 3))) = 0;
  virtual bool System_Launch(const char* url) = 0;
  virtual void System_Snapshot(const char* filename = nullptr) = 0;

  virtual void System_SetState(hgeBoolState state, bool value) = 0;
  virtual void System_SetState(hgeFuncState state, hgeCallback value) = 0;
  virtual void System_SetState(hgeIntState state, int value) = 0;
  virtual void System_SetState(hgeStringState state, const char* value) = 0;
  virtual bool System_GetState(hgeBoolState state) = 0;
  virtual int System_GetState(hgeIntState state) = 0;
  virtual const char* System_GetState(hgeStringState state) = 0;

  // Platform services beyond the original interface.
  virtual void System_SetAutomation(const hgeAutomation& automation) = 0;
  virtual int System_GetFrameCount() = 0;
  virtual void System_RaiseWindow() = 0;
  // The largest window a desktop shows whole: its display's usable area
  // (less panels and docks) less the window's frame; the logical screen's
  // size when there is no display.
  virtual void System_GetWorkAreaSize(int* width, int* height) = 0;
  virtual void System_MessageBox(const char* caption, const char* text) = 0;
  virtual std::string System_GetClipboard() = 0;
  virtual void System_SetClipboard(const char* text) = 0;

  // Packs and files. Packs are searched in attach order, then the disk.
  virtual bool Resource_AttachPack(const char* filename,
                                   const char* password = nullptr) = 0;
  virtual void Resource_RemovePack(const char* filename) = 0;
  virtual void Resource_RemoveAllPacks() = 0;
  // Returns a block the caller gives back with Resource_Free, or nullptr.
  virtual void* Resource_Load(const char* filename,
                              uint32_t* size = nullptr) = 0;
  virtual void Resource_Free(void* res) = 0;
  // With a pattern: the first match; with nullptr: the next; nullptr at end.
  virtual const char* Resource_EnumFiles(const char* wildcard = nullptr) = 0;
  virtual const char* Resource_EnumFolders(const char* wildcard = nullptr) = 0;

  // INI on the file named by HGE_INIFILE.
  virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
  virtual int Ini_GetInt(const char* section, const char* name,
                         int def_val) = 0;
  virtual void Ini_SetFloat(const char* section, const char* name,
                            float value) = 0;
  virtual float Ini_GetFloat(const char* section, const char* name,
                             float def_val) = 0;
  virtual void Ini_SetString(const char* section, const char* name,
                             const char* value) = 0;
  virtual std::string Ini_GetString(const char* section, const char* name,
                                    const char* def_val) = 0;

  // Random numbers and timer.
  virtual void Random_Seed(int seed = 0) = 0;
  virtual int Random_Int(int min, int max) = 0;
  virtual float Random_Float(float min, float max) = 0;
  virtual float Timer_GetTime() = 0;
  virtual float Timer_GetDelta() = 0;
  virtual int Timer_GetFPS() = 0;

  // Sound. Volumes 0..100, pan -100..100, pitch 1 = normal speed.
  virtual HEFFECT Effect_Load(const char* filename, uint32_t size = 0) = 0;
  virtual void Effect_Free(HEFFECT eff) = 0;
  virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
  virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0,
                                 float pitch = 1.0f, bool loop = false) = 0;
  virtual HMUSIC Music_Load(const char* filename, uint32_t size = 0) = 0;
  virtual void Music_Free(HMUSIC mus) = 0;
  virtual HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100,
                              int order = -1, int row = -1) = 0;
  // Loudness of a tracker module, 0..100 (50 plays it as recorded). The
  // default keeps the module as it is.
  virtual void Music_SetAmplification(HMUSIC /*mus*/, int /*amplify*/) {}
  virtual HSTREAM Stream_Load(const char* filename, uint32_t size = 0) = 0;
  virtual void Stream_Free(HSTREAM stream) = 0;
  virtual HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) = 0;
  virtual void Channel_SetPanning(HCHANNEL chn, int pan) = 0;
  virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
  virtual void Channel_SetPitch(HCHANNEL chn, float pitch) = 0;
  virtual void Channel_Pause(HCHANNEL chn) = 0;
  virtual void Channel_Resume(HCHANNEL chn) = 0;
  virtual void Channel_Stop(HCHANNEL chn) = 0;
  virtual void Channel_PauseAll() = 0;
  virtual void Channel_ResumeAll() = 0;
  virtual void Channel_StopAll() = 0;
  virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;
  virtual float Channel_GetLength(HCHANNEL chn) = 0;
  virtual float Channel_GetPos(HCHANNEL chn) = 0;
  virtual void Channel_SetPos(HCHANNEL chn, float seconds) = 0;
  // volume -2 fades to silence and stops; pan -101 and pitch -1 keep.
  virtual void Channel_SlideTo(HCHANNEL channel, float time, int volume,
                               int pan = -101, float pitch = -1) = 0;
  virtual bool Channel_IsSliding(HCHANNEL channel) = 0;

  // Input. Positions are in logical pixels of the 1024 x 768 screen.
  virtual void Input_GetMousePos(float* x, float* y) = 0;
  virtual void Input_SetMousePos(float x, float y) = 0;
  virtual int Input_GetMouseWheel() = 0;
  virtual bool Input_IsMouseOver() = 0;
  virtual bool Input_KeyDown(int key) = 0;
  virtual bool Input_KeyUp(int key) = 0;
  virtual bool Input_GetKeyState(int key) = 0;
  virtual const char* Input_GetKeyName(int key) = 0;
  virtual int Input_GetKey() = 0;
  virtual int Input_GetChar() = 0;
  virtual bool Input_GetEvent(hgeInputEvent* event) = 0;
  virtual const hgeInputEventList* Input_GetFrameEvents() = 0;

  // Graphics.
  virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
  virtual void Gfx_EndScene() = 0;
  virtual void Gfx_Clear(uint32_t color) = 0;
  virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2,
                              uint32_t color = 0xFFFFFFFF, float z = 0.5f) = 0;
  virtual void Gfx_RenderTriple(const hgeTriple* triple) = 0;
  virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
  // All-zero arguments reset to the identity.
  virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0,
                                float dy = 0, float rot = 0, float hscale = 0,
                                float vscale = 0) = 0;
  // Clipping rectangle in logical pixels; all zero turns clipping off.
  virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;
  // The part of the logical plane that is visible in the window, including
  // the bars beside a letterboxed picture (x0 < 0 on a wide display).
  virtual void Gfx_GetVisibleArea(float* x0, float* y0, float* x1,
                                  float* y1) = 0;
  // Draw calls issued during the last completed scene (for benchmarks).
  virtual int Gfx_GetDrawCallCount() = 0;

  virtual HTARGET Target_Create(int width, int height, bool zbuffer) = 0;
  virtual void Target_Free(HTARGET target) = 0;
  virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;

  virtual HTEXTURE Texture_Create(int width, int height) = 0;
  virtual HTEXTURE Texture_Load(const char* filename, uint32_t size = 0,
                                bool mipmap = false) = 0;
  virtual void Texture_Free(HTEXTURE tex) = 0;
  // original = true gives the size of the picture as loaded; false the
  // size of the texture as stored.
  virtual int Texture_GetWidth(HTEXTURE tex, bool original = false) = 0;
  virtual int Texture_GetHeight(HTEXTURE tex, bool original = false) = 0;
  // ARGB pixels of the rectangle (whole texture when width is 0), row
  // stride = texture width; valid until Texture_Unlock.
  virtual uint32_t* Texture_Lock(HTEXTURE tex, bool read_only = true,
                                 int left = 0, int top = 0, int width = 0,
                                 int height = 0) = 0;
  virtual void Texture_Unlock(HTEXTURE tex) = 0;

 protected:
  virtual ~HGE() = default;
};

// Returns the one engine object of the process, counting references;
// nullptr when ver is not HGE_VERSION.
HGE* hgeCreate(int ver);
