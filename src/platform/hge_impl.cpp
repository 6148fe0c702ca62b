// Engine object life cycle, system states, frame loop, input, timer,
// random numbers, the log and the test and automation mode.
#include "hge_impl.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "audio/audio_system.h"
#include "files/ini_file.h"
#include "files/pack_system.h"
#include "graphics/graphics.h"
#include "input/input_state.h"
#include "input/key_map.h"
#include "platform/key_table.h"
#include "platform/utf8.h"
#include "system/automation_script.h"
#include "system/log.h"
#include "system/process_launcher.h"
#include "system/system_cursors.h"
#include "system/timer.h"

namespace {

// Shared by every hgeCreate caller; Release sets it back to null when the last reference goes, so
// the next hgeCreate builds a new engine object.
HGEImpl* g_instance = nullptr;

// System_Initiate starts exactly these subsystems, and both its failure path and System_Shutdown
// quit the same set, so SDL's per-subsystem init counts stay balanced.
constexpr Uint32 kSdlSubsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;

// printf-style text of any length.
std::string FormatLine(const char* format, va_list args) {
  // The measuring vsnprintf consumes a va_list, so it works on a copy and args stays unread for
  // the real write below.
  va_list copy;
  va_copy(copy, args);
  // With a null buffer vsnprintf only returns the length the text needs, without the terminator; a
  // negative result (format error) or 0 gives an empty line.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  // One extra byte for the terminator vsnprintf writes, cut off again by the resize: "x=%d" with
  // 42 measures 4, writes 5 bytes, keeps 4.
  std::string line(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  line.resize(static_cast<size_t>(length));
  // One call, one line: a format that ends in a line break gets no blank
  // line after it.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  return line;
}

// An unset variable and one set to the empty string both count as absent, so "HGE_FRAME_LIMIT="
// overrides nothing.
const char* EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Only the caps, num and scroll lock modifiers map to input flags; shift, control and the others
// are dropped here.
int LockFlags(SDL_Keymod mods) {
  int flags = 0;
  if (mods & KMOD_CAPS) flags |= HGEINP_CAPSLOCK;
  if (mods & KMOD_NUM) flags |= HGEINP_NUMLOCK;
  if (mods & KMOD_SCROLL) flags |= HGEINP_SCROLLLOCK;
  return flags;
}

// Buttons other than left, right and middle give 0, which HandleEvent takes as "ignore this
// event".
int MouseButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return HGEK_MBUTTON;
    default:
      return 0;
  }
}

}  // namespace

// A version mismatch returns null without creating anything; each successful call adds a reference
// that needs its own Release.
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
      gfx_(std::make_unique<platform::Graphics>()),
      log_(std::make_unique<platform::Log>()),
      timer_(std::make_unique<platform::Timer>()),
      input_(std::make_unique<platform::InputState>()),
      cursors_(std::make_unique<platform::SystemCursors>()),
      script_(std::make_unique<platform::AutomationScript>()) {
  // A seed of 0 means "seed from the clock"; ApplyAutomation later reseeds with 1 when automation
  // is on.
  Random_Seed(0);
}

HGEImpl::~HGEImpl() {
  if (initiated_) System_Shutdown();
}

void HGEImpl::Release() {
  // g_instance is cleared before the delete so Instance never hands out the deleted object.
  if (--ref_count_ == 0) {
    g_instance = nullptr;
    delete this;
  }
}

// Life cycle -----------------------------------------------------------------

bool HGEImpl::System_Initiate() {
  // A second call is a no-op that succeeds; the environment is not read again.
  if (initiated_) return true;
  error_.clear();
  if (SDL_InitSubSystem(kSdlSubsystems) != 0) {
    error_ = std::string("can't initialise SDL: ") + SDL_GetError();
    System_Log("%s", error_.c_str());
    return false;
  }

  // The environment overrides what the program asked for.
  if (const char* value = EnvText("HGE_FIXED_DELTA"))
    automation_.fixed_delta = std::strtof(value, nullptr);
  // atoi gives 0 for text that is not a number, and 0 means no limit, since System_Start stops
  // only when frame_limit is above 0.
  if (const char* value = EnvText("HGE_FRAME_LIMIT"))
    automation_.frame_limit = std::atoi(value);
  if (const char* value = EnvText("HGE_INPUT_SCRIPT"))
    automation_.input_script = value;
  if (const char* value = EnvText("HGE_SHOT_PREFIX"))
    automation_.screenshot_prefix = value;
  // Set before the graphics start, so the failure path below must clear it again.
  initiated_ = true;
  // Runs before the window opens, so the fixed delta, the seed and the input script are in place
  // before any frame.
  ApplyAutomation();

  // On failure everything is undone in reverse order (graphics, then SDL subsystems, then the
  // flag), so a later System_Initiate starts from scratch.
  if (!GfxInitiate()) {  // logs why
    error_ = gfx_->Error().empty() ? "can't open the window" : gfx_->Error();
    GfxShutdown();
    SDL_QuitSubSystem(kSdlSubsystems);
    initiated_ = false;
    return false;
  }
  // Without text input SDL sends no SDL_TEXTINPUT events, and Input_GetChar would see no
  // characters.
  SDL_StartTextInput();
  // The window gets no ENTER event when the pointer is already over it when it opens, so the
  // mouse-over state is taken from the current focus.
  if (SDL_Window* window = gfx_->Window())
    input_->SetMouseOver(SDL_GetMouseFocus() == window);
  // Cursor states set before System_Initiate are applied here, once SDL can show them.
  SDL_ShowCursor(hide_mouse_ ? SDL_DISABLE : SDL_ENABLE);
  if (system_cursor_ != HGECURSOR_ARROW) cursors_->Show(system_cursor_);
  timer_->Start();
  frame_count_ = 0;
  has_focus_ = true;
  close_requested_ = false;
  return true;
}

void HGEImpl::System_Shutdown() {
  if (!initiated_) return;
  cursors_->Clear();
  GfxShutdown();
  SDL_QuitSubSystem(kSdlSubsystems);
  initiated_ = false;
}

std::string HGEImpl::System_GetErrorMessage() { return error_; }

// The frame loop ---------------------------------------------------------

bool HGEImpl::System_Start() {
  if (!initiated_) {
    error_ = "System_Start: System_Initiate was not called";
    System_Log("%s", error_.c_str());
    return false;
  }
  if (!frame_func_) {
    error_ = "System_Start: no frame function";
    System_Log("%s", error_.c_str());
    return false;
  }
  // A close request left over from an earlier run of the loop is dropped.
  close_requested_ = false;
  timer_->Resume();
  for (;;) {
    // The order each frame: reset per-frame input, drain real events, maybe wait for focus, honour
    // a close, call the restore callback, then scripted input, timer, frame and render functions,
    // screenshots, and the frame-rate wait.
    input_->BeginFrame();
    PumpEvents();
    // Automated runs never suspend, so a scripted run does not stall when its window loses focus.
    const bool may_suspend = !dont_suspend_ && !automation_.enabled;
    if (!has_focus_ && may_suspend) WaitForFocus();
    // The loop ends only when the exit function agrees; CloseAgreed clears the request, so a
    // refused close needs a new one.
    if (close_requested_ && CloseAgreed()) break;

    // Set by a windowed/fullscreen switch; the program's restore callback runs at the top of the
    // next frame rather than inside System_SetState.
    if (gfx_restore_pending_) {
      gfx_restore_pending_ = false;
      if (gfx_restore_func_) gfx_restore_func_();
    }

    ++frame_count_;
    // Scripted input comes after the real events and before the frame function, so the frame sees
    // both kinds alike.
    RunScriptedInput();
    timer_->NewFrame();
    // A frame function returning true ends the loop at once: render_func_ is not called for that
    // frame and its screenshots are not taken.
    if (frame_func_()) break;
    if (render_func_) render_func_();
    // Shots come after rendering so the picture holds this frame's drawing.
    TakePendingShots();
    // With frame_limit 3 frames 1, 2 and 3 run completely (render and shots included), then the
    // loop stops.
    if (automation_.frame_limit > 0 && frame_count_ >= automation_.frame_limit)
      break;
    LimitFrameRate();
  }
  // A script still blocked on a log line at the end would otherwise end silently with its
  // remaining commands unrun.
  if (const platform::AutomationCommand* wait = script_->Waiting())
    System_Log("input script line %d: still waiting for a log line with \"%s\"",
               wait->line, wait->name.c_str());
  return true;
}

// Drains every queued event before the frame runs, so a frame sees all input that arrived since
// the previous one.
void HGEImpl::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Waits, without running frames, until the window has the focus again or
// is asked to close.
void HGEImpl::WaitForFocus() {
  SDL_Event event;
  // SDL_WaitEvent blocks, so no frames run and no CPU is spent until focus returns or a close is
  // requested.
  while (!has_focus_ && !close_requested_) {
    if (SDL_WaitEvent(&event)) HandleEvent(event);
  }
  timer_->Resume();
}

bool HGEImpl::CloseAgreed() {
  // No exit function counts as agreement.
  close_requested_ = false;
  return !exit_func_ || exit_func_();
}

void HGEImpl::HandleEvent(const SDL_Event& event) {
  SDL_Window* window = gfx_->Window();
  switch (event.type) {
    case SDL_QUIT:
      close_requested_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Window events from other windows are ignored; before a window exists all of them pass.
      if (window && event.window.windowID != SDL_GetWindowID(window)) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          close_requested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Duplicate focus events are ignored, so each callback fires once per real change.
          if (!has_focus_) break;
          has_focus_ = false;
          // Keys and buttons held while focus leaves would otherwise stay down, since their
          // release events go to another window.
          input_->ReleaseAll();
          if (focus_lost_func_) focus_lost_func_();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (has_focus_) break;
          has_focus_ = true;
          if (focus_gain_func_) focus_gain_func_();
          break;
        case SDL_WINDOWEVENT_ENTER:
          input_->SetMouseOver(true);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_->SetMouseOver(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          gfx_->OnWindowResized();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Lock flags are refreshed from the modifier state carried by every key event, up or down.
      input_->SetLockFlags(
          LockFlags(static_cast<SDL_Keymod>(event.key.keysym.mod)));
      input_->Key(platform::KeyMap::FromSdl(event.key.keysym.sym,
                                            event.key.keysym.scancode),
                  event.type == SDL_KEYDOWN, event.key.repeat != 0);
      break;
    case SDL_TEXTINPUT: {
      std::u32string chars;
      // Text that fails strict UTF-8 decoding is dropped as a whole, not in part.
      if (platform::Utf8Decode(event.text.text, platform::Utf8Mode::kStrict,
                               &chars))
        for (char32_t code : chars) input_->Char(static_cast<int>(code));
      break;
    }
    case SDL_MOUSEMOTION: {
      float x = 0, y = 0;
      // Window pixels are mapped to the program's logical screen coordinates, which can differ
      // when the window is scaled.
      gfx_->WindowToLogical(static_cast<float>(event.motion.x),
                            static_cast<float>(event.motion.y), &x, &y);
      input_->MouseMove(x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int key = MouseButtonKey(event.button.button);
      if (!key) break;
      float x = 0, y = 0;
      gfx_->WindowToLogical(static_cast<float>(event.button.x),
                            static_cast<float>(event.button.y), &x, &y);
      // The button event carries its own position; a move is sent first when it differs, so the
      // press lands where the pointer really is.
      if (x != input_->MouseX() || y != input_->MouseY())
        input_->MouseMove(x, y);
      input_->MouseButton(key, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      // On a flipped wheel SDL reports the opposite sign, so y = 1 becomes -1 and a given physical
      // direction always gives the same sign.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      input_->Wheel(notches);
      break;
    }
    default:
      break;
  }
}

void HGEImpl::LimitFrameRate() {
  // A fixed delta means an automated run, which goes as fast as it can; 0 or less means no limit.
  if (fps_limit_ <= 0 || timer_->FixedDelta() > 0) return;
  // With a limit of 60 and a frame that took 0.010 s the wait is about 0.00667 s, which SDL_Delay
  // gets truncated to 6 ms.
  const double wait = 1.0 / fps_limit_ - timer_->SinceFrameStart();
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

// Test and automation mode ----------------------------------------------

void HGEImpl::System_SetAutomation(const hgeAutomation& automation) {
  // The whole struct is replaced, so after System_Initiate any environment overrides are lost
  // unless this value repeats them.
  automation_ = automation;
  if (initiated_) ApplyAutomation();
}

void HGEImpl::ApplyAutomation() {
  hgeAutomation& a = automation_;
  // Any automation setting turns enabled on, and nothing here turns it off again.
  a.enabled = a.enabled || a.fixed_delta > 0 || a.frame_limit > 0 ||
              !a.input_script.empty() || !a.screenshot_prefix.empty();
  timer_->SetFixedDelta(a.fixed_delta);
  // Repeatable runs draw repeatable numbers until the program seeds.
  if (a.enabled) random_.seed(1);
  // A new script object each time, so any progress through the previous script is dropped.
  script_ = std::make_unique<platform::AutomationScript>();
  if (!a.input_script.empty()) {
    std::vector<std::string> errors;
    script_->Load(a.input_script, &errors);
    for (const std::string& error : errors) System_Log("%s", error.c_str());
  }
}

void HGEImpl::RunScriptedInput() {
  using Kind = platform::AutomationCommand::Kind;
  for (const platform::AutomationCommand& command : script_->NextFrame()) {
    switch (command.kind) {
      case Kind::kMove:
        input_->MouseMove(command.x, command.y);
        break;
      case Kind::kDown:
      case Kind::kUp:
        input_->MouseButton(command.key, command.kind == Kind::kDown);
        break;
      case Kind::kWheel:
        input_->Wheel(command.wheel);
        break;
      case Kind::kKeyDown:
      case Kind::kKeyUp:
        input_->Key(command.key, command.kind == Kind::kKeyDown);
        break;
      case Kind::kText:
        for (char32_t code : command.chars)
          input_->Char(static_cast<int>(code));
        break;
      case Kind::kShot:
        pending_shots_.push_back(command.name);
        break;
      case Kind::kQuit:
        close_requested_ = true;
        break;
      // NextFrame yields commands only up to an unmet wait, so one reaching here has already been
      // met.
      case Kind::kWaitLog:  // met already; NextFrame keeps the rest back
        break;
    }
  }
}

void HGEImpl::TakePendingShots() {
  for (const std::string& name : pending_shots_) {
    // Prefix "out/run1_" and name "menu" give "out/run1_menu.png", and the folder "out" is made
    // first.
    const std::string path = automation_.screenshot_prefix + name + ".png";
    const std::filesystem::path folder =
        std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A failure to make the folder is ignored here; System_Snapshot then fails on the path.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    System_Snapshot(path.c_str());
  }
  pending_shots_.clear();
}

int HGEImpl::System_GetFrameCount() { return frame_count_; }

// Log, launch, message box, clipboard -----------------------------------

void HGEImpl::System_Log(const char* format, ...) {
  // A null format writes nothing, not even to the script.
  if (!format) return;
  va_list args;
  va_start(args, format);
  std::string line = FormatLine(format, args);
  va_end(args);
  log_->Write(line);
  // The script sees each line so a kWaitLog command can match it.
  script_->NoteLogLine(line);
}

bool HGEImpl::System_Launch(const char* url) {
  if (!url || !*url) return false;
  if (platform::ProcessLauncher::Start(
          platform::ProcessLauncher::OpenCommand(url)))
    return true;
  System_Log("can't launch %s", url);
  return false;
}

void HGEImpl::System_MessageBox(const char* caption, const char* text) {
  caption = caption ? caption : "";
  text = text ? text : "";
  // Headless and automated runs must never block on a dialog (the box may
  // come after System_Shutdown, so the driver is also read as requested).
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO)
                           ? SDL_GetCurrentVideoDriver()
                           : std::getenv("SDL_VIDEODRIVER");
  // Offscreen and dummy drivers have no screen to show a dialog on.
  const bool headless = driver && (std::strcmp(driver, "offscreen") == 0 ||
                                   std::strcmp(driver, "dummy") == 0);
  // When automation is on, the run is headless or the dialog fails, the message goes to stderr
  // instead.
  if (!automation_.enabled && !headless &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text,
                               gfx_->Window()) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
}

void HGEImpl::System_RaiseWindow() {
  if (SDL_Window* window = gfx_->Window()) {
    // Restoring first brings a minimised window back, so raising it has an effect.
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
  }
}

// The screen size is the answer when video is not up or the display bounds cannot be read.
void HGEImpl::System_GetWorkAreaSize(int* width, int* height) {
  *width = gfx_->ScreenWidth();
  *height = gfx_->ScreenHeight();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Window* window = gfx_->Window();
  // A negative display index (an error) falls back to display 0.
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
    return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window) SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  *width = std::max(usable.w - left - right, 1);
  *height = std::max(usable.h - top - bottom, 1);
}

std::string HGEImpl::System_GetClipboard() {
  // Without video no clipboard is read, and the result is empty.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // The text comes from SDL's allocator and must go back through SDL_free.
  SDL_free(text);
  return result;
}

void HGEImpl::System_SetClipboard(const char* text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_SetClipboardText(text ? text : "");
}

// States -------------------------------------------------------------------

void HGEImpl::System_SetState(hgeBoolState state, bool value) {
  switch (state) {
    case HGE_WINDOWED:
      // Setting the current mode again does nothing, and no restore callback is queued.
      if (gfx_->Windowed() == value) break;
      gfx_->SetWindowed(value);
      // The program hears of the new mode at the top of the next frame.
      if (gfx_->IsOpen()) gfx_restore_pending_ = true;
      break;
    case HGE_ZBUFFER:
      gfx_->SetZBuffer(value);
      break;
    case HGE_TEXTUREFILTER:
      gfx_->SetTextureFilter(value);
      break;
    case HGE_USESOUND:
      use_sound_ = value;
      audio_->SetEnabled(value);
      break;
    case HGE_DONTSUSPEND:
      dont_suspend_ = value;
      break;
    case HGE_HIDEMOUSE:
      hide_mouse_ = value;
      if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
      break;
    case HGE_SHOWSPLASH:
      show_splash_ = value;
      break;
    case HGE_MOUSEBUTTONSOFF:
      input_->SetButtonsOff(value);
      break;
    case HGE_RBUTTONOFF:
      input_->SetRightButtonOff(value);
      break;
  }
}

bool HGEImpl::System_GetState(hgeBoolState state) {
  switch (state) {
    case HGE_WINDOWED:
      return gfx_->Windowed();
    case HGE_ZBUFFER:
      return gfx_->ZBuffer();
    case HGE_TEXTUREFILTER:
      return gfx_->TextureFilter();
    case HGE_USESOUND:
      return use_sound_;
    case HGE_DONTSUSPEND:
      return dont_suspend_;
    case HGE_HIDEMOUSE:
      return hide_mouse_;
    case HGE_SHOWSPLASH:
      return show_splash_;
    case HGE_MOUSEBUTTONSOFF:
      return input_->ButtonsOff();
    case HGE_RBUTTONOFF:
      return input_->RightButtonOff();
  }
  return false;
}

void HGEImpl::System_SetState(hgeFuncState state, hgeCallback value) {
  switch (state) {
    case HGE_FRAMEFUNC:
      frame_func_ = std::move(value);
      break;
    case HGE_RENDERFUNC:
      render_func_ = std::move(value);
      break;
    case HGE_FOCUSLOSTFUNC:
      focus_lost_func_ = std::move(value);
      break;
    case HGE_FOCUSGAINFUNC:
      focus_gain_func_ = std::move(value);
      break;
    case HGE_GFXRESTOREFUNC:
      gfx_restore_func_ = std::move(value);
      break;
    case HGE_EXITFUNC:
      exit_func_ = std::move(value);
      break;
  }
}

void HGEImpl::System_SetState(hgeIntState state, int value) {
  switch (state) {
    case HGE_SCREENWIDTH:
      gfx_->SetScreenSize(value, gfx_->ScreenHeight());
      break;
    case HGE_SCREENHEIGHT:
      gfx_->SetScreenSize(gfx_->ScreenWidth(), value);
      break;
    case HGE_SCREENBPP:
      screen_bpp_ = value;
      break;
    case HGE_SAMPLERATE:
      sample_rate_ = value;
      audio_->SetSampleRate(value);
      break;
    case HGE_FXVOLUME:
      // Volumes are kept in 0..100: 150 stores and applies 100, -5 stores 0.
      fx_volume_ = std::clamp(value, 0, 100);
      audio_->SetGlobalVolume(platform::SoundKind::kEffect, fx_volume_);
      break;
    case HGE_MUSVOLUME:
      music_volume_ = std::clamp(value, 0, 100);
      audio_->SetGlobalVolume(platform::SoundKind::kMusic, music_volume_);
      break;
    case HGE_STREAMVOLUME:
      stream_volume_ = std::clamp(value, 0, 100);
      audio_->SetGlobalVolume(platform::SoundKind::kStream, stream_volume_);
      break;
    case HGE_FPS:
      // A negative limit is stored as 0, which LimitFrameRate takes as no limit.
      fps_limit_ = std::max(value, 0);
      break;
    case HGE_SYSTEMCURSOR:
      system_cursor_ = value;
      cursors_->Show(value);
      break;
    case HGE_RESOURCECOLLECT:
      resource_collect_ = value;
      // Set after a screen switch has freed the old screen: hand the
      // allocator's free pages back, so a run does not keep the peak of its
      // largest screen resident.
      if (value > 0) malloc_trim(0);
      break;
    // Writes to these are accepted and ignored.
    case HGE_TIMECOUNT:    // read only
    case HGE_INPUTEVENTS:  // read only
      break;
  }
}

int HGEImpl::System_GetState(hgeIntState state) {
  switch (state) {
    case HGE_SCREENWIDTH:
      return gfx_->ScreenWidth();
    case HGE_SCREENHEIGHT:
      return gfx_->ScreenHeight();
    case HGE_SCREENBPP:
      return screen_bpp_;
    case HGE_SAMPLERATE:
      return sample_rate_;
    case HGE_FXVOLUME:
      return fx_volume_;
    case HGE_MUSVOLUME:
      return music_volume_;
    case HGE_STREAMVOLUME:
      return stream_volume_;
    case HGE_FPS:
      return fps_limit_;
    case HGE_TIMECOUNT:
      // Seconds to rounded milliseconds: 1.2345 s gives 1235.
      return static_cast<int>(std::lround(Timer_GetTime() * 1000.0));
    case HGE_SYSTEMCURSOR:
      return system_cursor_;
    case HGE_RESOURCECOLLECT:
      return resource_collect_;
    case HGE_INPUTEVENTS: {
      // Only where a pointer fits in an int; Input_GetFrameEvents is the
      // accessor everywhere else.
      if (sizeof(void*) > sizeof(int)) return 0;
      return static_cast<int>(
          reinterpret_cast<intptr_t>(Input_GetFrameEvents()));
    }
  }
  return 0;
}

void HGEImpl::System_SetState(hgeStringState state, const char* value) {
  const std::string text = value ? value : "";
  switch (state) {
    case HGE_ICON: {
      icon_ = text;
      if (text.empty()) break;
      uint32_t size = 0;
      // The loaded data is freed right after SetIcon, so SetIcon must not keep the pointer.
      void* data = Resource_Load(text.c_str(), &size);
      if (!data) {
        System_Log("can't load icon %s", text.c_str());
        break;
      }
      gfx_->SetIcon(data, size);
      Resource_Free(data);
      break;
    }
    case HGE_TITLE:
      title_ = text;
      gfx_->SetTitle(text);
      break;
    case HGE_INIFILE:
      ini_file_ = text;
      break;
    case HGE_LOGFILE:
      log_file_ = text;
      log_->SetFile(text);
      break;
    case HGE_TEXTURELIST: {
      // The value points at two flag bytes: order by size, by ugly size.
      const bool by_size = value && value[0] != 0;
      // value[1] is read only when value is not null.
      const bool by_ugly_size = value && value[1] != 0;
      for (const std::string& line :
           gfx_->DescribeTextures(by_size, by_ugly_size)) {
        System_Log("%s", line.c_str());
      }
      break;
    }
    case HGE_USERFOLDER:
      user_folder_ = text;
      break;
  }
}

const char* HGEImpl::System_GetState(hgeStringState state) {
  switch (state) {
    case HGE_ICON:
      return icon_.c_str();
    case HGE_TITLE:
      return title_.c_str();
    case HGE_INIFILE:
      return ini_file_.c_str();
    case HGE_LOGFILE:
      return log_file_.c_str();
    case HGE_TEXTURELIST:
      // The list goes to the log when set, so reading it back gives nothing.
      return "";
    case HGE_USERFOLDER:
      return user_folder_.c_str();
  }
  return "";
}

// Random numbers and timer ------------------------------------------------

void HGEImpl::Random_Seed(int seed) {
  random_.seed(seed != 0 ? static_cast<uint32_t>(seed)
                         : static_cast<uint32_t>(std::time(nullptr)));
}

int HGEImpl::Random_Int(int min, int max) {
  // Swapped bounds are put in order, so Random_Int(5, 2) draws from 2..5, both ends included.
  if (min > max) std::swap(min, max);
  return std::uniform_int_distribution<int>(min, max)(random_);
}

float HGEImpl::Random_Float(float min, float max) {
  if (min > max) std::swap(min, max);
  // uniform_real_distribution needs min < max, so equal bounds return min directly.
  if (min == max) return min;
  return std::uniform_real_distribution<float>(min, max)(random_);
}

float HGEImpl::Timer_GetTime() { return timer_->Time(); }
float HGEImpl::Timer_GetDelta() { return timer_->Delta(); }
int HGEImpl::Timer_GetFPS() { return timer_->Fps(); }

// Input ----------------------------------------------------------------------

void HGEImpl::Input_GetMousePos(float* x, float* y) {
  // Either pointer may be null to skip that coordinate.
  if (x) *x = input_->MouseX();
  if (y) *y = input_->MouseY();
}

void HGEImpl::Input_SetMousePos(float x, float y) {
  input_->SetMousePos(x, y);
  if (SDL_Window* window = gfx_->Window()) {
    float wx = 0, wy = 0;
    // The stored position is logical; the warp needs window pixels, rounded to the nearest one.
    gfx_->LogicalToWindow(x, y, &wx, &wy);
    SDL_WarpMouseInWindow(window, static_cast<int>(std::lround(wx)),
                          static_cast<int>(std::lround(wy)));
  }
}

int HGEImpl::Input_GetMouseWheel() { return input_->WheelNotches(); }
bool HGEImpl::Input_IsMouseOver() { return input_->MouseOver(); }
bool HGEImpl::Input_KeyDown(int key) { return input_->KeyDown(key); }
bool HGEImpl::Input_KeyUp(int key) { return input_->KeyUp(key); }
bool HGEImpl::Input_GetKeyState(int key) { return input_->KeyState(key); }
const char* HGEImpl::Input_GetKeyName(int key) {
  return platform::KeyTable::Name(key);
}
int HGEImpl::Input_GetKey() { return input_->LastKey(); }
int HGEImpl::Input_GetChar() { return input_->LastChar(); }
bool HGEImpl::Input_GetEvent(hgeInputEvent* event) {
  return input_->PopEvent(event);
}
const hgeInputEventList* HGEImpl::Input_GetFrameEvents() {
  return input_->FrameEvents();
}
