#include "screens/mini_game_screen.h"

MiniGameScreen::MiniGameScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("minigame");
}

// The scripts handle every click through the controls' own callbacks.
bool MiniGameScreen::OnControlClick(int) { return false; }
