// Builds the screen of a kind from its script file and table and registers
// it with the game window.
#pragma once

#include <memory>
#include <string>

class AScreen;
class HGE;

class ScreenLoader {
 public:
  // Kinds "location", "selector", "main_screen", "common_screen" and
  // "minigame" build and register a screen; "splash_episode_screen" and
  // "user_screen" are accepted and build nothing (nullptr). Any other kind
  // and any failure while building are fatal: "can't load screen couse: "
  // + the inner message.
  static std::shared_ptr<AScreen> Load(HGE* hge, const std::string& file,
                                       const std::string& table,
                                       const std::string& kind);
  // The kind's screen, unregistered; nullptr for the kinds without one.
  static std::shared_ptr<AScreen> Create(HGE* hge, const std::string& file,
                                         const std::string& table,
                                         const std::string& kind);
};
