/*
 * Maps each kind name to a factory that builds the matching AScreen subclass. Create only builds
 * the screen. Load wraps Create, turns any std::exception thrown while building into a fatal
 * error, and registers a built screen with the game window.
 */
#include "screens/screen_loader.h"

#include <functional>
#include <map>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/common_screen.h"
#include "screens/location_screen.h"
#include "screens/main_screen.h"
#include "screens/mini_game_screen.h"
#include "screens/selector_screen.h"

namespace {

using ScreenFactory = std::function<std::shared_ptr<AScreen>(
    HGE* hge, const std::string& file, const std::string& table)>;

template <class Kind>
std::shared_ptr<AScreen> make(HGE* hge, const std::string& file,
                              const std::string& table) {
  // Each factory passes the same three arguments, so every class listed needs a constructor taking
  // (HGE*, file, table).
  return std::make_shared<Kind>(hge, file, table);
}

// Every kind a script may name, with the factory of its screen.
const std::map<std::string, ScreenFactory>& kind_table() {
  // Built once, on the first call, and shared by Create and every later lookup.
  static const std::map<std::string, ScreenFactory> table = {
      {"location", make<LocationScreen>},
      {"selector", make<SelectorScreen>},
      {"main_screen", make<MainScreen>},
      {"common_screen", make<CommonScreen>},
      {"minigame", make<MiniGameScreen>},
      // Accepted; an empty factory builds nothing.
      {"splash_episode_screen", nullptr},
      {"user_screen", nullptr},
  };
  return table;
}

}  // namespace

std::shared_ptr<AScreen> ScreenLoader::Create(HGE* hge, const std::string& file,
                                              const std::string& table,
                                              const std::string& kind) {
  auto row = kind_table().find(kind);
  if (row == kind_table().end()) CRUSH("type is incorrect: '" + kind + "'.");
  // A listed kind with an empty factory yields nullptr without any error.
  return row->second ? row->second(hge, file, table) : nullptr;
}

std::shared_ptr<AScreen> ScreenLoader::Load(HGE* hge, const std::string& file,
                                            const std::string& table,
                                            const std::string& kind) {
  std::shared_ptr<AScreen> screen;
  try {
    screen = Create(hge, file, table, kind);
  } catch (const std::exception& error) {
    CRUSH(std::string("can't load screen couse: ") + error.what());
  }
  // The null results of the accepted kinds that have no factory are not registered.
  if (screen) AGameWindow::AddScreen(screen);
  return screen;
}
