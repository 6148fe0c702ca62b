#include "game_services.h"

// SEAM (script runtime): each call below becomes call_va on the global
// function named in its comment once the script runtime is in the game;
// until then there is no script to call and nothing happens.

void GameServices::OnChangeScreen(const std::string&, const std::string&) {
  // call_va("OnChangeScreenCallback", "ss", old_id, new_id)
}

void GameServices::LoadNextEpisodeScreens(const std::string&) {
  // call_va("LoadNextEpisodeScreens", "s", id)
}

void GameServices::SaveUserData() {
  // call_va("SaveUserData", "")
}

void GameServices::ChangeVideoMode(bool) {
  // call_va("ChangeVideoMode", "s", windowed ? "true" : "false")
}

bool GameServices::AskExitHandler() {
  // The exit handler (GameConfig::exit_handler_name) through LuaHandler,
  // result "b". Without scripts nobody takes over the close.
  return false;
}

void GameServices::DispatchEvent(const std::string&) {
  // SEAM (player): the player's EventDispatcher fires the event with an
  // empty parameter; without a player there is nobody to tell.
}
