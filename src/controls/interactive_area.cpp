/*
 * Loads an area's picture, hit mask and five mouse callbacks from its Lua table, then forwards
 * each mouse event the GUI delivers to the matching script function with the area's name, a flag
 * or value, and a string. Render stretches the optional picture over the rectangle before the
 * common drawing. TestPoint decides which points count as inside, so the mask shapes where events
 * arrive. Four of the five handlers skip their script in developer mode; MouseOver still runs the
 * base handling first.
 */
#include "controls/interactive_area.h"

#include "app/crush_exception.h"
#include "app/debug.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"

namespace Controls {

InteractiveArea::InteractiveArea() : AControl("area") {
  bEnabled = true;
  bStatic = true;
}

InteractiveArea::~InteractiveArea() = default;

void InteractiveArea::LoadFromLuaTableSpecial(lua_State* L,
                                              const std::string& screen_name,
                                              AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  sprite_ = lua_get_sprite(L, "sprite", true);
  // The name is kept only when a sprite was found, so GetSpriteName is empty for an area without a
  // picture.
  sprite_name_ = sprite_ ? lua_get_string(L, "sprite", "") : "";
  hit_ = lua_get_sprite(L, "hit", true);
  on_mouse_over_.LoadFromField(L, "on_mouse_over");
  on_mouse_move_.LoadFromField(L, "on_mouse_move");
  on_mouse_l_button_.LoadFromField(L, "on_mouse_l_button");
  on_mouse_r_button_.LoadFromField(L, "on_mouse_r_button");
  on_mouse_wheel_.LoadFromField(L, "on_mouse_wheel");
  state_ = lua_get_string(L, "state", "");
}

void InteractiveArea::SetSprite(const std::string& name) {
  // Cleared before the lookup, so an empty name leaves the area with no picture and no name.
  sprite_.reset();
  sprite_name_.clear();
  if (name.empty()) return;
  std::shared_ptr<hgeSprite> found =
      g_resource_manager ? g_resource_manager->GetSprite(name) : nullptr;
  if (!found)
    CRUSH("can't set sprite: \"" + name + "\" to control: " + GetName());
  sprite_ = std::make_shared<hgeSprite>(*found);
  sprite_name_ = name;
}

void InteractiveArea::Render() {
  if (sprite_) sprite_->DrawStretched(rect.x1, rect.y1, rect.x2, rect.y2);
  RenderCommon();
}

bool InteractiveArea::TestPoint(float x, float y) {
  // Without a mask the whole rectangle counts. With one, the point is moved into the area's own
  // coordinates, shifted by the mask's hot spot and tested against that pixel of the mask's
  // texture frame: a point 10,4 from the corner with hot spot 2,2 tests pixel 12,6.
  if (!hit_) return rect.TestPoint(x, y);
  const float local_x = x - rect.x1, local_y = y - rect.y1;
  // Points left of or above the corner are outside, whatever the mask holds.
  if (local_x < 0.0f || local_y < 0.0f) return false;
  float hot_x, hot_y, frame_x, frame_y, frame_w, frame_h;
  hit_->GetHotSpot(&hot_x, &hot_y);
  hit_->GetTextureArea(&frame_x, &frame_y, &frame_w, &frame_h);
  return sprite_pixel_opaque(*hit_, frame_x, frame_y, local_x + hot_x,
                             local_y + hot_y);
}

void InteractiveArea::MouseOver(bool over) {
  AControl::MouseOver(over);
  if (IsDeveloperMode()) return;
  on_mouse_over_.Call_va("sbs", GetName().c_str(), over ? 1 : 0,
                         param_.c_str());
}

bool InteractiveArea::MouseMove(float x, float y) {
  if (IsDeveloperMode()) return false;
  on_mouse_move_.Call_va("sffs", GetName().c_str(), static_cast<double>(x),
                         static_cast<double>(y), param_.c_str());
  return false;
}

bool InteractiveArea::MouseLButton(bool down) {
  if (IsDeveloperMode()) return false;
  // The left and right button callbacks get the area's state string as their third argument, where
  // the other callbacks get param_.
  on_mouse_l_button_.Call_va("sbs", GetName().c_str(), down ? 1 : 0,
                             state_.c_str());
  return false;
}

bool InteractiveArea::MouseRButton(bool down) {
  on_mouse_r_button_.Call_va("sbs", GetName().c_str(), down ? 1 : 0,
                             state_.c_str());
  return false;
}

bool InteractiveArea::MouseWheel(int notches) {
  if (IsDeveloperMode()) return false;
  on_mouse_wheel_.Call_va("sis", GetName().c_str(), notches, param_.c_str());
  return false;
}

std::string InteractiveArea::ToStringSpecial() const {
  return on_mouse_l_button_.name() + "\n" + on_mouse_over_.name() +
         "\nstate = " + param_;
}

}  // namespace Controls
