// The episode selector: a standard screen of kind "selector"; next-episode
// loading drops it with the episode's locations.
#pragma once

#include "screens/ascreen.h"

class SelectorScreen : public AScreen {
 public:
  SelectorScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  bool OnControlClick(int id) override;
  bool IsEpisodeScreen() const override { return true; }
};
