// What the game window asks of the rest of the game: the global script
// functions it calls by name and the player's event dispatcher. Kept behind
// an interface so that the window's switching rules can be exercised
// without a script state.
#pragma once

#include <string>

class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // "OnChangeScreenCallback"(old id, new id) on every switch request.
  virtual void OnChangeScreen(const std::string& old_id,
                              const std::string& new_id) = 0;
  // "LoadNextEpisodeScreens"(id): the scripts register the next episode.
  virtual void LoadNextEpisodeScreens(const std::string& id) = 0;
  // "SaveUserData"() when the window closes normally.
  virtual void SaveUserData() = 0;
  // "ChangeVideoMode"("true" when windowed, else "false").
  virtual void ChangeVideoMode(bool windowed) = 0;
  // The configured exit handler; true when the script takes over the close.
  virtual bool AskExitHandler() = 0;
  // Fires an event with an empty parameter through the player's dispatcher;
  // nothing when there is no player yet.
  virtual void DispatchEvent(const std::string& name) = 0;
};
