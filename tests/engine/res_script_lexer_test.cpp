/*
 * Runs ResScriptLexer over short strings and compares the token kinds and texts it yields with the
 * expected splits. It then checks line counting, the end-of-text token and the cap on token
 * length. Lex pulls tokens until kEnd, so kEnd never appears in a result and empty text gives an
 * empty list.
 */
#include "engine/resources/res_script_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using L = ResScriptLexer;
using Tokens = std::vector<std::pair<L::Token, std::string>>;

Tokens Lex(const std::string& text) {
  L lexer(text);
  Tokens tokens;
  while (lexer.Next() != L::kEnd)
    tokens.emplace_back(lexer.token(), lexer.text());
  return tokens;
}

struct LexCase {
  const char* text;
  Tokens expected;
};

class LexerCases : public testing::TestWithParam<LexCase> {};

TEST_P(LexerCases, SplitsAsTheLanguageSays) {
  EXPECT_EQ(Lex(GetParam().text), GetParam().expected) << GetParam().text;
}

// Each row pairs an input with every token it must yield. A ';' after whitespace starts a comment
// that runs to the line end, as the row with "x ; Sprite" shows.
INSTANTIATE_TEST_SUITE_P(
    Tokens, LexerCases,
    testing::Values(
        // Keywords are prefixes: an unquoted name that begins with one splits.
        LexCase{"textureA", {{L::kParTexture, "texture"}, {L::kWord, "A"}}},
        LexCase{"\"textureA\"", {{L::kWord, "textureA"}}},
        LexCase{"Spritebox", {{L::kResSprite, "Sprite"}, {L::kWord, "box"}}},
        LexCase{"ALPHABLEND ALPHAADD ALPHA",
                {{L::kValAlphaBlend, "ALPHABLEND"},
                 {L::kValAlphaAdd, "ALPHAADD"},
                 {L::kValAlpha, "ALPHA"}}},
        LexCase{"falsey", {{L::kFalse, "false"}, {L::kWord, "y"}}},
        // Numbers take digits, dots and minus signs, then hex letters make
        // them words; other letters end them.
        LexCase{"0xFF000000", {{L::kNumber, "0"}, {L::kWord, "xFF000000"}}},
        LexCase{"80FFFFFF", {{L::kWord, "80FFFFFF"}}},
        LexCase{"00FF00FF", {{L::kWord, "00FF"}, {L::kWord, "00FF"}}},
        LexCase{"-1.5 .25", {{L::kNumber, "-1.5"}, {L::kNumber, ".25"}}},
        LexCase{"12,34",
                {{L::kNumber, "12"}, {L::kComma, ","}, {L::kNumber, "34"}}},
        // Punctuation ends bare words; quotes run to the line end at most.
        LexCase{"a=b:c{d}e,f",
                {{L::kWord, "a"},
                 {L::kEquals, "="},
                 {L::kWord, "b"},
                 {L::kColon, ":"},
                 {L::kWord, "c"},
                 {L::kOpenBlock, "{"},
                 {L::kWord, "d"},
                 {L::kCloseBlock, "}"},
                 {L::kWord, "e"},
                 {L::kComma, ","},
                 {L::kWord, "f"}}},
        LexCase{"\"a b\nc", {{L::kWord, "a b"}, {L::kWord, "c"}}},
        LexCase{"\"\"", {{L::kWord, ""}}},
        LexCase{"x ; Sprite { }\ny", {{L::kWord, "x"}, {L::kWord, "y"}}},
        // A semicolon inside a bare word does not start a comment.
        LexCase{"pic.png;old", {{L::kWord, "pic.png;old"}}}, LexCase{"", {}}));

TEST(ResScriptLexer, CountsLinesAndReportsEndOfText) {
  L lexer("a\r\n; comment\n\n  b");
  lexer.Next();
  EXPECT_EQ(lexer.line(), 1);
  lexer.Next();
  EXPECT_EQ(lexer.text(), "b");
  EXPECT_EQ(lexer.line(), 4);
  EXPECT_EQ(lexer.Next(), L::kEnd);
  EXPECT_EQ(lexer.text(), "<EOF>");
  EXPECT_EQ(lexer.Next(), L::kEnd);
}

// Bare words, quoted words and digit runs are each cut to 127 bytes, and the quote marks don't
// count toward the limit. Only two tokens come out, so the cut-off remainder is dropped rather
// than becoming a token of its own.
TEST(ResScriptLexer, KeepsTheFirst127BytesOfALongToken) {
  const std::string long_name(200, 'w');
  for (const std::string& text :
       {long_name, "\"" + long_name + "\"", std::string(200, '7')}) {
    Tokens tokens = Lex(text + " next");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].second,
              text[0] == '"' ? long_name.substr(0, 127) : text.substr(0, 127));
    EXPECT_EQ(tokens[1].second, "next");
  }
}

}  // namespace
