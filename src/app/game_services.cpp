/*
 * Forwards the window's requests to global script functions by name through call_va, whose format
 * string gives the argument types ("ss" is two strings), and fires named events through the
 * player's dispatcher.
 */
#include "app/game_services.h"

#include "app/game_config.h"
#include "events/event.h"
#include "events/player.h"
#include "script/call_results.h"
#include "script/lua_handler.h"
#include "script/lua_support.h"

// Every call needs the script state; before lua_init (and in teardown)
// there is no script to ask.

void GameServices::OnChangeScreen(const std::string& old_id,
                                  const std::string& new_id) {
  if (g_lua_state)
    call_va("OnChangeScreenCallback", "ss", old_id.c_str(), new_id.c_str());
}

void GameServices::LoadNextEpisodeScreens(const std::string& id) {
  if (g_lua_state) call_va("LoadNextEpisodeScreens", "s", id.c_str());
}

void GameServices::SaveUserData() {
  if (g_lua_state) call_va("SaveUserData", "");
}

void GameServices::ChangeVideoMode(bool windowed) {
  // The mode reaches the script as the string "true" or "false", not as a boolean.
  if (g_lua_state) call_va("ChangeVideoMode", "s", windowed ? "true" : "false");
}

bool GameServices::AskExitHandler() {
  if (!g_lua_state) return false;
  LuaHandler handler(g_lua_state, GameConfig::exit_handler_name);
  // When the call yields no boolean, false makes Game::Exit save the user data and close.
  return script::call<bool>(handler, ">b").value_or(false);
}

void GameServices::DispatchEvent(const std::string& name) {
  // While there is no player the event is dropped.
  if (Player* player = Player::Get()) player->DispatchEvent(Event(name));
}
