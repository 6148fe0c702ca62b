// A mini-game: a standard screen of kind "minigame". So far a plain script
// screen; the mini-games arrive with their own code.
#pragma once

#include "screens/ascreen.h"

class MiniGameScreen : public AScreen {
 public:
  MiniGameScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  bool OnControlClick(int id) override;
};
