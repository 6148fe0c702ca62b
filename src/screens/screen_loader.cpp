#include "screens/screen_loader.h"

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/common_screen.h"
#include "screens/main_screen.h"
#include "screens/selector_screen.h"

std::shared_ptr<AScreen> ScreenLoader::Create(HGE* hge, const std::string& file,
                                              const std::string& table,
                                              const std::string& kind) {
  if (kind == "location") {
    // SEAM (locations): the location screen; a plain screen of its kind
    // until then.
    auto screen = std::make_shared<CommonScreen>(hge, file, table);
    screen->SetKind("location");
    return screen;
  }
  if (kind == "selector")
    return std::make_shared<SelectorScreen>(hge, file, table);
  if (kind == "main_screen")
    return std::make_shared<MainScreen>(hge, file, table);
  if (kind == "splash_episode_screen" || kind == "user_screen") return nullptr;
  if (kind == "common_screen")
    return std::make_shared<CommonScreen>(hge, file, table);
  if (kind == "minigame") {
    // SEAM (mini-games): the mini-game screen; a plain screen of its kind
    // until then.
    auto screen = std::make_shared<CommonScreen>(hge, file, table);
    screen->SetKind("minigame");
    return screen;
  }
  CRUSH("type is incorrect: '" + kind + "'.");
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
  if (screen) AGameWindow::AddScreen(screen);
  return screen;
}
