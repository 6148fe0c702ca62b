/*
 * Shows a float's whole part in a box with a shadow, and counts towards new values over time
 * instead of jumping. SetValue either stops at the value at once or records start, target, speed
 * and duration. Update then moves current_ linearly from start to target by elapsed time and stops
 * exactly on the target. Entering, leaving and events all go through SetValue; entering and
 * leaving snap to the target, so no count is left running across them.
 */
#include "controls/number.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/text_support.h"
#include "engine/hge_font.h"
#include "events/event.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// Whole parts compared without converting, so huge values cannot overflow.
bool SameWholePart(float a, float b) { return std::trunc(a) == std::trunc(b); }

// The printed text: the whole part, kept within what "%ld" can hold.
std::string WholeText(float value) {
  double whole = std::trunc(static_cast<double>(value));
  // Clamped to plus or minus 9e18 before the cast, inside the range of a signed 64-bit integer.
  if (whole > 9e18) whole = 9e18;
  if (whole < -9e18) whole = -9e18;
  char text[32];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(whole));
  return text;
}

std::string Text(float value) {
  std::ostringstream out;
  // Stream output keeps the fraction, unlike WholeText.
  out << value;
  return out.str();
}

}  // namespace

Number::Number() : AControlWithShadow("number") {}

Number::~Number() = default;

void Number::LoadFromLuaTableSpecial(lua_State* L,
                                     const std::string& screen_name,
                                     AScreen* screen) {
  AControlWithShadow::LoadFromLuaTableSpecial(L, screen_name, screen);
  const float value = lua_get_float(L, "value", 0.0f);
  // A non-finite value from the script starts the number at 0.
  current_ = start_ = target_ = std::isfinite(value) ? value : 0.0f;
  max_time_ = lua_get_float(L, "max_time", 3.0f);
  base_speed_ = lua_get_float(L, "base_speed", 10.0f);
  align_vert_ = lua_get_int(L, "align_vert", HGETEXT_MIDDLE);
  align_horz_ = lua_get_int(L, "align_horz", HGETEXT_RIGHT);
  font_ = LoadFontField(L, "font", GetName());
  text_ = WholeText(current_);
}

void Number::Stop(float value) {
  current_ = start_ = target_ = value;
  elapsed_ = 0.0f;
  duration_ = 0.0f;
  state_ = kIdle;
}

void Number::SetValue(float value, bool instant) {
  if (!std::isfinite(value)) {
    if (g_hge)
      g_hge->System_Log("number '%s': ignored a value that is not finite.",
                        GetName().c_str());
    return;
  }
  if (instant) {
    Stop(value);
    return;
  }
  // A value with the same whole part as the target needs no new count; one with the same whole
  // part as the current value just stops there.
  if (SameWholePart(value, target_)) return;
  if (SameWholePart(value, current_)) {
    Stop(current_);
    return;
  }
  const float distance = std::fabs(value - current_);
  const float time = distance / base_speed_;
  // The speed is base_speed_ unless the distance would take longer than max_time_: with base speed
  // 10 and max time 3, going from 0 to 20 takes 2 s at 10 a second, while going from 0 to 100
  // takes 3 s at about 33.3.
  if (time > max_time_)
    speed_ = (value - current_) / max_time_;
  else
    speed_ = value > current_ ? base_speed_ : -base_speed_;
  elapsed_ = 0.0f;
  duration_ = distance / std::fabs(speed_);
  // A speed of nothing or without end (broken settings) finishes at once.
  if (!std::isfinite(duration_)) duration_ = 0.0f;
  start_ = current_;
  target_ = value;
  state_ = kCounting;
}

void Number::Update(float dt) {
  AControlWithShadow::Update(dt);
  if (state_ != kCounting) return;
  elapsed_ += dt;
  // Stopping on the target, instead of interpolating, lands on it exactly and ends the count.
  if (duration_ <= elapsed_) {
    Stop(target_);
    return;
  }
  float fraction = elapsed_ / duration_;
  if (fraction < 0.0f) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  current_ = start_ + (target_ - start_) * fraction;
}

void Number::Render() {
  if (!font_) return;
  text_ = WholeText(current_);
  const float x = rect.x1 + render_offset_.x1;
  const float y = rect.y1 + render_offset_.y1;
  const float w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
  const int align = align_horz_ | align_vert_;
  RenderShadowInBox(x, y, w, h, align, "%s", text_.c_str());
  {
    FontColorScope scope(*font_, TextColor(*font_));
    font_->PrintInBox(x, y, w, h, align, "%s", text_.c_str());
  }
  AControl::Render();
}

void Number::Enter() {
  AControl::Enter();
  // Snaps to the target of any running count.
  SetValue(target_, true);
}

void Number::Leave() {
  AControl::Leave();
  SetValue(target_, true);
}

void Number::OnEvent(const Event& event) {
  // An event this control does not listen to is fatal.
  if (!ListensTo(event.name))
    CRUSH("can't find event name '" + event.name + "'.");
  std::optional<float> answer = HandlerAnswer<float>(event);
  if (!answer) return;
  const float value = *answer;
  // The answer is applied instantly when IgnoredByLocation holds, and counted towards otherwise.
  SetValue(value, IgnoredByLocation());
}

std::string Number::ToStringSpecial() const {
  return "value = " + Text(target_) + "\nmax_time = " + Text(max_time_) +
         "\nbase_speed = " + Text(base_speed_);
}

}  // namespace Controls
