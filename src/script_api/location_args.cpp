/*
 * Picks the location screen that a location-family script function acts on. It is either the
 * window's current screen or the screen named by an extra leading argument, cast to LocationScreen
 * so that any other kind of screen gives null.
 */
#include "script_api/location_args.h"

#include <string>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/location_screen.h"
#include "script_api/binding.h"

namespace script {

std::shared_ptr<LocationScreen> current_location() {
  return std::dynamic_pointer_cast<LocationScreen>(
      AGameWindow::GetCurrentScreen());
}

std::shared_ptr<LocationScreen> location_arg(lua_State* L, int own_args,
                                             const char* reporting_name) {
  if (arg_count(L) <= own_args) return current_location();
  const std::string id = arg_string(L, 1, reporting_name);
  // Dropping the id lets the caller read its own arguments from position 1 whether or not an id
  // was passed.
  lua_remove(L, 1);
  std::shared_ptr<IScreen> screen = AGameWindow::FindScreenById(id);
  if (!screen) CRUSH("can't find screen with id: " + id + " to get place.");
  return std::dynamic_pointer_cast<LocationScreen>(screen);
}

}  // namespace script
