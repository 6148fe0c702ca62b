/*
 * Implements the clickable button control. The background sprite (up, over, down or disable) is
 * chosen by the state index, and a centred caption is drawn with its shadow. Script callbacks fire
 * for hover, mouse move and both mouse buttons. An optional hit sprite restricts clicks to its
 * opaque pixels. Hover and clicks change state_ directly, while SetState and OnEvent let scripts
 * set it, and any state outside kNormal..kHidden is fatal.
 */
#include "controls/button.h"

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_font.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "events/event.h"
#include "managers/audio_manager.h"
#include "script/call_results.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// Captions are centred horizontally and vertically in the rectangle.
constexpr int kCaptionAlign = HGETEXT_CENTER | HGETEXT_MIDDLE;

// Render indexes the sprite array by state_, so this order must follow the state numbering.
const char* const kSpriteKeys[] = {"up", "over", "down", "disable"};

}  // namespace

Button::Button() : Button("button") {}

Button::Button(std::string kind) : AControlWithShadow(std::move(kind)) {
  // bStatic is overwritten by the table's static key during loading.
  bStatic = true;
  bEnabled = true;
  bVisible = true;
}

Button::~Button() = default;

void Button::LoadFromLuaTableSpecial(lua_State* L,
                                     const std::string& screen_name,
                                     AScreen* screen) {
  AControlWithShadow::LoadFromLuaTableSpecial(L, screen_name, screen);

  {
    script::StackGuard guard(L);
    lua_getfield(L, -1, "sprites");
    if (lua_istable(L, -1)) {
      for (int i = 0; i < 4; ++i)
        sprites_[i] = lua_get_sprite(L, kSpriteKeys[i], true);
      hit_ = lua_get_sprite(L, "hit", true);
    }
  }

  on_mouse_over_.LoadFromField(L, "on_mouse_over");
  on_mouse_move_.LoadFromField(L, "on_mouse_move");
  on_mouse_l_button_.LoadFromField(L, "on_mouse_l_button");
  on_mouse_r_button_.LoadFromField(L, "on_mouse_r_button");
  on_mouse_over_snd_ = lua_get_string(L, "on_mouse_over_snd", "");
  text_offset_ = lua_get_vector(L, "text_offset", hgeVector(0.0f, 0.0f));
  interact_on_up_ = lua_get_bool(L, "interact_on_up", false);
  interact_on_down_ = lua_get_bool(L, "interact_on_down", false);
  // Absent static gives false, replacing the constructor's true.
  bStatic = lua_get_bool(L, "static", false);
  font_ = lua_get_font(L, "font", true);
  text_ = lua_get_string(L, "text", "");
}

void Button::Render() {
  if (state_ == kHidden || !bVisible) return;
  const hgeRect& offset = render_offset_;
  // States below kHidden have a sprite slot; a missing sprite skips the background but the caption
  // is still drawn.
  if (state_ >= kNormal && state_ < kHidden && sprites_[state_]) {
    hgeSprite& sprite = *sprites_[state_];
    sprite.SetVertexColor(color);
    sprite.DrawStretched(rect.x1 + offset.x1, rect.y1 + offset.y1,
                         rect.x2 + offset.x2, rect.y2 + offset.y2);
  }
  if (!text_.empty() && font_) {
    const float x = rect.x1 + offset.x1 + text_offset_.x;
    const float y = rect.y1 + offset.y1 + text_offset_.y;
    const float w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
    // The shadow is drawn first so the caption covers it.
    RenderShadowInBox(x, y, w, h, kCaptionAlign, "%s", text_.c_str());
    // The caption uses the font's colour with the control's alpha, restored after printing.
    FontColorScope caption(*font_, TextColor(*font_));
    font_->PrintInBox(x, y, w, h, kCaptionAlign, "%s", text_.c_str());
  }
  // Entities, the attached control and effects are drawn over the button.
  AControl::Render();
}

void Button::Reset() { state_ = previous_state_ = kNormal; }

void Button::Focus(bool focused) {
  // Disabled, hidden or invisible buttons ignore focus changes.
  if (state_ == kDisabled || state_ == kHidden || !bVisible) return;
  focused_ = focused;
  state_ = focused ? kOver : kNormal;
}

void Button::MouseOver(bool over) {
  AControl::MouseOver(over);
  // A disabled button gets no callback or state change, but the base class still shows or hides
  // its hint.
  if (state_ == kDisabled) return;
  on_mouse_over_.Call_va("sb", GetName().c_str(), over ? 1 : 0);
  previous_state_ = state_;
  state_ = over ? kOver : kNormal;
  // The sound plays only on the change from normal to over, so returning from pressed to over is
  // silent.
  if (!on_mouse_over_snd_.empty() && previous_state_ == kNormal &&
      state_ == kOver)
    g_audio_manager->PlayEffect(on_mouse_over_snd_, false);
}

bool Button::MouseMove(float x, float y) {
  if (state_ != kDisabled)
    on_mouse_move_.Call_va("sii", GetName().c_str(), static_cast<int>(x),
                           static_cast<int>(y));
  // Never reports the move as handled.
  return false;
}

bool Button::MouseLButton(bool down) {
  return MouseButton(down, on_mouse_l_button_);
}

bool Button::MouseRButton(bool down) {
  return MouseButton(down, on_mouse_r_button_);
}

bool Button::MouseButton(bool down, LuaFunction& callback) {
  // A button that is still fading in or out takes no clicks.
  if ((color >> 24) < 0xFF || state_ == kDisabled) return false;
  previous_state_ = state_;
  // The state changes before the point test, so a press outside the button still shows as pressed.
  state_ = down ? kPressed : kOver;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  if (!TestPoint(x, y)) return false;
  callback.Call_va("sb", GetName().c_str(), down ? 1 : 0);
  // With only interact_on_up set, a release over the button returns true and a press returns
  // false.
  return (interact_on_up_ && !down) || (interact_on_down_ && down);
}

bool Button::TestPoint(float x, float y) {
  // Without a hit sprite, the rectangle decides.
  if (!hit_) return rect.TestPoint(x, y);
  // The point is made local to the rectangle's top-left.
  return TestHitSprite(x - rect.x1, y - rect.y1);
}

bool Button::TestHitSprite(float local_x, float local_y) const {
  const float width = hit_->GetWidth(), height = hit_->GetHeight();
  if (width <= 0.0f || height <= 0.0f) return false;
  // Maps rectangle space to sprite space: a rect 200 wide over a sprite 100 wide gives scale 2, so
  // local x 50 becomes sprite x 25 plus the hot spot.
  const float h_scale = (rect.x2 - rect.x1) / width;
  const float v_scale = (rect.y2 - rect.y1) / height;
  // A zero-width or zero-height rectangle cannot be hit.
  if (h_scale == 0.0f || v_scale == 0.0f) return false;
  float hot_x, hot_y, frame_x, frame_y, frame_w, frame_h;
  hit_->GetHotSpot(&hot_x, &hot_y);
  hit_->GetTextureArea(&frame_x, &frame_y, &frame_w, &frame_h);
  return sprite_pixel_opaque(*hit_, frame_x, frame_y, local_x / h_scale + hot_x,
                             local_y / v_scale + hot_y);
}

void Button::SetState(int state) {
  if (state < kNormal || state > kHidden) FailInvalidState();
  state_ = state;
  bVisible = state != kHidden;
  // Only states below kDisabled leave the button enabled.
  bEnabled = state < kDisabled;
  // Hiding the button also hides its hint.
  if (state == kHidden && AttachedIsHint()) attached_->SetHide(true);
}

void Button::FailInvalidState() const {
  // The message names the handler that produced the state.
  CRUSH("Invalid buttons state from Lua function: " + handler_.name());
}

void Button::OnEvent(const Event& event) {
  if (!ListensTo(event.name))
    CRUSH("OnEvent call with error event type: " + event.name);
  if (IgnoredByLocation()) return;
  std::optional<int> state =
      script::call<int>(handler_, "ss>i", event.name, event.param);
  if (!state) return;
  if (*state < kNormal || *state > kHidden) FailInvalidState();
  state_ = *state;
  // Unlike SetState, only state_ and bVisible change here; bEnabled and the hint keep their
  // values.
  bVisible = *state != kHidden;
}

std::string Button::ToStringSpecial() const {
  return on_mouse_l_button_.name() + "\n" + on_mouse_r_button_.name() +
         "\ninteract_on_up = " + (interact_on_up_ ? "1" : "0") +
         "\ninteract_on_down = " + (interact_on_down_ ? "1" : "0");
}

}  // namespace Controls
