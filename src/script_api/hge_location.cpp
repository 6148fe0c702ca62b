// Location functions of the `hge` library: the place name, the time on
// screen, the search items left, finding and blinking pieces, holding and
// releasing pieces on their route, hints, the temperature, error clicks
// and the rest check, the post-effects played over the field
// (the camera's photos, a fun-box, the delayed switch to the picture list),
// the bonus items and the bandits.
#include <memory>
#include <string>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/globals.h"
#include "effects/fun_box_effect.h"
#include "effects/photo_location_post_effect.h"
#include "effects/to_image_effect.h"
#include "entities/entity.h"
#include "items/bandit.h"
#include "items/error_click.h"
#include "items/piece.h"
#include "items/search_item.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script_api/binding.h"
#include "script_api/location_args.h"
#include "script_api/script_families.h"

namespace {

using script::current_location;
using script::location_arg;

// Searches every search item's pieces in turn and returns the first piece whose name equals id. It
// returns null when none match, and the callers decide whether that is fatal.
std::shared_ptr<Piece> find_piece(const LocationScreen& location,
                                  const std::string& id) {
  for (const auto& item : location.GetSearchItems())
    for (const auto& piece : item->GetPieces())
      if (piece->GetName() == id) return piece;
  return nullptr;
}

// The piece a letter function names on the current location; fatal when
// there is none.
std::shared_ptr<Piece> letter_arg(lua_State* L, const char* reporting_name) {
  const std::string id = script::arg_string(L, 1, reporting_name);
  std::shared_ptr<LocationScreen> location = current_location();
  // Without a current location no search runs and piece stays null, so the fatal branch below also
  // covers a screen that is not a location.
  std::shared_ptr<Piece> piece = location ? find_piece(*location, id) : nullptr;
  if (!piece) {
    // The current screen is fetched again only to name it in the message. When no screen is
    // current, that part of the message is the empty text.
    std::shared_ptr<IScreen> screen = AGameWindow::GetCurrentScreen();
    CRUSH("Can't find letter with id '" + id + "' on '" +
          (screen ? screen->GetId() : std::string()) + "' location.");
  }
  return piece;
}

int hge_location_get_place(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 0, "location_get_place");
  // Returns no values, nil to the script, when there is no location.
  if (!location) return 0;
  script::push_text(L, location->GetPlace());
  return 1;
}

int hge_location_get_on_screen_time(lua_State* L) {
  std::shared_ptr<IScreen> screen = AGameWindow::GetCurrentScreen();
  // Works on any screen type, not only locations, and gives 0.0 when no screen is current.
  lua_pushnumber(L, screen ? screen->GetTime() : 0.0);
  return 1;
}

int hge_location_make_si_found(lua_State* L) {
  const std::string id = script::arg_string(L, 1, "location_make_si_found");
  // When the current screen is not a location, the call is silently ignored.
  if (std::shared_ptr<LocationScreen> location = current_location())
    location->MakeSearchItemFound(id);
  return 0;
}

int hge_screen_get_si_rest(lua_State* L) {
  const std::string id = script::arg_string(L, 1, "screen_get_si_rest");
  // The screen is found by id, not taken from the current screen. A screen that is missing or is
  // not a location is fatal.
  auto location = std::dynamic_pointer_cast<LocationScreen>(
      AGameWindow::FindScreenById(id));
  if (!location) CRUSH("can't find screen by id: " + id);
  lua_pushinteger(L, location->CountSearchItemsLeft());
  return 1;
}

int hge_location_is_over_si(lua_State* L) {
  float x = 0.0f, y = 0.0f;
  // This follows the same rule as point_arg in the inventory functions. Two or more arguments give
  // the point as integers, otherwise the mouse is used, and without the engine object the point
  // stays (0, 0).
  if (script::arg_count(L) >= 2) {
    x = static_cast<float>(script::arg_int(L, 1));
    y = static_cast<float>(script::arg_int(L, 2));
  } else if (g_hge) {
    g_hge->Input_GetMousePos(&x, &y);
  }
  std::shared_ptr<LocationScreen> location = current_location();
  lua_pushboolean(L, location && location->IsOverSearchItem(x, y));
  return 1;
}

int hge_location_piece_blink(lua_State* L) {
  std::shared_ptr<LocationScreen> location =
      location_arg(L, 1, "location_piece_blink");
  const std::string id = script::arg_string(L, 1, "location_piece_blink");
  // Unlike the letter functions, a missing location or piece is not an error here; nothing blinks.
  if (!location) return 0;
  if (std::shared_ptr<Piece> piece = find_piece(*location, id)) piece->Blink();
  return 0;
}

int hge_letter_set_position(lua_State* L) {
  // letter_arg reads the id from argument 1 and is fatal when the piece is missing, so piece is
  // never null below. Arguments 2 and 3 give x and y.
  std::shared_ptr<Piece> piece = letter_arg(L, "letter_set_position");
  piece->SetPosition(static_cast<float>(script::arg_int(L, 2)),
                     static_cast<float>(script::arg_int(L, 3)));
  return 0;
}

int hge_letter_continue_moving(lua_State* L) {
  letter_arg(L, "letter_continue_moving")->ContinueMoving();
  return 0;
}

int hge_location_to_image_mode(lua_State* L) {
  // The script gives milliseconds and the effect gets seconds. For example, 750 becomes 0.75f.
  const double milliseconds = script::arg_number(L, 1);
  if (std::shared_ptr<LocationScreen> location = current_location())
    location->AddPostEffect(std::make_shared<ToImageEffect>(
        location.get(), static_cast<float>(milliseconds / 1000.0)));
  return 0;
}

// Queues an effect read from the settings table (argument 1); a non-table
// is fatal with `not_table_text`.
int queue_post_effect(lua_State* L,
                      const std::shared_ptr<ILocationPostEffect>& effect,
                      const char* not_table_text) {
  if (!lua_istable(L, 1)) CRUSH(not_table_text);
  // A copy of the table is pushed so that LoadFromLua finds it on top. It is popped right after,
  // leaving the stack as it was on entry.
  lua_pushvalue(L, 1);
  effect->LoadFromLua(L);
  lua_pop(L, 1);
  // The effect is loaded in every case but queued only on a location. Otherwise it is destroyed
  // when the last shared_ptr to it is released.
  if (std::shared_ptr<LocationScreen> location = current_location())
    location->AddPostEffect(effect);
  return 0;
}

int hge_location_photo_effect(lua_State* L) {
  // The effect is constructed before queue_post_effect checks the table, using
  // current_location().get(). That pointer is null when the current screen is not a location.
  return queue_post_effect(
      L, std::make_shared<PhotoLocationPostEffect>(current_location().get()),
      "param not table. location_photo_effect.");
}

int hge_location_funbox_effect(lua_State* L) {
  // FunBoxEffect takes the current screen's id, the empty text without a screen, so it is built
  // for any screen type. It is still queued only on a location.
  std::shared_ptr<IScreen> screen = AGameWindow::GetCurrentScreen();
  return queue_post_effect(
      L, std::make_shared<FunBoxEffect>(screen ? screen->GetId() : ""),
      "param not table. location_funbox_effect.");
}

// The current screen as a location; fatal when it is none.
std::shared_ptr<LocationScreen> required_location() {
  // Used by the bandit functions, which treat a non-location screen as fatal, unlike most
  // functions in this file.
  std::shared_ptr<LocationScreen> location = current_location();
  if (!location) CRUSH("Current screen is not Location.");
  return location;
}

int hge_location_show_hint(lua_State* L) {
  // No arguments are read, and without a location nothing happens.
  if (auto location = location_arg(L, 0, "location_show_hint"))
    location->ShowHint();
  return 0;
}

int hge_location_get_temperature(lua_State* L) {
  auto location = location_arg(L, 0, "location_get_temperature");
  // Gives 0.0 when there is no location.
  lua_pushnumber(L, location ? location->GetTemperature() : 0.0);
  return 1;
}

// The mark of a wrong click: an entity built from the table (argument 2),
// shown for the given milliseconds.
int hge_location_add_error_click(lua_State* L) {
  // Milliseconds become seconds, as in location_to_image_mode; 1200 gives 1.2f. The table check
  // comes after this read.
  const double milliseconds = script::arg_number(L, 1);
  if (!lua_istable(L, 2)) CRUSH("not table. location_add_error_click.");
  std::shared_ptr<LocationScreen> location = current_location();
  auto entity = std::make_shared<Entity>();
  lua_pushvalue(L, 2);
  // The entity reads the table together with the location id, which is the empty text without a
  // location. It is built and loaded either way, but only added to a location.
  entity->LoadFromLuaTable(L, location ? location->GetId() : std::string());
  lua_pop(L, 1);
  auto click = std::make_shared<ErrorClick>(
      static_cast<float>(milliseconds / 1000.0), entity);
  if (location) location->AddErrorClick(click);
  return 0;
}

int hge_test_if_user_can_found_any_item(lua_State*) {
  // Whatever CanClickAnyItem returns is not pushed, and the script receives no values.
  if (std::shared_ptr<LocationScreen> location = current_location())
    location->CanClickAnyItem();
  return 0;
}

int hge_location_is_bonus_enable(lua_State* L) {
  const std::string screen_id =
      script::arg_string(L, 1, "location_is_bonus_enable");
  const std::string id = script::arg_string(L, 2, "location_is_bonus_enable");
  std::shared_ptr<IScreen> screen = AGameWindow::FindScreenById(screen_id);
  auto location = std::dynamic_pointer_cast<LocationScreen>(screen);
  // False when no screen has screen_id or that screen is not a location. Both ids are required
  // arguments.
  lua_pushboolean(L, location && location->IsBonusEnabled(id));
  return 1;
}

int hge_bandits_enable(lua_State* L) {
  const bool enable = script::arg_bool(L, 1);
  // The flag is read before the location check, so a bad argument is reported before a wrong
  // screen type.
  required_location()->EnableBandits(enable);
  return 0;
}

int hge_show_bandit(lua_State* L) {
  const std::string id = script::arg_string(L, 1, "show_bandit");
  // Fatal without a location; an id is required even then, since it is read first.
  required_location()->ShowBandit(id);
  return 0;
}

}  // namespace

// The long script name for hge_test_if_user_can_found_any_item is the one scripts must call. The
// {nullptr, nullptr} entry ends the list.
const luaL_Reg kHgeLocationFunctions[] = {
    HGE_SCRIPT_FUNCTION("location_get_place", hge_location_get_place),
    HGE_SCRIPT_FUNCTION("location_get_on_screen_time",
                        hge_location_get_on_screen_time),
    HGE_SCRIPT_FUNCTION("location_make_si_found", hge_location_make_si_found),
    HGE_SCRIPT_FUNCTION("screen_get_si_rest", hge_screen_get_si_rest),
    HGE_SCRIPT_FUNCTION("location_is_over_si", hge_location_is_over_si),
    HGE_SCRIPT_FUNCTION("location_piece_blink", hge_location_piece_blink),
    HGE_SCRIPT_FUNCTION("letter_set_position", hge_letter_set_position),
    HGE_SCRIPT_FUNCTION("letter_continue_moving", hge_letter_continue_moving),
    HGE_SCRIPT_FUNCTION("location_to_image_mode", hge_location_to_image_mode),
    HGE_SCRIPT_FUNCTION("location_show_hint", hge_location_show_hint),
    HGE_SCRIPT_FUNCTION("location_get_temperature",
                        hge_location_get_temperature),
    HGE_SCRIPT_FUNCTION("location_add_error_click",
                        hge_location_add_error_click),
    HGE_SCRIPT_FUNCTION("test_if_user_can_found_any_item_on_current_location",
                        hge_test_if_user_can_found_any_item),
    HGE_SCRIPT_FUNCTION("location_photo_effect", hge_location_photo_effect),
    HGE_SCRIPT_FUNCTION("location_funbox_effect", hge_location_funbox_effect),
    HGE_SCRIPT_FUNCTION("location_is_bonus_enable",
                        hge_location_is_bonus_enable),
    HGE_SCRIPT_FUNCTION("bandits_enable", hge_bandits_enable),
    HGE_SCRIPT_FUNCTION("show_bandit", hge_show_bandit),
    {nullptr, nullptr},
};
