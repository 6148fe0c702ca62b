// The game's real services for the window: global script functions called
// through the script runtime and events fired through the player's
// dispatcher.
#pragma once

#include "app/igame_services.h"

class GameServices : public IGameServices {
 public:
  void OnChangeScreen(const std::string& old_id,
                      const std::string& new_id) override;
  void LoadNextEpisodeScreens(const std::string& id) override;
  void SaveUserData() override;
  void ChangeVideoMode(bool windowed) override;
  bool AskExitHandler() override;
  void DispatchEvent(const std::string& name) override;
};
