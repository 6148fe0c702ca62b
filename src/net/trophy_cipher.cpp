/*
 * Checks and decodes substitution tables and applies one to text, escaping line feed and tab and
 * mapping each code 32..127 through the table.
 */
#include "net/trophy_cipher.h"

#include <bitset>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TrophyCipher::TrophyCipher(std::string_view table)
    : table_(IsValidTable(table) ? table : kDefaultTable) {}

bool TrophyCipher::IsValidTable(std::string_view table) {
  if (table.size() != kTableSize) return false;
  // A repeated byte fails, so the table never maps two codes to one output.
  std::bitset<256> seen;
  for (char c : table) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (seen[byte]) return false;
    seen[byte] = true;
  }
  return true;
}

std::optional<std::string> TrophyCipher::TableFromHex(std::string_view hex) {
  if (hex.size() != 2 * kTableSize) return std::nullopt;
  std::string table;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte, high first: "4a" gives 74.
    table.push_back(static_cast<char>(high * 16 + low));
  }
  if (!IsValidTable(table)) return std::nullopt;
  return table;
}

std::optional<std::string> TrophyCipher::Encipher(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Line feed and tab are below 32, so they must be handled before the range test refuses
    // control bytes.
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 32 || byte >= 128) {
      return std::nullopt;
    } else {
      // The table starts at code 32: 'A' (65) reads entry 33 and DEL (127) reads the last, entry
      // 95.
      out.push_back(table_[byte - 32]);
    }
  }
  return out;
}
