/*
 * Maps a locale string to a language code, a three-letter abbreviation and an English name.
 * FromEnvironment hands the first non-empty variable to FromName. FromName reads the string's
 * leading letters and looks them up in a fixed table.
 */
#include "app/locale_info.h"

#include <cctype>
#include <cstdlib>

namespace {

struct Language {
  const char* code;
  const char* abbreviation;
  const char* english_name;
};

// Codes here are matched exactly against the lowercased leading letters of the locale name.
constexpr Language kLanguages[] = {
    {"en", "ENU", "English"},   {"de", "DEU", "German"},
    {"fr", "FRA", "French"},    {"es", "ESP", "Spanish"},
    {"it", "ITA", "Italian"},   {"pt", "PTB", "Portuguese"},
    {"nl", "NLD", "Dutch"},     {"ru", "RUS", "Russian"},
    {"uk", "UKR", "Ukrainian"}, {"pl", "PLK", "Polish"},
    {"cs", "CSY", "Czech"},     {"sv", "SVE", "Swedish"},
    {"fi", "FIN", "Finnish"},   {"da", "DAN", "Danish"},
    {"nb", "NOR", "Norwegian"}, {"tr", "TRK", "Turkish"},
    {"hu", "HUN", "Hungarian"}, {"ja", "JPN", "Japanese"},
    {"zh", "CHS", "Chinese"},   {"ko", "KOR", "Korean"},
};

}  // namespace

LocaleInfo LocaleInfo::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return FromName(value);
  }
  return FromName("");
}

LocaleInfo LocaleInfo::FromName(const std::string& name) {
  std::string code;
  for (char c : name) {
    // Reading stops at the first non-letter, so "de_DE.UTF-8" gives "de" and "pt_BR" gives "pt".
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Codes shorter than two or longer than three letters fall back to English, so "", "C" and
  // "POSIX" all give "en".
  if (code.size() < 2 || code.size() > 3 || code == "c" || name == "POSIX")
    code = "en";
  for (const Language& language : kLanguages)
    if (code == language.code)
      return {code, language.abbreviation, language.english_name};
  std::string abbreviation;
  for (char c : code)
    abbreviation +=
        static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An unknown code keeps itself as its name: "eo_XX" gives "eo", abbreviation "EO", English name
  // "eo".
  return {code, abbreviation, code};
}
