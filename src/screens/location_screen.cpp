#include "screens/location_screen.h"

LocationScreen::LocationScreen(HGE* hge, const std::string& script_file,
                               const std::string& table_name)
    : AScreen(hge, script_file, table_name) {
  SetKind("location");
}

// The scripts handle every click through the controls' own callbacks.
bool LocationScreen::OnControlClick(int) { return false; }
