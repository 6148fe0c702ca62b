#include "screens/main_screen.h"

MainScreen::MainScreen(HGE* hge, const std::string& script_file,
                       const std::string& table_name)
    : AScreen(hge, script_file, table_name), main_hge_(hge) {
  SetKind("main_screen");
}

// The scripts handle every click through the controls' own callbacks.
bool MainScreen::OnControlClick(int) { return false; }

void MainScreen::OnUpdate(float) {}
