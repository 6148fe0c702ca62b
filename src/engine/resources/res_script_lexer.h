// Splits the text of a resource script into tokens: punctuation, keywords
// (matched as prefixes, so a name that begins with a keyword is split),
// numbers, quoted and bare words. Line feeds are counted for error lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ResScriptLexer {
 public:
  // Token kinds. The keyword kinds keep the order in which keywords are
  // tried, so the ranges below can be tested with comparisons.
  enum Token : int {
    kEnd = 0,
    kEquals,
    kColon,
    kComma,
    kOpenBlock,
    kCloseBlock,
    kTrue,
    kFalse,
    // Statement keywords; kResResource..kResStringTable follow the order of
    // the resource kind indices 1..12.
    kResInclude,
    kResResource,
    kResTexture,
    kResSound,
    kResMusic,
    kResStream,
    kResTarget,
    kResSprite,
    kResAnimation,
    kResFont,
    kResParticle,
    kResDistortion,
    kResStringTable,
    // Parameter keywords.
    kParFilename,
    kParResgroup,
    kParMipmap,
    kParAmplify,
    kParSize,
    kParZbuffer,
    kParTexture,
    kParRect,
    kParHotspot,
    kParBlendmode,
    kParColor,
    kParZorder,
    kParFlip,
    kParScale,
    kParProportion,
    kParRotation,
    kParFrames,
    kParFps,
    kParMode,
    kParTracking,
    kParSpacing,
    kParSprite,
    kParMesh,
    // Value keywords.
    kValColorMul,
    kValColorAdd,
    kValAlphaBlend,
    kValAlphaAdd,
    kValZWrite,
    kValNoZWrite,
    kValForward,
    kValReverse,
    kValPingPong,
    kValNoPingPong,
    kValLoop,
    kValNoLoop,
    kValCircle,
    kValRect,
    kValAlpha,
    // Literals.
    kNumber,
    kWord,
  };

  static constexpr std::size_t kMaxTokenLength = 127;

  explicit ResScriptLexer(std::string_view text) : text_(text) {}

  // Reads the next token and returns its kind.
  Token Next();

  Token token() const { return token_; }
  // The token's text; "<EOF>" at the end of the text.
  const std::string& text() const { return token_text_; }
  // Line of the current token, counted from 1.
  int line() const { return line_; }

  static bool IsResourceKeyword(Token t) {
    return t >= kResInclude && t <= kResStringTable;
  }
  static bool IsParameterKeyword(Token t) {
    return t >= kParFilename && t <= kParMesh;
  }
  // The keyword text of a keyword kind, empty for literals and the end.
  static std::string_view KeywordText(Token t);

 private:
  void SkipBlanksAndComments();
  void TakeText(std::size_t start, std::size_t end);

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  Token token_ = kEnd;
  std::string token_text_;
};
