// Scheduled calls of the `hge` library.
#include <vector>

#include "app/crush_exception.h"
#include "managers/schedule_event_manager.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

int hge_schedule(lua_State* L) {
  // The script gives milliseconds, and they are passed on as seconds below; 1500 becomes 1.5f.
  double delay_ms = script::arg_number(L, 1);
  std::string name = script::arg_string(L, 2, "schedule");
  std::vector<ScheduleEventManager::Param> params;
  for (int i = 3, top = script::arg_count(L); i <= top; ++i) {
    // Booleans are tested first. lua_isnumber also accepts numeric strings, so "5" is passed as
    // the float 5, not as text. Any other type, nil and tables included, is fatal.
    if (lua_type(L, i) == LUA_TBOOLEAN)
      params.emplace_back(lua_toboolean(L, i) != 0);
    else if (lua_isnumber(L, i))
      params.emplace_back(static_cast<float>(lua_tonumber(L, i)));
    else if (lua_type(L, i) == LUA_TSTRING)
      params.emplace_back(std::string(lua_tostring(L, i)));
    else
      CRUSH("params for schedule function '" + name +
            "'  got unknown type param...");
  }
  // The id returned to the script is the number that hge_cancel accepts.
  int id = ScheduleEventManager::Instance().Schedule(
      static_cast<float>(delay_ms / 1000.0), name, std::move(params),
      current_screen_id());
  lua_pushnumber(L, id);
  return 1;
}

int hge_cancel(lua_State* L) {
  // A string argument cancels by name, and anything else is read as an integer id.
  if (lua_type(L, 1) == LUA_TSTRING)
    ScheduleEventManager::Instance().CancelByName(lua_tostring(L, 1));
  else
    ScheduleEventManager::Instance().CancelById(script::arg_int(L, 1));
  return 0;
}

int hge_cancel_all(lua_State*) {
  ScheduleEventManager::Instance().CancelAll();
  return 0;
}

}  // namespace

const luaL_Reg kHgeScheduleFunctions[] = {
    HGE_SCRIPT_FUNCTION("schedule", hge_schedule),
    HGE_SCRIPT_FUNCTION("cancel", hge_cancel),
    HGE_SCRIPT_FUNCTION("cancel_all", hge_cancel_all),
    {nullptr, nullptr}};
