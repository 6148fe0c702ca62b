/*
 * Checks the substitution cipher that turns the trophy document into the posted bytes.
 * Parameterised cases compare Encipher on the default table with hand-made vectors. Another test
 * feeds characters the cipher must refuse. The last two check the rules a replacement table must
 * meet, whether given directly or read from a hexadecimal setting through TableFromHex.
 */
#include "net/trophy_cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CipherCase {
  std::string plain;
  std::string enciphered;  // looked up by hand in the default table
};

class DefaultCipher : public ::testing::TestWithParam<CipherCase> {};

TEST_P(DefaultCipher, SubstitutesEachCharacter) {
  const CipherCase& c = GetParam();
  const auto out = TrophyCipher().Encipher(c.plain);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, c.enciphered);
}

INSTANTIATE_TEST_SUITE_P(
    HandVectors, DefaultCipher,
    ::testing::Values(
        CipherCase{"<DATA>", "|r<u<?"}, CipherCase{"bob", "SvS"},
        CipherCase{"pass=\"x\"", "M://26J6"}, CipherCase{"~ /", "nQ'"},
        // 'n' gives DEL and DEL gives the backslash.
        CipherCase{"no\x7f", "\x7fv\\"}, CipherCase{"@0_`{}", "Gwz[3K"},
        // Tab and line feed become two-character pairs, left as they are.
        CipherCase{"a\tb\nc", ":\\tS\\nU"}, CipherCase{"", ""}));

TEST(TrophyCipher, RefusesTextWithOtherControlOrNonAsciiBytes) {
  const TrophyCipher cipher;
  // The NUL case is built with an explicit length of 3, because the literal alone would end the
  // string at the NUL and leave only "a".
  for (const std::string& text :
       {std::string("a\x01"), std::string("\r"), std::string("\xc8"),
        std::string("caf\xc3\xa9"), std::string("a\0b", 3)})
    EXPECT_FALSE(cipher.Encipher(text).has_value()) << text;
}

TEST(TrophyCipher, TableMustHoldNinetySixDifferentBytes) {
  EXPECT_TRUE(TrophyCipher::IsValidTable(TrophyCipher::kDefaultTable));
  std::string table(TrophyCipher::kDefaultTable);
  // Dropping the first byte leaves 95 entries, one short. Copying entry 0 into entry 1 keeps the
  // length but repeats a byte.
  EXPECT_FALSE(TrophyCipher::IsValidTable(table.substr(1)));
  table[1] = table[0];
  EXPECT_FALSE(TrophyCipher::IsValidTable(table));
  // A table that is not valid is not used.
  EXPECT_EQ(TrophyCipher(table).table(), TrophyCipher::kDefaultTable);
}

TEST(TrophyCipher, ReadsTheTableSettingAsHexadecimalPairs) {
  // The reversed alphabet 127..32 as a setting.
  std::string hex, reversed;
  for (int code = 127; code >= 32; --code) {
    static const char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[code / 16];
    hex += kDigits[code % 16];
    reversed.push_back(static_cast<char>(code));
  }
  const auto table = TrophyCipher::TableFromHex(hex);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(*table, reversed);
  // Entry i replaces character 32 + i. Space takes entry 0, which is 127, and '~' (126) takes
  // entry 94, which is 127 - 94 = 33, '!'.
  EXPECT_EQ(TrophyCipher(*table).Encipher(" ~"), "\x7f!");

  // A setting one pair short, one with a non-hex last pair, and one whose last entry 7E repeats
  // the second entry (126) are each refused.
  EXPECT_FALSE(TrophyCipher::TableFromHex(hex.substr(2)));
  EXPECT_FALSE(TrophyCipher::TableFromHex(hex.substr(0, 190) + "zz"));
  EXPECT_FALSE(TrophyCipher::TableFromHex(hex.substr(0, 190) + "7E"))
      << "a repeated entry";
}

}  // namespace
