#include "screens/common_screen.h"

CommonScreen::CommonScreen(HGE* hge, const std::string& script_file,
                           const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("common_screen");
}

// The scripts handle every click through the controls' own callbacks.
bool CommonScreen::OnControlClick(int) { return false; }
