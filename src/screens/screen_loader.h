// Builds the screen of a kind from its script file and table and registers
// it with the game window. The kinds are a table in screen_loader.cpp, kind
// text -> factory of the kind's class: a new screen kind is a class
// derived from AScreen that names itself (SetKind) and answers the kind
// questions of IScreen and AScreen, plus one row in that table.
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
