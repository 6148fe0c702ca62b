/*
 * Checks the UTF-8 decoder's two modes against one table of sequences: lenient decoding succeeds
 * on every input and puts one '?' in place of each byte of a broken sequence, while strict
 * decoding fails on any broken sequence and adds nothing to the output. Utf8DecodeOne reads one
 * character within a given byte count and returns how many bytes it used.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

using platform::Utf8Decode;
using platform::Utf8DecodeOne;
using platform::Utf8Mode;

TEST(TextUtf8, OneRuleSetTwoWaysToMeetABrokenSequence) {
  struct Case {
    const char* what;
    std::string text;
    // Each broken case turns every one of its bad bytes into one '?', so "truncated at the end"
    // gives a then two '?'.
    std::u32string lenient;  // strict decoding gives the same or fails
    bool valid;
  };
  const Case cases[] = {
      {"ascii", "Hi!", U"Hi!", true},
      {"two, three and four bytes", "\xD1\x8F\xE2\x82\xAC\xF0\x9F\x94\x91",
       U"\u044F\u20AC\U0001F511", true},
      {"embedded nul is a character", std::string("a\0b", 3),
       std::u32string(U"a\0b", 3), true},
      {"lone continuation byte", "a\x80z", U"a?z", false},
      {"lead byte past F7", "\xF8z", U"?z", false},
      {"truncated at the end", "a\xE2\x82", U"a??", false},
      {"cut by a plain byte", "\xE2z\x82", U"?z?", false},
      {"overlong slash", "\xC0\xAF", U"??", false},
      {"surrogate", "\xED\xA0\x80", U"???", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"????", false},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
  };
  for (const Case& c : cases) {
    std::u32string lenient = U"<";
    // Decoding appends to the output, which the leading "<" checks.
    EXPECT_TRUE(Utf8Decode(c.text, Utf8Mode::kLenient, &lenient)) << c.what;
    EXPECT_EQ(lenient, U"<" + c.lenient) << c.what;

    std::u32string strict = U"<";
    EXPECT_EQ(Utf8Decode(c.text, Utf8Mode::kStrict, &strict), c.valid)
        << c.what;
    // On failure the output keeps only "<", so no part of a partly valid text is added.
    EXPECT_EQ(strict, c.valid ? U"<" + c.lenient : U"<") << c.what;
  }
}

TEST(TextUtf8, DecodeOneReportsTheBytesItUsed) {
  char32_t code = U'x';
  // Empty input uses 0 bytes and leaves the code as it was.
  EXPECT_EQ(Utf8DecodeOne("", 0, &code, Utf8Mode::kLenient), 0u);
  EXPECT_EQ(code, U'x');
  EXPECT_EQ(Utf8DecodeOne("\xE2\x82\xAC!", 4, &code, Utf8Mode::kStrict), 3u);
  EXPECT_EQ(code, U'\u20AC');
  // Only the given length counts, even where more bytes follow.
  EXPECT_EQ(Utf8DecodeOne("\xE2\x82\xAC", 2, &code, Utf8Mode::kStrict), 0u);
  EXPECT_EQ(code, U'\u20AC');
  EXPECT_EQ(Utf8DecodeOne("\xE2\x82\xAC", 2, &code, Utf8Mode::kLenient), 1u);
  EXPECT_EQ(code, U'?');
}
