// Trophy functions of the `hge` library: the scripts fill the hall-of-fame
// data, send it to the score server and poll for the outcome.
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "net/trophies.h"
#include "net/trophy_result.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

int hge_hall_of_fame_data_clear(lua_State*) {
  // This empties the shared data that init_login and add_trophy fill and that
  // async_send_data_to_server sends.
  g_trophies.data.Clear();
  return 0;
}

// Four string arguments are read in order: login, password, game id, extra.
int hge_hall_of_fame_data_init_login(lua_State* L) {
  const char* name = "hall_of_fame_data_init_login";
  std::string login = script::arg_string(L, 1, name);
  std::string password = script::arg_string(L, 2, name);
  std::string game_id = script::arg_string(L, 3, name);
  std::string extra = script::arg_string(L, 4, name);
  g_trophies.data.InitLogin(login, password, game_id, extra);
  return 0;
}

int hge_hall_of_fame_data_add_trophy(lua_State* L) {
  HallOfFameData::Record record;
  // The record has a fixed number of slots; slot i is filled from argument i+1, each read as a
  // string.
  for (size_t i = 0; i < record.size(); ++i)
    record[i] = script::arg_string(L, static_cast<int>(i) + 1,
                                   "hall_of_fame_data_add_trophy");
  g_trophies.data.AddTrophy(record);
  return 0;
}

int hge_set_time_out_for_server(lua_State* L) {
  // The whole-second value is stored here and passed to the sender as a float when
  // async_send_data_to_server runs.
  g_trophies.SetTimeOut(script::arg_int(L, 1));
  return 0;
}

int hge_async_send_data_to_server(lua_State* L) {
  std::string host = script::arg_string(L, 1, "async_send_data_to_server");
  std::string path = script::arg_string(L, 2, "async_send_data_to_server");
  // Send starts the request with the current data and timeout; the outcome is read later by
  // polling is_server_respond.
  g_trophies.Sender().Send(g_trophies.data, host, path,
                           static_cast<float>(g_trophies.time_out_seconds));
  return 0;
}

// done, result name, URL. The sender passes on only http(s) URLs, so a
// script may hand the URL to system_launch as it is.
int hge_is_server_respond(lua_State* L) {
  TrophySender::Response response = g_trophies.Sender().Poll();
  const char* name = trophy_result::Name(response.code);
  // A result code with no name is fatal, so the script always gets a known name.
  if (!name) CRUSH("Incorrect return code.");
  // Three values are returned in this order: done, result name, URL.
  lua_pushboolean(L, response.done);
  script::push_text(L, name);
  script::push_text(L, response.url);
  return 3;
}

}  // namespace

// The closing null pair ends the list for Lua's registration.
const luaL_Reg kHgeTrophiesFunctions[] = {
    HGE_SCRIPT_FUNCTION("hall_of_fame_data_clear", hge_hall_of_fame_data_clear),
    HGE_SCRIPT_FUNCTION("hall_of_fame_data_init_login",
                        hge_hall_of_fame_data_init_login),
    HGE_SCRIPT_FUNCTION("hall_of_fame_data_add_trophy",
                        hge_hall_of_fame_data_add_trophy),
    HGE_SCRIPT_FUNCTION("set_time_out_for_server", hge_set_time_out_for_server),
    HGE_SCRIPT_FUNCTION("async_send_data_to_server",
                        hge_async_send_data_to_server),
    HGE_SCRIPT_FUNCTION("is_server_respond", hge_is_server_respond),
    {nullptr, nullptr}};
