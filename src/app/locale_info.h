// The player's language as the scripts ask for it, read from the locale
// the environment names (LC_ALL, LC_MESSAGES, then LANG).
#pragma once

#include <string>

struct LocaleInfo {
  std::string iso639;        // "de"
  std::string abbreviation;  // "DEU", the usual three-letter short name
  std::string english_name;  // "German"

  static LocaleInfo FromEnvironment();
  // From a locale name such as "de_DE.UTF-8"; "C", "POSIX" and "" give
  // English. A language missing from the table keeps its code as its name.
  static LocaleInfo FromName(const std::string& name);
};
