/*
 * Runs a modal dialog that named game events show and hide, with a full-screen dimming button
 * placed just before it in the GUI list. A timer drives the state in Update: hidden, fade to
 * visible, visible, fade to invisible, then hidden. A click on the dimming button shakes a visible
 * dialog for a while before it returns to visible. A show event whose parameter contains "queue"
 * puts the dialog into its screen's DialogQueue. While another dialog is at the front, or the
 * queue holds this one, it neither updates nor renders. Events act only while the dialog's screen
 * is current, and the screen's count of open dialogs follows OnDialogOpened and OnDialogClosed.
 */
#include "controls/dialog.h"

#include <cmath>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/debug.h"
#include "app/game_config.h"
#include "app/globals.h"
#include "engine/fill_rect.h"
#include "engine/hge_gui.h"
#include "engine/hge_sprite.h"
#include "events/event.h"
#include "events/player.h"
#include "managers/audio_manager.h"
#include "managers/cursor_manager.h"
#include "platform/hge.h"
#include "screens/ascreen.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// Colours keep their alpha in the top byte, as Render reads it, so this is white at zero alpha:
// the dialog starts every show or hide fully transparent.
constexpr uint32_t kClearWhite = 0x00FFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr char kLoaderName[] = "Dialog::LoadFromLuaTableSpecial";

// Without a player the event is dropped.
void fire(const char* name, const std::string& text) {
  if (Player* player = Player::Get()) player->DispatchEvent(Event(name, text));
}

void play(const std::string& sound) {
  if (!sound.empty()) g_audio_manager->PlayEffect(sound, false);
}

bool contains_word(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

// --- SpecialButton ---------------------------------------------------------

Dialog::SpecialButton::SpecialButton() : Button("spacial_btn") {
  // Starts hidden, disabled and transparent; the dialog's SetHide and the outside colour from its
  // table bring it into use.
  bStatic = true;
  bVisible = false;
  bEnabled = false;
  color = 0;
  // With no engine, it falls back to a fixed 1024 by 768 size.
  float width = 1024.0f, height = 768.0f;
  if (g_hge) {
    width = static_cast<float>(g_hge->System_GetState(HGE_SCREENWIDTH));
    height = static_cast<float>(g_hge->System_GetState(HGE_SCREENHEIGHT));
  }
  rect = hgeRect(0.0f, 0.0f, width, height);
}

// The dialog is whatever entry follows this button in the GUI list, the order LoadControls gives
// them. It is fatal if the button is last or the next entry is not a Dialog. The search is linear
// and Render repeats it each frame.
Dialog& Dialog::SpecialButton::Owner() const {
  Dialog* dialog = nullptr;
  if (gui) {
    const auto& objects = gui->GetCtrls();
    for (size_t i = 0; i + 1 < objects.size(); ++i)
      if (objects[i].get() == this) {
        dialog = dynamic_cast<Dialog*>(objects[i + 1].get());
        break;
      }
  }
  if (!dialog) CRUSH("can't find dialog in 'next' guiControl.");
  return *dialog;
}

void Dialog::SpecialButton::Render() {
  if (!bEnabled || !bVisible || !g_hge) return;
  // The dimming follows the dialog's fade. For example, an outside alpha of 128 with the dialog at
  // alpha 127 gives about 128 × 0.498 ≈ 63.
  const float dialog_alpha = static_cast<float>(Owner().color >> 24) / 255.0f;
  const uint32_t alpha =
      static_cast<uint32_t>(static_cast<float>(color >> 24) * dialog_alpha);
  RenderFilledRect(g_hge, rect, (color & 0x00FFFFFFu) | alpha << 24);
}

bool Dialog::SpecialButton::MouseLButton(bool down) {
  // Outside developer mode the click is never claimed; a release only shakes the dialog.
  if (IsDeveloperMode()) return AControl::MouseLButton(down);
  if (!down) Owner().StartShaking();
  return false;
}

// --- Dialog ----------------------------------------------------------------

Dialog::Dialog() : Dialog("dialog") {
  // Only this constructor makes a dimming button. The kind-taking one leaves special_ null, so
  // those dialogs have no dimming and skip the outside colour.
  special_ = std::make_shared<SpecialButton>();
}

Dialog::Dialog(std::string kind) : AControl(std::move(kind)) {
  bVisible = false;
  bEnabled = true;
  bStatic = true;
  outside_color_ = GameConfig::dialog_outside_color;
}

// Undoes Listen for both lists, but only if a player still exists.
Dialog::~Dialog() {
  if (Player* player = Player::Get()) {
    for (const std::string& name : show_events_)
      player->RemoveEventListener(name, this);
    for (const std::string& name : hide_events_)
      player->RemoveEventListener(name, this);
  }
}

// An unknown state gives an empty name.
std::string Dialog::StateName(int state) {
  switch (state) {
    case kHidden:
      return "hidden";
    case kFadeToVisible:
      return "fade_to_visible";
    case kFadeToInvisible:
      return "fade_to_invisible";
    case kVisible:
      return "visible";
    case kShaking:
      return "shaking";
    default:
      return std::string();
  }
}

// The field must be a table, possibly empty, and each element a string; anything else is fatal.
void Dialog::LoadEventNames(lua_State* L, const char* key,
                            std::vector<std::string>* names) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, key);
  if (!lua_istable(L, -1))
    CRUSH(std::string("No '") + key + "' field id dialog with id ='" +
          GetName() + "'.");
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    script::StackGuard element(L);
    lua_rawgeti(L, -1, i);
    if (lua_type(L, -1) != LUA_TSTRING) script::fail_nil_value(kLoaderName);
    names->push_back(lua_tostring(L, -1));
  }
}

void Dialog::Listen(const std::vector<std::string>& names) {
  // Screens built without a player (tools, tests of other parts) fire no
  // events, so their dialogs have nothing to listen to.
  Player* player = Player::Get();
  if (!player) return;
  for (const std::string& name : names) player->AddEventListener(name, this);
}

void Dialog::LoadFromLuaTableSpecial(lua_State* L,
                                     const std::string& screen_name,
                                     AScreen* screen) {
  // Both event lists are required. The lists are cleared before reading, and the dialog ends
  // hidden.
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  // A dialog keeps its own visibility when its parent hides.
  is_container_ = true;
  back_ = lua_get_sprite(L, "back_sprite", true);
  on_show_snd_ = lua_get_string(L, "on_show_snd", "");
  on_hide_snd_ = lua_get_string(L, "on_hide_snd", "");
  on_shaiking_snd_ = lua_get_string(L, "on_shaiking_snd", "");
  priority_ = lua_get_int(L, "priority", 0);
  on_finish_fadeout_.LoadFromField(L, "on_finish_fadeout");
  on_start_show_.LoadFromField(L, "on_start_show");
  on_appear_.LoadFromField(L, "on_appear");
  update_mouse_over_ = lua_get_bool(L, "update_mouse_over", true);
  // The outside colour is read only when there is a dimming button to use it.
  if (special_) {
    outside_color_ =
        lua_get_color_rgba(L, "outside_color", GameConfig::dialog_outside_color)
            .GetHWColor();
    special_->color = outside_color_;
    special_->SetName(GetName());
  }
  show_events_.clear();
  hide_events_.clear();
  LoadEventNames(L, "on_show_event", &show_events_);
  LoadEventNames(L, "on_hide_event", &hide_events_);
  Listen(show_events_);
  Listen(hide_events_);
  SetHide(true);
}

std::string Dialog::ToStringSpecial() const {
  return "priority = " + std::to_string(priority_);
}

// Every show or hide resets the dialog to transparent; Update's fade or its visible case raises
// the alpha again.
void Dialog::SetHide(bool hide) {
  AControl::SetHide(hide);
  SetColor(kClearWhite);
  SetSpecialButtonShown(!hide);
}

void Dialog::SetSpecialButtonShown(bool shown) {
  if (!special_) return;
  special_->AControl::SetHide(!shown);
  special_->bEnabled = shown;
}

// Looked up by screen id on each call; the result is null if no screen has that id or it is not an
// AScreen.
AScreen* Dialog::Screen() const {
  return dynamic_cast<AScreen*>(
      AGameWindow::FindScreenById(screen_name_).get());
}

DialogQueue* Dialog::Queue() const {
  AScreen* screen = Screen();
  return screen ? &screen->GetDialogQueue() : nullptr;
}

// A dialog not in the queue never waits. A queued one waits while held or while a dialog with
// another queue id is at the front.
bool Dialog::WaitsInQueue() const {
  DialogQueue* queue = Queue();
  if (!queue || !queue->Contains(this)) return false;
  if (queue->IsHeld(this)) return true;
  IQueueControl* top = queue->Front(false);
  return top && top->GetQueueId() != GetName();
}

bool Dialog::OnOwnScreen() const {
  std::shared_ptr<IScreen> current = AGameWindow::GetCurrentScreen();
  return current && current->GetId() == screen_name_;
}

bool Dialog::IsShowEvent(const std::string& name) const {
  for (const std::string& event : show_events_)
    if (event == name) return true;
  return false;
}

bool Dialog::IsHideEvent(const std::string& name) const {
  for (const std::string& event : hide_events_)
    if (event == name) return true;
  return false;
}

// Listeners are added only for show and hide names, so any other name here is fatal.
void Dialog::OnEvent(const Event& event) {
  if (!OnOwnScreen()) return;
  if (IsShowEvent(event.name))
    ShowFromEvent(event.param);
  else if (IsHideEvent(event.name))
    HideFromEvent(event.param);
  else
    CRUSH("unknown event name '" + event.name + "'. in dialog on event.");
}

void Dialog::ShowFromEvent(const std::string& param) {
  // Showing twice does nothing. Focus and mouse capture are dropped so no other control keeps them
  // under the dialog.
  if (state_ == kFadeToVisible || state_ == kVisible) return;
  AScreen* screen = Screen();
  if (gui) {
    gui->SetFocus(0);
    gui->ReleaseCapture();
  }
  SetHide(false);
  // A timer still running from a fade-out is kept; only a finished one restarts at kFadeTime.
  if (timer_ <= 0.0f) timer_ = kFadeTime;
  state_ = kFadeToVisible;
  started_ = false;
  if (screen) screen->OnDialogOpened();
  DialogQueue* queue = Queue();
  // "queue" may appear anywhere in the parameter. If another dialog is at the front, this one
  // waits hidden. started_ stays false, so the show event and on_start_show are left for Show.
  if (contains_word(param, "queue") && queue && !queue->Contains(this)) {
    queue->Add(this);
    IQueueControl* top = queue->Front(false);
    if (top && top->GetQueueId() != GetName()) state_ = kHidden;
  } else {
    started_ = true;
    fire("SHOW_DIALOG_EVENT", GetName());
    on_start_show_.Call_va("s", GetName().c_str());
  }
  // A zero step applies the first fade alpha at once, without the sound and without moving the
  // timer.
  Update(0.0f);
}

void Dialog::HideFromEvent(const std::string& param) {
  // "now" anywhere in the parameter closes at once, even a dialog already hidden or fading. The
  // hide event and sound fire in both cases.
  const bool now = contains_word(param, "now");
  if ((state_ == kHidden || state_ == kFadeToInvisible) && !now) return;
  const bool was_open = state_ != kHidden;
  if (timer_ <= 0.0f) timer_ = kFadeTime;
  // Clears any shake offset left on the dialog.
  SetRenderOffsetAll(hgeRect(0.0f, 0.0f, 0.0f, 0.0f));
  state_ = kFadeToInvisible;
  fire("HIDE_DIALOG_EVENT", GetName());
  play(on_hide_snd_);
  if (!now) return;
  state_ = kHidden;
  timer_ = 0.0f;
  DialogQueue* queue = Queue();
  const bool queued = queue && queue->Contains(this);
  if (queued) queue->Remove(this);
  SetHide(true);
  // Closing at once still closes: the screen's count of open dialogs
  // must not stay up for ever.
  if (was_open || queued)
    if (AScreen* screen = Screen()) screen->OnDialogClosed();
}

// The show event and on_start_show fire only on the first show after started_ was cleared.
void Dialog::Show(bool shown) {
  SetHide(!shown);
  SetSpecialButtonShown(shown);
  if (shown && !started_) {
    fire("SHOW_DIALOG_EVENT", GetName());
    on_start_show_.Call_va("s", GetName().c_str());
  }
  started_ = shown;
  if (shown && state_ == kHidden) state_ = kFadeToVisible;
}

void Dialog::StartShaking() {
  // Only a visible or shaking dialog shakes; each click restarts the shake timer.
  if (state_ != kVisible && state_ != kShaking) return;
  timer_ = kShakeTime;
  state_ = kShaking;
  bEnabled = true;
  bVisible = true;
  shake_start_ = g_hge ? g_hge->Timer_GetTime() : 0.0f;
  play(on_shaiking_snd_);
}

// Keeps the cursor suspended while the mouse is over the dialog's rectangle.
void Dialog::ReportMouseOver() {
  if (!update_mouse_over_ || !g_hge) return;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  if (rect.TestPoint(x, y)) g_cursor_manager->SetSuspended(true);
}

// The alpha is clamped to 0..1; 0.5 gives alpha 127.
void Dialog::SetFadeAlpha(float alpha) {
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  SetColor((kClearWhite) | static_cast<uint32_t>(alpha * 255.0f) << 24);
}

void Dialog::SetRenderOffsetAll(const hgeRect& offset) {
  SetRenderOffset(offset);
}

void Dialog::Update(float dt) {
  if (WaitsInQueue()) return;
  ReportMouseOver();
  AControl::Update(dt);
  switch (state_) {
    case kFadeToVisible:
      // The sound plays once per fade-in, on the first non-zero step, so the zero step from
      // ShowFromEvent stays silent.
      if (!on_show_snd_.empty() && dt != 0.0f && !show_sound_played_) {
        play(on_show_snd_);
        show_sound_played_ = true;
      }
      if (timer_ <= 0.0f) {
        state_ = kVisible;
        on_appear_.Call_va("s", GetName().c_str());
        timer_ = 0.0f;
        SetColor(kWhite);
        show_sound_played_ = false;
      } else {
        // Alpha is set before the timer drops, so the first frame of a full fade is transparent.
        SetFadeAlpha(1.0f - timer_ / kFadeTime);
        timer_ -= dt;
      }
      break;
    case kFadeToInvisible:
      timer_ -= dt;
      if (timer_ <= 0.0f)
        FinishFadeOut();
      else
        SetFadeAlpha(timer_ / kFadeTime);
      break;
    case kVisible:
      // Restores full opacity if something reset the colour to transparent while the dialog was
      // visible.
      if ((color >> 24) == 0) SetColor(kWhite);
      break;
    case kShaking:
      timer_ -= dt;
      if (timer_ <= 0.0f) {
        state_ = kVisible;
        timer_ = 0.0f;
        SetRenderOffsetAll(hgeRect(0.0f, 0.0f, 0.0f, 0.0f));
      } else {
        // The offset x swings ±3 pixels five times a second, and y ±1 pixel at the same rate.
        const float t = (g_hge ? g_hge->Timer_GetTime() : 0.0f) - shake_start_;
        const float x = 3.0f * std::sin(31.415927f * t);
        const float y = std::cos(31.415927f * (t + 1.57079f));
        SetRenderOffsetAll(hgeRect(x, y, x, y));
      }
      break;
    default:
      break;
  }
}

// The dialog leaves the queue before on_finish_fadeout runs, and the queue shows its next dialog
// only after that callback.
void Dialog::FinishFadeOut() {
  state_ = kHidden;
  timer_ = 0.0f;
  SetSpecialButtonShown(false);
  DialogQueue* queue = Queue();
  const bool queued = queue && queue->Contains(this);
  if (queued) queue->Remove(this);
  SetHide(true);
  if (AScreen* screen = Screen()) screen->OnDialogClosed();
  on_finish_fadeout_.Call_va("s", GetName().c_str());
  if (queued) queue->Show();
}

void Dialog::Render() {
  // A waiting, hidden or pictureless dialog draws nothing, its children included.
  if (WaitsInQueue() || !bVisible || !back_) return;
  RenderMirroredPanel(*back_);
  AControl::Render();
}

}  // namespace Controls
