/*
 * Gives the extended hint its own use of Dialog's states: a show event fades it in, a hide event
 * fades it out, and a parameter containing "now" hides it at once. Update turns timer_ into alpha
 * each frame.
 */
#include "controls/hint_ex.h"

#include "app/crush_exception.h"
#include "events/event.h"

namespace Controls {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

HintEx::HintEx() : Dialog("hint_ex") {}

void HintEx::Update(float dt) {
  ReportMouseOver();
  AControl::Update(dt);
  if (state_ == kFadeToVisible) {
    // The timer is tested before it is decreased, so the state changes on the frame after it has
    // run out.
    if (timer_ <= 0.0f) {
      state_ = kVisible;
      timer_ = 0.0f;
      SetColor(kWhite);
    } else {
      SetFadeAlpha(1.0f - timer_ / kFadeTime);
      timer_ -= dt;
    }
  } else if (state_ == kFadeToInvisible) {
    if (timer_ <= 0.0f) {
      state_ = kHidden;
      timer_ = 0.0f;
      SetHide(true);
    } else {
      SetFadeAlpha(timer_ / kFadeTime);
      timer_ -= dt;
    }
  }
}

void HintEx::OnEvent(const Event& event) {
  if (!OnOwnScreen()) return;
  // Any parameter that contains "now" counts, such as "now" or "hide_now".
  const bool now = event.param.find("now") != std::string::npos;
  if (IsShowEvent(event.name)) {
    if (state_ == kFadeToVisible || state_ == kVisible) return;
    SetHide(false);
    if (timer_ <= 0.0f) timer_ = kFadeTime;
    state_ = kFadeToVisible;
    // Sets the starting alpha at once (timer 0.5 gives alpha 0) before the next frame is drawn.
    Update(0.0f);
  } else if (IsHideEvent(event.name)) {
    // A repeated hide is ignored unless it asks for "now".
    if ((state_ == kHidden || state_ == kFadeToInvisible) && !now) return;
    if (timer_ <= 0.0f) timer_ = kFadeTime;
    state_ = kFadeToInvisible;
    if (now) {
      state_ = kHidden;
      timer_ = 0.0f;
      SetHide(true);
    }
  } else {
    CRUSH("unknown event name '" + event.name + "'. in hint_ex: " + GetName() +
          " on event.");
  }
}

// A queued showing only shows or hides the dialog, with no fade.
void HintEx::Show(bool shown) { SetHide(!shown); }

}  // namespace Controls
