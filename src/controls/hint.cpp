/*
 * Drives the hint through its states: Show starts a kDelay wait, Update turns the wait into a
 * fade-in and then into kShown, and Hide cancels the wait or starts a fade-out. timer_ counts a
 * fade down from kFadeTime, delay_ counts the wait, and alpha follows timer_ / kFadeTime.
 */
#include "controls/hint.h"

#include "app/crush_exception.h"
#include "engine/hge_sprite.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// White with zero alpha, so that every fade-in starts fully transparent.
constexpr uint32_t kClearWhite = 0x00FFFFFF;

}  // namespace

// Render draws nothing until Show sets bVisible.
Hint::Hint() : AControl("hint") { bVisible = false; }

Hint::~Hint() = default;

void Hint::LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                                   AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  try {
    back_ = lua_get_sprite(L, "back_sprite", true);
  } catch (const crush_exception&) {
    back_.reset();
  }
  if (!back_)
    CRUSH("can't load 'back_sprite' for hint with id: " + GetName() +
          " on screen: screenId" + screen_name);
  // Accepted for the sake of older tables; hints make no sound.
  on_show_snd_ = lua_get_string(L, "on_show_snd", "");
  on_hide_snd_ = lua_get_string(L, "on_hide_snd", "");
}

// The base hiding only, so that the state machine is not touched.
void Hint::AfterLoad() { AControl::SetHide(true); }

void Hint::SetHide(bool hide) {
  if (hide)
    Hide();
  else
    Show();
}

void Hint::Show() {
  // Only a hidden hint starts waiting, so repeated show requests neither restart the delay nor
  // interrupt a fade.
  if (state_ != kHidden) return;
  delay_ = kDelay;
  state_ = kWaiting;
  bVisible = true;
  SetColor(kClearWhite);
  AControl::SetHide(false);
}

void Hint::Hide() {
  // A hidden hint is parked already; fading it out would only draw off
  // screen.
  if (state_ == kHidden) return;
  // Nothing has been drawn during the wait, so the hint hides at once without a fade.
  if (state_ == kWaiting) {
    AControl::SetHide(true);
    state_ = kHidden;
    delay_ = 0.0f;
    return;
  }
  bVisible = true;
  // A fade-in still running lends its remaining time: hidden 0.3 s into a fade-in, the fade-out
  // lasts 0.2 s; from kShown it lasts the full 0.5 s.
  if (timer_ <= 0.0f) timer_ = kFadeTime;
  state_ = kFadingOut;
}

void Hint::SetFadeAlpha(float alpha) {
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  SetAlpha(alpha);
}

void Hint::Update(float dt) {
  AControl::Update(dt);
  switch (state_) {
    case kFadingIn:
      timer_ -= dt;
      if (timer_ <= 0.0f) {
        state_ = kShown;
        timer_ = 0.0f;
        SetFadeAlpha(1.0f);
      } else {
        // With timer_ at 0.2 the alpha is 1 - 0.2 / 0.5 = 0.6.
        SetFadeAlpha(1.0f - timer_ / kFadeTime);
      }
      break;
    case kFadingOut:
      timer_ -= dt;
      if (timer_ <= 0.0f) {
        state_ = kHidden;
        timer_ = 0.0f;
        AControl::SetHide(true);
      } else {
        SetFadeAlpha(timer_ / kFadeTime);
      }
      break;
    case kWaiting:
      delay_ -= dt;
      if (delay_ <= 0.0f) {
        AControl::SetHide(false);
        // A leftover timer is kept; otherwise the fade-in lasts a full kFadeTime.
        if (timer_ <= 0.0f) timer_ = kFadeTime;
        SetColor(kClearWhite);
        state_ = kFadingIn;
      }
      break;
    default:
      break;
  }
}

void Hint::Render() {
  if (!bVisible || state_ == kHidden) return;
  RenderMirroredPanel(*back_);
  AControl::Render();
}

}  // namespace Controls
