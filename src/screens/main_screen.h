// The main menu: a standard screen of kind "main_screen". The splash screen
// creates it as "g_main_screen" when the splash sequence ends.
#pragma once

#include "screens/ascreen.h"

class MainScreen : public AScreen {
 public:
  MainScreen(HGE* hge, const std::string& script_file,
             const std::string& table_name);
  bool OnControlClick(int id) override;
  void OnUpdate(float dt) override;

 private:
  [[maybe_unused]] HGE* main_hge_;
};
