/*
 * Keeps a slider's 0..1 value and maps pointer positions along the padded track to that value.
 * Every left button change sets or clears the drag flag. A press or release inside the rectangle
 * also takes the value from that point and calls on_mouse_l_button with the value and the button
 * state. While the flag is set and the button is still held, mouse moves update the value and call
 * on_move. Render draws the stretched background and then the thumb at the value's place. In
 * developer mode the mouse handlers ignore input.
 */
#include "controls/slider.h"

#include <algorithm>
#include <cmath>

#include "app/debug.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "events/event.h"
#include "script/lua_support.h"

namespace Controls {

Slider::Slider() : AControl("slider") {
  bEnabled = true;
  bStatic = false;
}

Slider::~Slider() = default;

void Slider::LoadFromLuaTableSpecial(lua_State* L,
                                     const std::string& screen_name,
                                     AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  // The padding is kept clear at both ends of the track: the thumb's centre never goes into it.
  padding_ = lua_get_float(L, "padding", 0.0f);
  back_ = lua_get_sprite(L, "back_sprite", true);
  thumb_ = lua_get_sprite(L, "curret_sprite", true);
  on_move_.LoadFromField(L, "on_move");
  on_mouse_l_button_.LoadFromField(L, "on_mouse_l_button");
  is_vertical_ = lua_get_bool(L, "is_vertical", false);
}

void Slider::SetValue(float value) {
  // Infinities clamp to 0 or 1.
  if (std::isnan(value)) return;
  value_ = std::clamp(value, 0.0f, 1.0f);
}

// Example: with a width of 200 and padding 10 the track is 180, so local 100 gives (100 - 10) /
// 180 = 0.5, and anything under 10 gives 0.
float Slider::ValueAt(float local) const {
  const float length = is_vertical_ ? rect.y2 - rect.y1 : rect.x2 - rect.x1;
  const float track = length - 2.0f * padding_;
  // Padding that eats the whole track leaves nothing to choose from.
  if (!(track > 0.0f)) return 0.0f;
  // Clamping into the padded range first keeps the quotient inside 0..1.
  const float c = std::clamp(local, padding_, length - padding_);
  return std::clamp((c - padding_) / track, 0.0f, 1.0f);
}

void Slider::Render() {
  // Normalises the stored value before drawing, so the thumb stays on its track.
  if (std::isnan(value_)) value_ = 0.0f;
  value_ = std::clamp(value_, 0.0f, 1.0f);
  const hgeRect& o = render_offset_;
  if (back_) {
    back_->SetVertexColor(color);
    back_->DrawStretched(rect.x1 + o.x1, rect.y1 + o.y1, rect.x2 + o.x2,
                         rect.y2 + o.y2);
  }
  if (thumb_) {
    float x, y;
    // This mirrors ValueAt: value 0 sits at the start padding and 1 at the end padding, with the
    // thumb centred across the other axis.
    if (is_vertical_) {
      x = rect.x1 + (rect.x2 - rect.x1) / 2.0f;
      y = rect.y1 + padding_ + (rect.y2 - rect.y1 - 2.0f * padding_) * value_;
    } else {
      x = rect.x1 + padding_ + (rect.x2 - rect.x1 - 2.0f * padding_) * value_;
      y = rect.y1 + (rect.y2 - rect.y1) / 2.0f;
    }
    thumb_->SetVertexColor(color);
    // Only the first corner of the offset moves the thumb.
    thumb_->Draw(x + o.x1, y + o.y1);
  }
  RenderCommon();
}

bool Slider::MouseMove(float x, float y) {
  if (IsDeveloperMode()) return false;
  // Moves count only while a drag is flagged and the button is still held.
  if (!dragging_ || !g_hge->Input_GetKeyState(HGEK_LBUTTON)) return false;
  value_ = ValueAt(is_vertical_ ? y : x);
  on_move_.Call_va("f", static_cast<double>(value_));
  return true;
}

bool Slider::MouseLButton(bool down) {
  if (IsDeveloperMode()) return false;
  // The drag flag follows every button change, even one outside the rectangle.
  dragging_ = down;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  if (!TestPoint(x, y)) return false;
  // The press point is taken relative to the rectangle before it is mapped.
  value_ = ValueAt(is_vertical_ ? y - rect.y1 : x - rect.x1);
  on_mouse_l_button_.Call_va("db", static_cast<double>(value_), down ? 1 : 0);
  return false;
}

void Slider::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  std::optional<float> answer = HandlerAnswer<float>(event);
  if (!answer) return;
  const float value = *answer;
  // A NaN answer is logged with the event's name, whereas SetValue alone would drop it silently.
  if (std::isnan(value)) {
    g_hge->System_Log("slider '%s': event '%s' answered no number",
                      GetName().c_str(), event.name.c_str());
    return;
  }
  SetValue(value);
}

std::string Slider::ToStringSpecial() const {
  return "current value = " + std::to_string(value_);
}

}  // namespace Controls
