// The hidden-object location: a standard screen of kind "location". So far
// only what the kind means to the rest of the game: it belongs to its
// episode (the next episode drops it) and leaving it saves the player's
// progress. Its items and play arrive with the location gameplay.
#pragma once

#include "screens/ascreen.h"

class LocationScreen : public AScreen {
 public:
  LocationScreen(HGE* hge, const std::string& script_file,
                 const std::string& table_name);
  bool OnControlClick(int id) override;
  bool IsEpisodeScreen() const override { return true; }
  bool SavesProgressOnLeave() const override { return true; }
};
