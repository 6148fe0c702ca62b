#include "screens/selector_screen.h"

SelectorScreen::SelectorScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("selector");
}

// The scripts handle every click through the controls' own callbacks.
bool SelectorScreen::OnControlClick(int) { return false; }
