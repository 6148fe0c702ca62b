#include "screens/mini_game_screen.h"

#include "screens/mini_game/sub_game.h"

MiniGameScreen::MiniGameScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("minigame");
}

MiniGameScreen::~MiniGameScreen() = default;

// The scripts handle every click through the controls' own callbacks.
bool MiniGameScreen::OnControlClick(int) { return false; }
