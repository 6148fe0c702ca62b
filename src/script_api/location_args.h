// The location a function of the location families acts on.
#pragma once

#include <lua.hpp>
#include <memory>

class LocationScreen;

namespace script {

// The current screen as a location, or null.
std::shared_ptr<LocationScreen> current_location();

// With more than `own_args` arguments the first one names the screen and
// is removed, else the current screen. A missing screen is fatal; a screen
// that is no location gives null.
std::shared_ptr<LocationScreen> location_arg(lua_State* L, int own_args,
                                             const char* reporting_name);

}  // namespace script
