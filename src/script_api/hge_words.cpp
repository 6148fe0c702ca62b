// Text control functions of the `hge` library: labels (text, typing,
// fonts, alignment), input fields and numbers of the current screen.
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/input.h"
#include "controls/label.h"
#include "controls/number.h"
#include "managers/resourse_manager.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

using Controls::Input;
using Controls::Label;
using Controls::Number;

// A font of the resource scripts; an unknown one is fatal.
std::shared_ptr<hgeFont> font_by_name(const std::string& name) {
  std::shared_ptr<hgeFont> font;
  // The lookup is skipped when there is no resource manager or the name is empty; both cases fall
  // through to the fatal message below.
  if (g_resource_manager && !name.empty()) {
    try {
      font = g_resource_manager->GetFont(name);
    } catch (const crush_exception&) {
      font.reset();
    }
  }
  if (!font) CRUSH("Can't find font by name: " + name);
  return font;
}

int hge_label_get_string(lua_State* L) {
  // This uses the direct lookup, unlike the other label functions here.
  script::push_text(
      L,
      script::find_control_arg_direct<Label>(L, "label_get_string")->GetText());
  return 1;
}

int hge_label_set_string(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_set_string");
  label->SetText(script::arg_string(L, 2, "label_set_string"));
  return 0;
}

int hge_label_get_state(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_get_state");
  // Each typing state maps to a fixed word; any other state value is fatal.
  switch (label->GetState()) {
    case Label::kFinishTyping:
      lua_pushstring(L, "finish_typing");
      break;
    case Label::kWaitPause:
      lua_pushstring(L, "wait_pause");
      break;
    case Label::kTyping:
      lua_pushstring(L, "typing");
      break;
    default:
      CRUSH("Unknown state!");
  }
  return 1;
}

int hge_label_start_typing(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_start_typing");
  std::string text = script::arg_string(L, 2, "label_start_typing");
  // Delay is argument 3 and speed is argument 4, both narrowed to float.
  const float delay = static_cast<float>(script::arg_number(L, 3));
  const float speed = static_cast<float>(script::arg_number(L, 4));
  std::string on_finish;
  // Argument 5 is optional; when it is absent, an empty string is passed.
  if (script::arg_count(L) >= 5)
    on_finish = script::arg_string(L, 5, "label_start_typing");
  label->StartTyping(text, delay, speed, on_finish);
  return 0;
}

int hge_label_set_font(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_set_font");
  label->SetFont(font_by_name(script::arg_string(L, 2, "label_set_font")));
  return 0;
}

int hge_label_set_shadow_font(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_set_shadow_font");
  label->SetShadowFont(
      font_by_name(script::arg_string(L, 2, "label_set_shadow_font")));
  return 0;
}

int hge_label_set_align(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_set_align");
  // The words are turned into an alignment by the label class before they are applied.
  label->SetAlignment(
      Label::AlignmentFromWords(script::arg_string(L, 2, "label_set_align")));
  return 0;
}

int hge_label_enable_typing_sound(lua_State* L) {
  auto label = script::find_control_arg<Label>(L, "label_enable_typing_sound");
  label->EnableTypingSound(script::arg_bool(L, 2));
  return 0;
}

int hge_input_get_string(lua_State* L) {
  script::push_text(
      L, script::find_control_arg_direct<Input>(L, "input_get_string")
             ->GetValue());
  return 1;
}

int hge_input_set_string(lua_State* L) {
  auto input = script::find_control_arg_direct<Input>(L, "input_set_string");
  input->SetValue(script::arg_string(L, 2, "input_set_string"));
  return 0;
}

int hge_number_set_value(lua_State* L) {
  auto number = script::find_control_arg_direct<Number>(L, "number_set_value");
  // The value is narrowed to float; argument 3, read as a boolean, is passed with it.
  number->SetValue(static_cast<float>(script::arg_number(L, 2)),
                   script::arg_bool(L, 3));
  return 0;
}

}  // namespace

// The closing null pair ends the list for Lua's registration.
const luaL_Reg kHgeWordsFunctions[] = {
    HGE_SCRIPT_FUNCTION("label_get_string", hge_label_get_string),
    HGE_SCRIPT_FUNCTION("label_set_string", hge_label_set_string),
    HGE_SCRIPT_FUNCTION("label_get_state", hge_label_get_state),
    HGE_SCRIPT_FUNCTION("label_start_typing", hge_label_start_typing),
    HGE_SCRIPT_FUNCTION("label_set_font", hge_label_set_font),
    HGE_SCRIPT_FUNCTION("label_set_shadow_font", hge_label_set_shadow_font),
    HGE_SCRIPT_FUNCTION("label_set_align", hge_label_set_align),
    HGE_SCRIPT_FUNCTION("label_enable_typing_sound",
                        hge_label_enable_typing_sound),
    HGE_SCRIPT_FUNCTION("input_get_string", hge_input_get_string),
    HGE_SCRIPT_FUNCTION("input_set_string", hge_input_set_string),
    HGE_SCRIPT_FUNCTION("number_set_value", hge_number_set_value),
    {nullptr, nullptr},
};
