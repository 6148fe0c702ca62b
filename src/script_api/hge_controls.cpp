// The control functions of the `hge` library that every control kind
// answers: position, rectangle, visibility, colour, parameter text, the
// descriptive text, a scripted mouse press, the per-frame lists, the
// keyboard focus and the particle effects attached to a control.
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "controls/acontrol.h"
#include "controls/control_particle_effect.h"
#include "engine/hge_color.h"
#include "particles/magic_particles_manager.h"
#include "screens/ascreen.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// Argument errors are reported under set_input_focus. Without a standard current screen the call
// does nothing.
int hge_control_set_focus(lua_State* L) {
  std::string id = script::arg_string(L, 1, "set_input_focus");
  auto screen = script::current_screen();
  // An unknown id (GUI id -1) names no object and so clears the focus.
  if (screen) screen->GetGui()->SetFocus(screen->GetControlId(id));
  return 0;
}

int hge_control_set_position(lua_State* L) {
  // Sets the control's shown position; argument errors are reported under control_move.
  auto control = script::find_control_arg<AControl>(L, "control_move");
  float x = static_cast<float>(script::arg_number(L, 2));
  float y = static_cast<float>(script::arg_number(L, 3));
  control->SetShownPosition(x, y);
  return 0;
}

// The x comes from GetShownX, while the y is taken straight from rect.y1.
int hge_control_get_position(lua_State* L) {
  auto control =
      script::find_control_arg_direct<AControl>(L, "control_get_position");
  lua_pushnumber(L, control->GetShownX());
  lua_pushnumber(L, control->rect.y1);
  return 2;
}

// Returns x, y, width and height. The size comes from the rectangle's corners: (10, 20)-(110, 70)
// gives width 100 and height 50. The x comes from GetShownX.
int hge_control_get_rect(lua_State* L) {
  auto control =
      script::find_control_arg_direct<AControl>(L, "control_get_rect");
  const hgeRect& rect = control->rect;
  lua_pushnumber(L, control->GetShownX());
  lua_pushnumber(L, rect.y1);
  lua_pushnumber(L, rect.x2 - rect.x1);
  lua_pushnumber(L, rect.y2 - rect.y1);
  return 4;
}

// Takes x, y, width and height in the order control_get_rect returns them and applies them through
// SetShownRect; a missing control is fatal.
int hge_control_set_rect(lua_State* L) {
  auto control =
      script::find_control_arg_direct<AControl>(L, "control_set_rect");
  float x = static_cast<float>(script::arg_number(L, 2));
  float y = static_cast<float>(script::arg_number(L, 3));
  float width = static_cast<float>(script::arg_number(L, 4));
  float height = static_cast<float>(script::arg_number(L, 5));
  control->SetShownRect(x, y, width, height);
  return 0;
}

// Writes bVisible directly, while control_set_hide goes through SetHide.
int hge_control_set_visible(lua_State* L) {
  script::find_control_arg<AControl>(L, "control_visible")->bVisible =
      script::arg_bool(L, 2);
  return 0;
}

int hge_control_get_visible(lua_State* L) {
  lua_pushboolean(
      L,
      script::find_control_arg<AControl>(L, "control_get_visible")->bVisible);
  return 1;
}

int hge_control_set_hide(lua_State* L) {
  script::find_control_arg<AControl>(L, "control_set_hide")
      ->SetHide(script::arg_bool(L, 2));
  return 0;
}

// Reads the inverse of bVisible, so hide and visible always read as opposites.
int hge_control_get_hide(lua_State* L) {
  lua_pushboolean(
      L, !script::find_control_arg<AControl>(L, "control_get_hide")->bVisible);
  return 1;
}

// Writes bEnabled directly, with no further call.
int hge_control_set_enable(lua_State* L) {
  script::find_control_arg<AControl>(L, "control_set_enable")->bEnabled =
      script::arg_bool(L, 2);
  return 0;
}

int hge_control_get_enable(lua_State* L) {
  lua_pushboolean(
      L, script::find_control_arg<AControl>(L, "control_get_enable")->bEnabled);
  return 1;
}

// Pushes alpha first, then red, green and blue, as hgeColorRGB holds them after reading the
// control's packed colour.
int hge_control_get_color(lua_State* L) {
  hgeColorRGB color(
      script::find_control_arg<AControl>(L, "control_get_color")->color);
  lua_pushnumber(L, color.a);
  lua_pushnumber(L, color.r);
  lua_pushnumber(L, color.g);
  lua_pushnumber(L, color.b);
  return 4;
}

int hge_control_set_color(lua_State* L) {
  // Exactly five arguments are required: the id, then alpha, red, green and blue, in the order
  // control_get_color returns them. Any other count is fatal before the lookup.
  if (script::arg_count(L) != 5) CRUSH("Incorrect parameters count.");
  auto control = script::find_control_arg<AControl>(L, "control_set_color");
  auto channel = [L](int position) {
    return static_cast<float>(script::arg_number(L, position));
  };
  // hgeColorRGB takes red, green, blue and then alpha, so argument 2 (alpha) goes last here before
  // GetHWColor packs the colour.
  control->SetColor(
      hgeColorRGB(channel(3), channel(4), channel(5), channel(2)).GetHWColor());
  return 0;
}

int hge_control_get_param(lua_State* L) {
  // Pushed with its length through push_text.
  script::push_text(
      L,
      script::find_control_arg<AControl>(L, "control_get_param")->GetParam());
  return 1;
}

int hge_control_set_param(lua_State* L) {
  auto control = script::find_control_arg<AControl>(L, "control_set_param");
  control->SetParam(script::arg_string(L, 2, "control_set_param"));
  return 0;
}

int hge_control_to_string(lua_State* L) {
  script::push_text(
      L,
      script::find_control_arg<AControl>(L, "control_to_string")->ToString());
  return 1;
}

// Passes argument 2 on as the button state and returns the control's answer as a boolean.
int hge_control_mouse_l_button(lua_State* L) {
  auto control =
      script::find_control_arg<AControl>(L, "control_mouse_l_button");
  lua_pushboolean(L, control->MouseLButton(script::arg_bool(L, 2)));
  return 1;
}

int hge_control_attach_magic_particles(lua_State* L) {
  // One reporting name serves every argument read.
  const char* kName = "control_attach_magic_particles";
  auto control = script::find_control_arg<AControl>(L, kName);
  const std::string emitter = script::arg_string(L, 2, kName);
  const float x = static_cast<float>(script::arg_number(L, 3));
  const float y = static_cast<float>(script::arg_number(L, 4));
  // Argument 5 is optional; when it is absent or nil, the on-finish name is empty.
  const std::string on_finish =
      lua_isnoneornil(L, 5) ? "" : script::arg_string(L, 5, kName);
  // The created emitter is wrapped in a new ControlParticleEffect, which the control keeps through
  // AttachEffect.
  control->AttachEffect(std::make_shared<ControlParticleEffect>(
      RequireMagicParticlesManager().Create(emitter, x, y, false, on_finish)));
  return 0;
}

// Only the id argument is read.
int hge_control_detach_magic_particles(lua_State* L) {
  script::find_control_arg<AControl>(L, "control_detach_magic_particles")
      ->DetachEffects();
  return 0;
}

// Only the id argument is read; the control's transforms are cleared.
int hge_control_clear_transformations(lua_State* L) {
  script::find_control_arg<AControl>(L, "control_clear_transformations")
      ->ClearTransforms();
  return 0;
}

}  // namespace

// Joined into the `hge` library through kFamilies. The script names here can differ from the
// reporting names inside the functions: control_set_position reports as control_move.
const luaL_Reg kHgeControlsFunctions[] = {
    HGE_SCRIPT_FUNCTION("control_set_focus", hge_control_set_focus),
    HGE_SCRIPT_FUNCTION("control_set_position", hge_control_set_position),
    HGE_SCRIPT_FUNCTION("control_get_position", hge_control_get_position),
    HGE_SCRIPT_FUNCTION("control_get_rect", hge_control_get_rect),
    HGE_SCRIPT_FUNCTION("control_set_rect", hge_control_set_rect),
    HGE_SCRIPT_FUNCTION("control_set_visible", hge_control_set_visible),
    HGE_SCRIPT_FUNCTION("control_get_visible", hge_control_get_visible),
    HGE_SCRIPT_FUNCTION("control_set_hide", hge_control_set_hide),
    HGE_SCRIPT_FUNCTION("control_get_hide", hge_control_get_hide),
    HGE_SCRIPT_FUNCTION("control_set_enable", hge_control_set_enable),
    HGE_SCRIPT_FUNCTION("control_get_enable", hge_control_get_enable),
    HGE_SCRIPT_FUNCTION("control_get_color", hge_control_get_color),
    HGE_SCRIPT_FUNCTION("control_set_color", hge_control_set_color),
    HGE_SCRIPT_FUNCTION("control_get_param", hge_control_get_param),
    HGE_SCRIPT_FUNCTION("control_set_param", hge_control_set_param),
    HGE_SCRIPT_FUNCTION("control_to_string", hge_control_to_string),
    HGE_SCRIPT_FUNCTION("control_mouse_l_button", hge_control_mouse_l_button),
    HGE_SCRIPT_FUNCTION("control_attach_magic_particles",
                        hge_control_attach_magic_particles),
    HGE_SCRIPT_FUNCTION("control_detach_magic_particles",
                        hge_control_detach_magic_particles),
    HGE_SCRIPT_FUNCTION("control_clear_transformations",
                        hge_control_clear_transformations),
    {nullptr, nullptr}};
