/*
 * Implements a check box whose value flips on a left-button release over the opaque pixels of its
 * box picture. Loading reads the box and mark pictures and two script callbacks. Render draws the
 * box, then the mark while checked. on_click gets the new value as 1 or 0. A right release
 * anywhere in the rectangle calls the right-button callback with the current value and leaves the
 * value alone. An event handler's answer sets the value directly.
 */
#include "controls/check.h"

#include "app/debug.h"
#include "app/globals.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "events/event.h"
#include "managers/cursor_manager.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// The click is the check box's: the cursor keeps its look this frame.
void SuspendCursor() { g_cursor_manager->SetSuspended(true); }

}  // namespace

Check::Check() : AControl("check") {
  bEnabled = true;
  bStatic = false;
}

Check::~Check() = default;

void Check::LoadFromLuaTableSpecial(lua_State* L,
                                    const std::string& screen_name,
                                    AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  back_ = lua_get_sprite(L, "back_sprite", true);
  pin_ = lua_get_sprite(L, "pin_sprite", true);
  on_click_.LoadFromField(L, "on_click");
  on_mouse_r_button_.LoadFromField(L, "on_mouse_r_button");
}

void Check::Render() {
  const hgeRect& o = render_offset_;
  // The mark is drawn only while value_ is true, and a null entry is skipped, so a box or mark
  // missing from the table is simply not drawn. Both pictures are stretched over rect shifted by
  // render_offset_.
  for (hgeSprite* sprite : {back_.get(), value_ ? pin_.get() : nullptr}) {
    if (!sprite) continue;
    sprite->SetVertexColor(color);
    sprite->DrawStretched(rect.x1 + o.x1, rect.y1 + o.y1, rect.x2 + o.x2,
                          rect.y2 + o.y2);
  }
  RenderCommon();
}

// The point is mapped back into the box picture. For example, a picture 40 pixels wide over an
// 80-wide rect gives h_scale 2, so a point 30 pixels right of rect.x1 samples picture column 15
// plus the hot spot.
bool Check::TestPoint(float x, float y) {
  if (!back_) return rect.TestPoint(x, y);
  const float width = back_->GetWidth(), height = back_->GetHeight();
  const float h_scale = (rect.x2 - rect.x1) / width;
  const float v_scale = (rect.y2 - rect.y1) / height;
  // A box of no size, or a picture of none, has nothing to hit.
  if (!(width > 0.0f && height > 0.0f && h_scale > 0.0f && v_scale > 0.0f))
    return false;
  const float local_x = x - rect.x1, local_y = y - rect.y1;
  // Only the left and top edges are checked here; farther points go to the pixel test.
  if (local_x < 0.0f || local_y < 0.0f) return false;
  float hot_x, hot_y, frame_x, frame_y, frame_w, frame_h;
  back_->GetHotSpot(&hot_x, &hot_y);
  back_->GetTextureArea(&frame_x, &frame_y, &frame_w, &frame_h);
  return sprite_pixel_opaque(*back_, frame_x, frame_y,
                             local_x / h_scale + hot_x,
                             local_y / v_scale + hot_y);
}

bool Check::MouseLButton(bool down) {
  // Only a release counts; in developer mode the box claims no click.
  if (IsDeveloperMode() || down) return false;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  // This uses the pixel test, while the right button uses the bare rectangle.
  if (!TestPoint(x, y)) return false;
  SuspendCursor();
  value_ = !value_;
  on_click_.Call_va("b", value_ ? 1 : 0);
  return true;
}

bool Check::MouseRButton(bool down) {
  if (IsDeveloperMode() || down) return false;
  float x = 0.0f, y = 0.0f;
  g_hge->Input_GetMousePos(&x, &y);
  if (!rect.TestPoint(x, y)) return false;
  SuspendCursor();
  on_mouse_r_button_.Call_va("b", value_ ? 1 : 0);
  return true;
}

void Check::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  // Nothing changes if the event is not accepted or the handler gives no boolean.
  if (std::optional<bool> answer = HandlerAnswer<bool>(event)) value_ = *answer;
}

std::string Check::ToStringSpecial() const {
  return std::string("value = ") + (value_ ? "1" : "0") + "\n" +
         on_click_.name();
}

}  // namespace Controls
