/*
 * Keeps its own copy of a named sprite or animation from the resource manager, with animated_
 * recording which one, so that Animation() may downcast. Update advances a playing animation,
 * calls the finish callback when playback stops, and works out the blink alpha on a cosine curve.
 * Render stretches the picture over the rectangle moved by the render offset.
 */
#include "controls/image.h"

#include <cmath>
#include <typeinfo>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_color.h"
#include "engine/hge_sprite.h"
#include "events/event.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

}  // namespace

Image::Image() : AControl("image") {}

Image::~Image() = default;

void Image::LoadFromLuaTableSpecial(lua_State* L,
                                    const std::string& screen_name,
                                    AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  // Cleared first so that SetPicture's same-name check cannot skip reloading a name set earlier.
  picture_.reset();
  picture_name_.clear();
  animated_ = false;
  SetPicture(lua_get_string(L, "sprite", ""));
  on_finish_anim_ = lua_get_string(L, "on_finish_anim", "");
}

hgeAnimation* Image::Animation() const {
  // The downcast holds because animated_ is set only where an hgeAnimation was stored.
  return animated_ ? static_cast<hgeAnimation*>(picture_.get()) : nullptr;
}

void Image::SetPicture(const std::string& name) {
  if (name.empty()) {
    picture_.reset();
    animated_ = false;
    picture_name_.clear();
    return;
  }
  if (name == picture_name_) return;
  std::shared_ptr<hgeSprite> found;
  if (g_resource_manager) {
    found = g_resource_manager->GetSprite(name);
    // A sprite wins over an animation that has the same name.
    if (!found) found = g_resource_manager->GetAnimation(name);
  }
  picture_.reset();
  animated_ = false;
  if (found) {
    const hgeSprite& picture = *found;
    // Exact type checks: a type derived from either one is fatal.
    if (typeid(picture) == typeid(hgeSprite)) {
      // A copy, so this control's colour and playback leave the shared resource alone.
      picture_ = std::make_shared<hgeSprite>(*found);
    } else if (typeid(picture) == typeid(hgeAnimation)) {
      auto animation = std::make_shared<hgeAnimation>(
          static_cast<const hgeAnimation&>(*found));
      animation->Play();
      picture_ = animation;
      animated_ = true;
    } else {
      CRUSH("error unsupported type.");
    }
  }
  // The name is kept even when nothing was found, so setting the same unknown name again changes
  // nothing.
  picture_name_ = name;
}

void Image::SetFrame(int n) {
  hgeAnimation* animation = Animation();
  if (!animation)
    CRUSH("error. Image should be an animation. Control id: " + GetName());
  if (n > animation->GetFrames() || n < 0)
    CRUSH("incorrect frame index: " + std::to_string(n) +
          " control id: " + GetName());
  animation->ShowFrame(n);
}

void Image::Play() {
  if (hgeAnimation* animation = Animation()) animation->Play();
}

void Image::Stop() {
  if (hgeAnimation* animation = Animation()) animation->Stop();
}

bool Image::IsPlaying() const {
  hgeAnimation* animation = Animation();
  return animation && animation->IsPlaying();
}

void Image::Render() {
  if (picture_) {
    const hgeRect& o = render_offset_;
    picture_->SetVertexColor(color);
    picture_->DrawStretched(rect.x1 + o.x1, rect.y1 + o.y1, rect.x2 + o.x2,
                            rect.y2 + o.y2);
  }
  RenderCommon();
}

void Image::Update(float dt) {
  if (hgeAnimation* animation = Animation();
      animation && animation->IsPlaying()) {
    animation->Update(dt);
    // Reached only when the animation was playing before this update, so the callback runs once
    // for each stop.
    if (!animation->IsPlaying() && !on_finish_anim_.empty()) {
      // Copies: the callback may change the picture or the callback.
      const std::string function = on_finish_anim_;
      const std::string picture = picture_name_;
      // Copies are passed because the callback may change the picture or the callback.
      call_va(function.c_str(), "ss", GetName().c_str(), picture.c_str());
    }
  }
  AControl::Update(dt);
  if (IsBlinking()) {
    // The alpha is 0.5 - 0.5 cos(phase); a phase starting at start_level_ * pi makes an opaque
    // image start at alpha 1 and a transparent one at 0.
    const float alpha = 0.5f - 0.5f * std::cos(start_level_ * kPi +
                                               blink_elapsed_ * phase_speed_);
    color = 0x00FFFFFFu | hgeColorRGB::Channel(alpha) << 24;
    blink_elapsed_ += dt;
    // The blink ends on the first update at which the elapsed time reaches the duration.
    if (blink_duration_ <= blink_elapsed_) StopBlink();
  }
}

void Image::SetBlink(float duration, float frequency, const std::string& mode) {
  blink_mode_ = mode;
  // A negative or NaN duration also fails the test, as do a zero or NaN frequency.
  if (!(duration > 0.0f) || frequency == 0.0f || std::isnan(frequency)) {
    StopBlink();
    return;
  }
  blink_elapsed_ = 0.0f;
  blink_duration_ = std::fabs(duration);
  blink_frequency_ = frequency;
  // Any nonzero alpha counts as opaque.
  const bool opaque = (color >> 24) != 0;
  if (mode == "hide")
    end_level_ = 0.0f;
  else
    end_level_ = (mode == "show" || opaque) ? 1.0f : 0.0f;
  start_level_ = opaque ? 1.0f : 0.0f;
  // Chosen so that the final phase lands on the end level: duration 2, frequency 3, opaque, no
  // mode gives ((0.5 + 3) * 2pi - pi) / 2 = 3pi, and the phase ends at pi + 6pi = 7pi, alpha 1;
  // with mode "hide" the speed is 2.5pi and the phase ends at 6pi, alpha 0.
  phase_speed_ =
      ((end_level_ * 0.5f + frequency) * 2.0f * kPi - start_level_ * kPi) /
      blink_duration_;
}

void Image::StopBlink() {
  // -1 is the value IsBlinking tests for.
  blink_elapsed_ = -1.0f;
  blink_duration_ = 0.0f;
  blink_frequency_ = 1.0f;
  if (blink_mode_ == "hide")
    SetHide(true);
  else if (blink_mode_ == "show")
    SetHide(false);
  blink_mode_.clear();
  // The colour goes back to opaque white in every mode; "hide" hides the control through SetHide
  // instead.
  color = kOpaqueWhite;
}

void Image::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  if (std::optional<std::string> name = HandlerAnswer<std::string>(event))
    SetPicture(*name);
}

std::string Image::ToStringSpecial() const {
  return "sprite = \"" + picture_name_ + "\"";
}

}  // namespace Controls
