/*
 * Base of script-driven screens: a Lua table named by the screen supplies fade callbacks, a
 * background, complex animations and controls, which fill the screen's GUI. Scene-switch stages
 * call LoadResources, UpdateFadeIn and AnimationEnter on entry and StartLeaveAnimation,
 * AnimationLeave, UpdateFadeOut and FreeResources on leave, each returning true when its stage is
 * done; Update runs in between. The fade is shared through AGameWindow::Fade and restarted on load
 * and on free. control_ids_ maps script names to numeric GUI ids, and static hooks resolve
 * controls through whichever AScreen is current.
 */
#include "screens/ascreen.h"

#include <algorithm>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/debug.h"
#include "app/igame_services.h"
#include "app/screen_fade.h"
#include "controls/acontrol.h"
#include "controls/control_factory.h"
#include "engine/fill_rect.h"
#include "entities/back_ground.h"
#include "managers/audio_manager.h"
#include "managers/cursor_manager.h"
#include "managers/schedule_event_manager.h"
#include "platform/hge.h"
#include "script/lua_support.h"

namespace {

// Overlay colour drawn by RenderFocusLostOverlay.
const uint32_t kFocusLostColor = 0xB4000000;
// Ids at and above this are automatic: clicks on them are the controls'
// own business.
const int kFirstAutomaticId = 1024;
// A transform that repeats never ends: freeing a screen advances pending
// transforms at most this many steps, then drops what is left.
const int kMaxTransformSteps = 2000;
// The step used when the caller passes no time, so that timed transforms
// still move towards their end.
const float kMinTransformStep = 1.0f / 60.0f;

// Does nothing when the window has no services.
void dispatch(const std::string& event) {
  if (IGameServices* services = AGameWindow::Services())
    services->DispatchEvent(event);
}

// Null when no screen is current or the current one is not an AScreen.
std::shared_ptr<AScreen> current_standard_screen() {
  return std::dynamic_pointer_cast<AScreen>(AGameWindow::GetCurrentScreen());
}

}  // namespace

// The installed callbacks capture nothing and look up the current screen at each call, so they
// keep working across screen switches.
void AScreen::InstallControlLookup() {
  ControlLookup lookup;
  lookup.find = [](const std::string& id) -> std::shared_ptr<Object> {
    std::shared_ptr<AScreen> screen = current_standard_screen();
    if (!screen) return nullptr;
    // Names unknown to the current screen find nothing.
    int numeric_id = screen->GetControlId(id);
    if (numeric_id == -1) return nullptr;
    return std::dynamic_pointer_cast<Object>(
        screen->GetGui()->GetCtrlShared(numeric_id));
  };
  lookup.screen_id = [] { return current_screen_id(); };
  set_control_lookup(std::move(lookup));

  // Each entry points at a live control's bEnabled and bStatic, so the pointers stay valid only
  // while that screen's controls exist.
  SetDeveloperModeControls([] {
    std::vector<DeveloperModeFlags> flags;
    if (std::shared_ptr<AScreen> screen = current_standard_screen())
      for (const auto& object : screen->GetGui()->GetCtrls())
        flags.push_back({&object->bEnabled, &object->bStatic});
    return flags;
  });
}

// The script file runs first so that it can define the global table read right after; a missing or
// non-table global is fatal.
AScreen::AScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name)
    : Object(table_name), hge_(hge), gui_(hge), script_file_(script_file) {
  lua_State* L = g_lua_state;
  CRUSH_ASSERT(L != nullptr, "screen built without a script state");
  RunScriptFile();
  {
    script::StackGuard guard(L);
    lua_getglobal(L, table_name.c_str());
    if (!lua_istable(L, -1))
      CRUSH(table_name + " - is not a valid screen table");
    ReadTable(L);
  }
  // Recording the start position keeps the first CheckMouseMove from reporting a move that never
  // happened.
  if (hge_) hge_->Input_GetMousePos(&mouse_x_, &mouse_y_);
}

// Builds a screen without running any script; fields keep their defaults.
AScreen::AScreen(HGE* hge, const std::string& id)
    : Object(id), hge_(hge), gui_(hge) {
  if (hge_) hge_->Input_GetMousePos(&mouse_x_, &mouse_y_);
}

AScreen::~AScreen() = default;

void AScreen::RunScriptFile() {
  script::run_file(g_lua_state, script_file_, "AScreen::AScreen");
}

// Expects the screen's table on top of the stack; need_dark_ defaults to true and the background
// is built only when its field is not nil.
void AScreen::ReadTable(lua_State* L) {
  on_fade_out_.Load(L, "on_fade_out", false);
  on_fade_in_.Load(L, "on_fade_in", false);
  need_dark_ = lua_get_bool(L, "need_dark_on_focus_lost", true);
  {
    script::StackGuard guard(L);
    lua_getfield(L, -1, "background");
    if (!lua_isnil(L, -1))
      background_ = std::make_unique<BackGround>(L, GetName(), GetName(), 0);
  }
  complex_animations_.Load(L, GetName());
  // Any exception while loading controls becomes a fatal error naming the script file.
  if (script::field_type(L, "controls") != LUA_TNIL) {
    try {
      script::StackGuard guard(L);
      lua_getfield(L, -1, "controls");
      LoadControls(L, &gui_, nullptr, GetName(), this);
    } catch (const std::exception& error) {
      CRUSH("error loading screen \"" + script_file_ +
            "\" course: " + error.what());
    }
  }
}

void AScreen::OnUpdate(float) {}

const std::map<std::string, int>& AScreen::GetControlIds() const {
  return control_ids_;
}

std::string AScreen::GetTopDialogId() const { return dialogs_.TopDialogId(); }

void AScreen::KeepSoundOnLeave() { stop_sound_on_leave_ = false; }

// Resets freed_ and the sound flag so each visit starts fresh, then finishes in one call.
bool AScreen::LoadResources(float dt) {
  freed_ = false;
  stop_sound_on_leave_ = true;
  gui_.Enter();
  g_cursor_manager->Select("default");
  dialogs_.FinishClosing(dt);
  AGameWindow::Fade().Restart();
  on_fade_in_.Call("");
  return true;
}

// The background keeps animating while the fade runs.
bool AScreen::UpdateFadeIn(float dt) {
  const bool faded_in = AGameWindow::Fade().StepIn(dt);
  if (background_) background_->Update(dt);
  return faded_in;
}

// Input is suspended only for this update, so clicks during the enter animation are ignored, then
// the previous state is restored; the stage ends once every registered control reports IsDone.
bool AScreen::AnimationEnter(float dt) {
  const bool was_suspended = gui_.IsInputSuspended();
  gui_.SetInputSuspended(true);
  gui_.Update(dt);
  gui_.SetInputSuspended(was_suspended);
  for (const auto& entry : GetControlIds()) {
    hgeGUIObject* control = gui_.GetCtrl(entry.second);
    if (control && !control->IsDone()) return false;
  }
  return true;
}

bool AScreen::AnimationLeave(float dt) {
  // A list that was never told to leave has nothing to wait for.
  if (gui_.Update(dt) != -1 && gui_.IsLeaving()) return false;
  AGameWindow::Fade().Cover();
  return true;
}

// Dialogs are finished only after the fade-out has fully completed.
bool AScreen::UpdateFadeOut(float dt) {
  if (!AGameWindow::Fade().StepOut(dt)) return false;
  dialogs_.FinishClosing(dt);
  return true;
}

// freed_ makes repeated calls harmless until LoadResources clears it.
bool AScreen::FreeResources(float dt) {
  if (freed_) return true;
  FinishControlTransforms(dt);
  particles_.StopAll();
  // Music keeps playing when KeepSoundOnLeave was called during this visit; replicas and long
  // effects always fade.
  if (stop_sound_on_leave_) g_audio_manager->FadeOutMusic();
  g_audio_manager->FadeOutReplica(0.4f);
  g_audio_manager->FadeOutLongEffects(0.4f);
  on_fade_out_.Call("");
  AGameWindow::Fade().Restart();
  if (SavesProgressOnLeave() && g_lua_state) call_va("SaveUserData", "");
  freed_ = true;
  return true;
}

// Always returns false: a normal screen never ends its own update stage.
bool AScreen::Update(float dt) {
  time_ += dt;
  g_audio_manager->UpdateMusic(dt);
  g_audio_manager->UpdateAmbient(dt);
  g_audio_manager->UpdateLongEffects();
  ScheduleEventManager::Instance().Update(dt, GetId());
  complex_animations_.Update(dt);
  if (background_) background_->Update(dt);
  // The GUI update returns the id of a clicked control, or 0 or -1 for none.
  ProcessControlClick(gui_.Update(dt));
  UpdateTimers(dt);
  OnUpdate(dt);
  particles_.Update(dt);
  CheckMouseMove();
  return false;
}

void AScreen::UpdateTimers(float dt) {
  // A timer may add timers while it runs: those wait for the next frame.
  std::vector<std::shared_ptr<IScreenTimer>> finished;
  // Iterates a copy, so timers added inside Update wait for the next frame and erasing from
  // timers_ here is unaffected.
  for (const auto& timer : std::vector(timers_))
    if (timer->Update(dt)) finished.push_back(timer);
  for (const auto& timer : finished)
    timers_.erase(std::find(timers_.begin(), timers_.end(), timer));
}

void AScreen::CheckMouseMove() {
  if (!hge_) return;
  float x = 0.0f, y = 0.0f;
  hge_->Input_GetMousePos(&x, &y);
  // Exact comparison: any change at all, however small, dispatches one event.
  if (x == mouse_x_ && y == mouse_y_) return;
  mouse_x_ = x;
  mouse_y_ = y;
  dispatch("MOUSE_MOVE_EVENT");
}

void AScreen::FinishControlTransforms(float dt) {
  // With dt 0 each step is 1/60 s, so the 2000-step cap covers about 33 s of transform time before
  // the rest is dropped.
  const float step = dt > 0.0f ? dt : kMinTransformStep;
  for (const auto& entry : GetControlIds()) {
    auto control =
        std::dynamic_pointer_cast<AControl>(gui_.GetCtrlShared(entry.second));
    if (!control) continue;
    for (int steps = 0; steps < kMaxTransformSteps; ++steps) {
      // A copy: finishing transforms call scripts, which may add or clear.
      const auto transforms = control->GetTransforms();
      bool pending = false;
      for (const auto& transform : transforms) {
        if (transform->IsFinished()) continue;
        transform->Update(step);
        pending = pending || !transform->IsFinished();
      }
      // Stops early once every transform of the copy has finished.
      if (!pending) break;
    }
    // Whatever is still pending after the cap, or added by scripts meanwhile, is discarded here.
    control->ClearTransforms();
  }
}

void AScreen::ProcessControlClick(int id) {
  // 0 and -1 mean no click; automatic ids handle their own clicks.
  if (id == 0 || id == -1 || id >= kFirstAutomaticId) return;
  // A subclass that handles the click returns true and nothing more happens.
  if (OnControlClick(id)) return;
  auto* control = dynamic_cast<AControl*>(gui_.GetCtrl(id));
  // A clicked id that is not an AControl is fatal; an unhandled one only logs a warning.
  if (!control)
    CRUSH("ERROR: cast class exception. control id '" + std::to_string(id));
  if (hge_)
    hge_->System_Log(
        "WARNING: not handled click on control with id: %s, %d. on screen "
        "id: %s",
        control->GetName().c_str(), id, GetId().c_str());
}

// Draw order puts the fade overlay over the GUI and particles, and the developer overlay on top of
// everything.
void AScreen::Render() {
  gui_.Render();
  particles_.Render();
  const ScreenFade& fade = AGameWindow::Fade();
  if (fade.IsOverlayOn()) RenderFullScreenQuad(fade.OverlayColor());
  if (IsDeveloperMode()) RenderDeveloperOverlayForMouse();
}

void AScreen::RenderDeveloperOverlayForMouse() {
  if (!hge_) return;
  float x = 0.0f;
  float y = 0.0f;
  hge_->Input_GetMousePos(&x, &y);
  const auto& objects = gui_.GetCtrls();
  // Walks controls from last to first, so the one drawn on top is described and the search stops
  // there.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    auto* control = dynamic_cast<AControl*>(it->get());
    if (!control || !control->bVisible || !control->TestPoint(x, y)) continue;
    RenderDeveloperOverlay(x, y, control->rect, control->ToString());
    return;
  }
}

void AScreen::RenderFullScreenQuad(uint32_t color) {
  if (!hge_) return;
  float w = static_cast<float>(hge_->System_GetState(HGE_SCREENWIDTH));
  float h = static_cast<float>(hge_->System_GetState(HGE_SCREENHEIGHT));
  RenderFilledRect(hge_, hgeRect(0, 0, w, h), color);
}

void AScreen::RenderBackground() {
  if (background_) background_->Render();
}

// Empty hook for subclasses that render named layers.
void AScreen::RenderLayer(const std::string&) {}

std::string AScreen::GetId() const { return GetName(); }

void AScreen::SyncWithUserData() {}

void AScreen::RenderFocusLostOverlay() {
  RenderFullScreenQuad(kFocusLostColor);
}

void AScreen::StartLeaveAnimation() { gui_.Leave(); }

// -1 for names not registered on this screen.
int AScreen::GetControlId(const std::string& id) const {
  auto it = control_ids_.find(id);
  return it == control_ids_.end() ? -1 : it->second;
}

void AScreen::RegisterControlId(const std::string& id, int numeric_id) {
  // Registering a name twice is fatal; the first mapping stays.
  if (!control_ids_.emplace(id, numeric_id).second)
    CRUSH("second id: " + id + " in screen: " + GetId());
}

bool AScreen::HasOpenDialog(const std::string& id) {
  return dialogs_.HasOpen(id);
}

void AScreen::OnDialogOpened() { dialogs_.OnOpened(); }

void AScreen::OnDialogClosed() {
  // The event goes out only when OnClosed reports that the last dialog closed and this screen is
  // still current.
  if (dialogs_.OnClosed() && AGameWindow::GetCurrentScreen().get() == this)
    dispatch("ALL_DIALOGS_CLOSED_ON_SCREEN");
}

std::string AScreen::GetOpenDialogsText() const {
  return dialogs_.OpenDialogsText();
}

std::string AScreen::GetBackgroundName() const {
  return background_ ? background_->GetName() : std::string();
}

void AScreen::OnItemEvent(void*, const std::string&, const std::string&) {}

void AScreen::AddTimer(const std::shared_ptr<IScreenTimer>& timer) {
  timers_.push_back(timer);
}

void AScreen::PlayComplexAnimations() { complex_animations_.Play(); }

bool AScreen::IsComplexAnimationPlaying() const {
  return complex_animations_.IsPlaying();
}
