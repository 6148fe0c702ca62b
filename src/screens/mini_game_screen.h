// A mini-game: a standard screen of kind "minigame" that hosts an ordered
// list of timed sub-games. One is current; the screen runs its clock,
// tells the scripts when it appears, is won, runs out of time or changes,
// and forwards clicks and item notifications to it. The sub-games live in
// screens/mini_game/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/ascreen.h"

class MiniGameScreen : public AScreen {
 public:
  class SubGame;
  class SubGameItemsSearch;
  class SubGameBanditsFire;
  class BanditControl;

  MiniGameScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  ~MiniGameScreen() override;
  bool OnControlClick(int id) override;
};
