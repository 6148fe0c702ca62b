/*
 * Checks and parses config.ini values for GameConfig: the fade-time range, a case-insensitive
 * "TRUE" and colour texts.
 */
#include "app/game_config.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

bool GameConfig::IsSaneFadeTime(float seconds) {
  return std::isfinite(seconds) && seconds >= 0.0f && seconds <= kMaxFadeTime;
}

bool GameConfig::IsTrue(const std::string& text) {
  std::string upper;
  for (char c : text)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "TRUE";
}

uint32_t GameConfig::ParseColor(const std::string& text) {
  bool hex = !text.empty();
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != 'x' && c != 'X')
      hex = false;
  // "0x88000000" passes the test and base 16 accepts its 0x prefix; any other character, such as
  // '-', means base 10.
  return static_cast<uint32_t>(
      std::strtoul(text.c_str(), nullptr, hex ? 16 : 10));
}
