// Process-wide configuration values read from config.ini during start-up
// and used by the window, the screens and the save code.
#pragma once

#include <cstdint>
#include <string>

class GameConfig {
 public:
  // Where the initial configuration lies, relative to the game folder.
  static constexpr const char* kInitialConfig =
      "assets/system/all_user_initial_data/config.ini";
  static constexpr float kDefaultFadeTime = 1.0f;
  static constexpr float kMaxFadeTime = 60.0f;

  static inline std::string path_prefix = "/Tamsel/";
  static inline std::string path_postfix;
  static inline std::string title;
  static inline std::string user_folder;
  // The folder holding "assets/", ending in "/"; the program entry makes it
  // current and sets it here. Empty when it is unknown.
  static inline std::string game_folder;
  static inline float fade_time = kDefaultFadeTime;
  static inline uint32_t dialog_outside_color = 0x88000000;
  // Name of the global script function asked when the window is closed.
  static inline std::string exit_handler_name =
      "CommonInterface_OnGameWindowClose";
  static inline std::string splash_lua_file;
  static inline std::string splash_table_name;
  static inline std::string first_screen_after_splash;

  // A fade time the screens can finish: finite, 0 to kMaxFadeTime seconds.
  static bool IsSaneFadeTime(float seconds);
  // True when the text, upper-cased, is "TRUE".
  static bool IsTrue(const std::string& text);
  // A colour text: hexadecimal 0xAARRGGBB when it holds only hexadecimal
  // digits and "x", decimal otherwise.
  static uint32_t ParseColor(const std::string& text);
};
