// Widget functions of the `hge` library: images, interactive areas, lists,
// check boxes, sliders and progress bars of the current screen, and the
// entities of entity holders.
//
// Images, areas, lists and holders are found with find_control (a missing
// one is a script error); check boxes, sliders and progress bars with the
// direct lookup (a missing one is fatal).
#include <cmath>
#include <lua.hpp>
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/check.h"
#include "controls/entity_holder.h"
#include "controls/image.h"
#include "controls/interactive_area.h"
#include "controls/list.h"
#include "controls/progress_bar.h"
#include "controls/slider.h"
#include "entities/entity.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

using Controls::Check;
using Controls::EntityHolder;
using Controls::Image;
using Controls::InteractiveArea;
using Controls::List;
using Controls::ProgressBar;
using Controls::Slider;

// The Lua number is narrowed to float, so values beyond float range become infinite and NaN stays
// NaN.
float number_arg(lua_State* L, int position) {
  return static_cast<float>(script::arg_number(L, position));
}

// A value argument of a slider or a progress bar; a value that is no
// number is refused with a log line (the controls clamp the others).
bool refused_value(const char* function, const std::string& id, float value) {
  // Only NaN is refused; infinities pass on to the control. In Lua, 0/0 gives NaN, which is logged
  // and dropped.
  if (!std::isnan(value)) return false;
  g_hge->System_Log("WARNING: %s: '%s' ignored a value that is no number",
                    function, id.c_str());
  return true;
}

// Images.

int hge_image_get_sprite(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_get_sprite_alies");
  script::push_text(L, image->GetPictureName());
  return 1;
}

int hge_image_set_sprite(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_set_sprite_alies");
  image->SetPicture(script::arg_string(L, 2, "image_set_sprite_alies"));
  return 0;
}

int hge_image_set_frame(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_set_frame");
  // The frame number is read as an integer.
  image->SetFrame(script::arg_int(L, 2));
  return 0;
}

int hge_image_play(lua_State* L) {
  script::find_control_arg<Image>(L, "image_play")->Play();
  return 0;
}

int hge_image_stop(lua_State* L) {
  script::find_control_arg<Image>(L, "image_stop")->Stop();
  return 0;
}

int hge_image_is_playing(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_is_playing");
  lua_pushboolean(L, image->IsPlaying());
  return 1;
}

int hge_image_set_on_finish_anim(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_set_on_finish_anim");
  image->SetOnFinishAnim(script::arg_string(L, 2, "image_set_on_finish_anim"));
  return 0;
}

int hge_image_set_blink(lua_State* L) {
  auto image = script::find_control_arg<Image>(L, "image_set_blink");
  // Duration is read from argument 2 and frequency from argument 3; argument 4 is the string
  // passed with them.
  const float duration = number_arg(L, 2), frequency = number_arg(L, 3);
  image->SetBlink(duration, frequency,
                  script::arg_string(L, 4, "image_set_blink"));
  return 0;
}

// Interactive areas.

int hge_area_get_sprite(lua_State* L) {
  auto area = script::find_control_arg<InteractiveArea>(L, "area_get_sprite");
  script::push_text(L, area->GetSpriteName());
  return 1;
}

int hge_area_set_sprite(lua_State* L) {
  auto area = script::find_control_arg<InteractiveArea>(L, "area_set_sprite");
  area->SetSprite(script::arg_string(L, 2, "area_set_sprite"));
  return 0;
}

int hge_area_get_state(lua_State* L) {
  auto area = script::find_control_arg<InteractiveArea>(L, "area_get_state");
  script::push_text(L, area->GetState());
  return 1;
}

int hge_area_set_state(lua_State* L) {
  auto area = script::find_control_arg<InteractiveArea>(L, "area_set_state");
  area->SetState(script::arg_string(L, 2, "area_set_state"));
  return 0;
}

// Lists.

int hge_list_add_item(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_add_item");
  list->AddItem(script::arg_string(L, 2, "list_add_item"));
  return 0;
}

int hge_list_del_sel_item(lua_State* L) {
  script::find_control_arg<List>(L, "list_del_sel_item")->DeleteSelected();
  return 0;
}

int hge_list_get_top(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_get_top");
  lua_pushinteger(L, list->GetTopIndex());
  return 1;
}

int hge_list_set_top(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_set_top");
  list->SetTopIndex(script::arg_int(L, 2));
  return 0;
}

int hge_list_get_row_count(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_get_row_count");
  lua_pushinteger(L, list->GetRowCount());
  return 1;
}

int hge_list_get_item_count(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_get_item_count");
  lua_pushinteger(L, list->GetItemCount());
  return 1;
}

int hge_list_get_sel_item(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_get_sel_item");
  // The index is read once and used for both values, so the returned text belongs to the returned
  // index.
  const int selected = list->GetSelectedIndex();
  lua_pushinteger(L, selected);
  script::push_text(L, list->ItemText(selected));
  return 2;
}

int hge_list_set_sel_item(lua_State* L) {
  auto list = script::find_control_arg<List>(L, "list_set_sel_item");
  // The index is passed as it is; any range handling is left to the list.
  list->SetSelectedIndex(script::arg_int(L, 2));
  return 0;
}

// Check boxes, sliders and progress bars.

int hge_check_get_value(lua_State* L) {
  // This uses the direct lookup.
  auto check = script::find_control_arg_direct<Check>(L, "check_get_value");
  lua_pushboolean(L, check->GetValue());
  return 1;
}

int hge_check_set_value(lua_State* L) {
  auto check = script::find_control_arg_direct<Check>(L, "check_set_value");
  check->SetValue(script::arg_bool(L, 2));
  return 0;
}

int hge_slider_get_value(lua_State* L) {
  auto slider = script::find_control_arg_direct<Slider>(L, "slider_get_value");
  // The value reaches Lua as a number.
  lua_pushnumber(L, slider->GetValue());
  return 1;
}

int hge_slider_set_value(lua_State* L) {
  auto slider = script::find_control_arg_direct<Slider>(L, "slider_set_value");
  const float value = number_arg(L, 2);
  // The value is applied only when it is not NaN.
  if (!refused_value("slider_set_value", slider->GetName(), value))
    slider->SetValue(value);
  return 0;
}

int hge_progress_get_value(lua_State* L) {
  auto bar =
      script::find_control_arg_direct<ProgressBar>(L, "progress_get_value");
  lua_pushnumber(L, bar->GetValue());
  return 1;
}

int hge_progress_set_value(lua_State* L) {
  auto bar =
      script::find_control_arg_direct<ProgressBar>(L, "progress_set_value");
  const float value = number_arg(L, 2);
  // A NaN value ends the call before argument 3 is read.
  if (refused_value("progress_set_value", bar->GetName(), value)) return 0;
  // The bar animates only when a third argument is given and is truthy; otherwise the value is set
  // at once.
  if (script::arg_count(L) >= 3 && script::arg_bool(L, 3))
    bar->SetValueAnimated(value);
  else
    bar->SetValue(value);
  return 0;
}

// Entity holders.

// The entity named by argument 2 among the graphic entities of the holder
// named by argument 1.
struct HeldEntity {
  // Both the holder and the entity are held by shared_ptr, so the entity stays alive while the
  // manager works on its raw pointer, even if the manager drops its own reference.
  std::shared_ptr<EntityHolder> holder;
  std::shared_ptr<Entity> entity;
};

HeldEntity held_entity_arg(lua_State* L, const char* function,
                           const char* missing_prefix) {
  const std::string holder_id = script::arg_string(L, 1, function);
  const std::string entity_id = script::arg_string(L, 2, function);
  // The holder is looked up by its id with find_control.
  auto holder = find_control<EntityHolder>(holder_id);
  auto entity = holder->FindEntity(entity_id);
  // A missing entity is fatal. The prefix begins the message, as in "can't find graphic entity
  // with id:'x' for control with id: y".
  if (!entity)
    CRUSH(std::string(missing_prefix) + " find graphic entity with id:'" +
          entity_id + "' for control with id: " + holder_id);
  return {holder, entity};
}

int hge_holder_remove_ge(lua_State* L) {
  HeldEntity held = held_entity_arg(L, "holder_remove_ge", "can't");
  // The entity is removed from the manager of its holder.
  held.holder->GetManager().Remove(held.entity.get());
  return 0;
}

int hge_entity_holder_ge_move_on_top(lua_State* L) {
  HeldEntity held = held_entity_arg(L, "entity_holder_ge_move_on_top", "Can't");
  // The entity is moved to the top of its holder's manager.
  held.holder->GetManager().MoveToTop(held.entity.get());
  return 0;
}

}  // namespace

// The closing null pair ends the list for Lua's registration.
const luaL_Reg kHgeWidgetsFunctions[] = {
    HGE_SCRIPT_FUNCTION("image_get_sprite", hge_image_get_sprite),
    HGE_SCRIPT_FUNCTION("image_set_sprite", hge_image_set_sprite),
    HGE_SCRIPT_FUNCTION("image_set_frame", hge_image_set_frame),
    HGE_SCRIPT_FUNCTION("image_play", hge_image_play),
    HGE_SCRIPT_FUNCTION("image_stop", hge_image_stop),
    HGE_SCRIPT_FUNCTION("image_is_playing", hge_image_is_playing),
    HGE_SCRIPT_FUNCTION("image_set_on_finish_anim",
                        hge_image_set_on_finish_anim),
    HGE_SCRIPT_FUNCTION("image_set_blink", hge_image_set_blink),
    HGE_SCRIPT_FUNCTION("area_get_sprite", hge_area_get_sprite),
    HGE_SCRIPT_FUNCTION("area_set_sprite", hge_area_set_sprite),
    HGE_SCRIPT_FUNCTION("area_get_state", hge_area_get_state),
    HGE_SCRIPT_FUNCTION("area_set_state", hge_area_set_state),
    HGE_SCRIPT_FUNCTION("list_add_item", hge_list_add_item),
    HGE_SCRIPT_FUNCTION("list_del_sel_item", hge_list_del_sel_item),
    HGE_SCRIPT_FUNCTION("list_get_top", hge_list_get_top),
    HGE_SCRIPT_FUNCTION("list_set_top", hge_list_set_top),
    HGE_SCRIPT_FUNCTION("list_get_row_count", hge_list_get_row_count),
    HGE_SCRIPT_FUNCTION("list_get_item_count", hge_list_get_item_count),
    HGE_SCRIPT_FUNCTION("list_get_sel_item", hge_list_get_sel_item),
    HGE_SCRIPT_FUNCTION("list_set_sel_item", hge_list_set_sel_item),
    HGE_SCRIPT_FUNCTION("check_get_value", hge_check_get_value),
    HGE_SCRIPT_FUNCTION("check_set_value", hge_check_set_value),
    HGE_SCRIPT_FUNCTION("slider_get_value", hge_slider_get_value),
    HGE_SCRIPT_FUNCTION("slider_set_value", hge_slider_set_value),
    HGE_SCRIPT_FUNCTION("progress_get_value", hge_progress_get_value),
    HGE_SCRIPT_FUNCTION("progress_set_value", hge_progress_set_value),
    HGE_SCRIPT_FUNCTION("holder_remove_ge", hge_holder_remove_ge),
    HGE_SCRIPT_FUNCTION("entity_holder_ge_move_on_top",
                        hge_entity_holder_ge_move_on_top),
    {nullptr, nullptr}};
