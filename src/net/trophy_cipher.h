// The character substitution the score server expects the trophy document
// in. It only keeps the document from being read at a glance; it is no
// protection. The table is shared with the server, so the game takes it
// from a setting and this default stands in when the setting is absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TrophyCipher {
 public:
  // One output byte for each input code 32..127, all different.
  static constexpr std::size_t kTableSize = 96;
  // Maps 32..126 onto 32..127 without the backslash, so the server can
  // tell the "\n" and "\t" pairs from substituted text; 127 (never in a
  // document, whose values are escaped) gets the backslash.
  static constexpr std::string_view kDefaultTable{
      "QE6$^+cxe4(,YPg'"     //  !"#$%&'()*+,-./
      "wZh]Co{iWH@%|2?L"     // 0123456789:;<=>?
      "G<_srj}5!RyX~;)B"     // @ABCDEFGHIJKLMNO
      "-.81u0D`kqVldabz"     // PQRSTUVWXYZ[\]^_
      "[:SUfp> I9#t7*\177v"  // `abcdefghijklmno (\177 is DEL)
      "MT&/mF=\"JON3AKn\\",  // pqrstuvwxyz{|}~ and DEL
      kTableSize};

  // `table` must pass IsValidTable; any other text gives the default.
  explicit TrophyCipher(std::string_view table = kDefaultTable);

  static bool IsValidTable(std::string_view table);
  // The table written as a setting: 192 hexadecimal digits, two per entry.
  // Nothing when the text is not that or the table is not valid.
  static std::optional<std::string> TableFromHex(std::string_view hex);

  // Line feed and tab become the pairs "\n" and "\t"; every other code of
  // 32..127 is substituted. Nothing when the text holds any other byte.
  std::optional<std::string> Encipher(std::string_view text) const;

  const std::string& table() const { return table_; }

 private:
  std::string table_;
};
