/*
 * Splits resource-script text into tokens, skipping blanks and ';' comments and counting lines. It
 * yields numbers, quoted words, keywords from the fixed table, and bare words. Next returns the
 * token kind and leaves the text in token_text_, capped at kMaxTokenLength. A keyword's index in
 * the table plus kEquals gives its Token value. KeywordText maps a Token back to that table entry.
 */
#include "engine/resources/res_script_lexer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Every keyword, in the order they are tried (the order of the Token kinds
// from kEquals to kValAlpha).
constexpr std::array<std::string_view, ResScriptLexer::kValAlpha> kKeywords = {
    "=",          ":",        ",",          "{",          "}",
    "true",       "false",    "Include",    "Resource",   "Texture",
    "Sound",      "Music",    "Stream",     "Target",     "Sprite",
    "Animation",  "Font",     "Particle",   "Distortion", "StringTable",
    "filename",   "resgroup", "mipmap",     "amplify",    "size",
    "zbuffer",    "texture",  "rect",       "hotspot",    "blendmode",
    "color",      "zorder",   "flip",       "scale",      "proportion",
    "rotation",   "frames",   "fps",        "mode",       "tracking",
    "spacing",    "sprite",   "mesh",       "COLORMUL",   "COLORADD",
    "ALPHABLEND", "ALPHAADD", "ZWRITE",     "NOZWRITE",   "FORWARD",
    "REVERSE",    "PINGPONG", "NOPINGPONG", "LOOP",       "NOLOOP",
    "CIRCLE",     "RECT",     "ALPHA"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) {
  return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
// Bare words stop at blanks, line ends and the punctuation tokens: "a,b" gives word "a", then ",",
// then "b". ';' is not a stop, so a comment written directly after a word becomes part of that
// word.
bool EndsWord(char c) {
  return c == ' ' || c == '\t' || IsLineEnd(c) || c == ',' || c == '=' ||
         c == '{' || c == '}' || c == ':';
}

}  // namespace

std::string_view ResScriptLexer::KeywordText(Token t) {
  // Tokens outside kEquals..kValAlpha give an empty view.
  if (t < kEquals || t > kValAlpha) return {};
  return kKeywords[t - kEquals];
}

// A ';' comment runs up to but not including the '\n', which the next pass counts as a line.
void ResScriptLexer::SkipBlanksAndComments() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    // Only '\n' counts a line. '\r' is skipped as a blank, so a CRLF ending counts once.
    if (c == '\n') {
      ++line_;
      ++pos_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
    } else if (c == ';') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    } else {
      break;
    }
  }
}

// Longer lexemes are consumed whole; only their first bytes are kept.
void ResScriptLexer::TakeText(std::size_t start, std::size_t end) {
  // The length is capped, but pos_ has already moved past the whole lexeme.
  token_text_.assign(text_.data() + start,
                     std::min(end - start, kMaxTokenLength));
}

ResScriptLexer::Token ResScriptLexer::Next() {
  SkipBlanksAndComments();
  // At the end of the text, every further call keeps returning kEnd with the text "<EOF>".
  if (pos_ >= text_.size()) {
    token_ = kEnd;
    token_text_ = "<EOF>";
    return token_;
  }

  const std::size_t start = pos_;
  const char c = text_[pos_];

  // Digits, '.' and '-' in any mix form one number, so "1-2.3" is a single token and its
  // conversion is left to the caller. Hex letters directly after the run turn it into a word:
  // "12ab" gives kWord "12ab".
  if (IsDigit(c) || c == '.' || c == '-') {
    while (pos_ < text_.size() &&
           (IsDigit(text_[pos_]) || text_[pos_] == '.' || text_[pos_] == '-'))
      ++pos_;
    token_ = kNumber;
    if (pos_ < text_.size() && IsHexLetter(text_[pos_])) {
      while (pos_ < text_.size() && IsHexLetter(text_[pos_])) ++pos_;
      token_ = kWord;
    }
    TakeText(start, pos_);
    return token_;
  }

  // Quoted text runs to the closing quote or the line end, and the quotes are not kept. Keyword
  // text inside quotes stays a word: "\"Font\"" gives kWord "Font".
  if (c == '"') {
    ++pos_;
    const std::size_t body = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && !IsLineEnd(text_[pos_]))
      ++pos_;
    TakeText(body, pos_);
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    token_ = kWord;
    return token_;
  }

  const std::string_view rest = text_.substr(pos_);
  // Keywords match as a prefix of the remaining text, with no word boundary check, and are tried
  // in table order. That is why ALPHABLEND and ALPHAADD come before ALPHA. It also means
  // "textureA" yields kTexture and then the word "A". Matching is case-sensitive, so "Sprite" and
  // "sprite" are different tokens.
  for (std::size_t i = 0; i < kKeywords.size(); ++i) {
    const std::string_view keyword = kKeywords[i];
    // Comparing the first byte first skips the memcmp for most keywords.
    if (rest.size() >= keyword.size() && rest[0] == keyword[0] &&
        std::memcmp(rest.data(), keyword.data(), keyword.size()) == 0) {
      pos_ += keyword.size();
      token_ = static_cast<Token>(kEquals + i);
      token_text_.assign(keyword);
      return token_;
    }
  }

  while (pos_ < text_.size() && !EndsWord(text_[pos_])) ++pos_;
  // Anything that is not a number, a quoted word or a keyword becomes a bare word, ending at the
  // first EndsWord character.
  token_ = kWord;
  TakeText(start, pos_);
  return token_;
}
