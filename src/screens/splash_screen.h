// The first screen of the game: plays the splash table's items front first
// (pictures, videos, the loading item), then creates the main menu screen
// and switches to the first configured screen.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "screens/ascreen.h"
#include "screens/isplash_item.h"

class SplashScreen : public AScreen {
 public:
  static constexpr const char* kMainScreenId = "g_main_screen";
  static constexpr const char* kMainScreenScript =
      "assets/data/scripts/screen_main.lua";

  // An empty script file or table name gives no items and the log line
  // "WARNING: splash screen not set in config.ini". Table errors are fatal.
  SplashScreen(HGE* hge, const std::string& script_file,
               const std::string& table_name,
               const std::string& first_screen_id);

  // Builds the splash screen, registers it and makes it current.
  static std::shared_ptr<SplashScreen> Start(
      HGE* hge, const std::string& script_file, const std::string& table_name,
      const std::string& first_screen_id);

  bool OnControlClick(int id) override;
  bool Update(float dt) override;
  void Render() override;

  size_t GetItemCount() const { return items_.size(); }
  ISplashItem* GetFrontItem() const;

 private:
  // The splash screen of a game without splash configuration: no items.
  SplashScreen(HGE* hge, const std::string& id,
               const std::string& first_screen_id);
  void ReadItems(lua_State* L);
  void ReadItem(lua_State* L);

  std::list<std::shared_ptr<ISplashItem>> items_;
  bool front_finished_ = false;
  std::string first_screen_id_;
};
