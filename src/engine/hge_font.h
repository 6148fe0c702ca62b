// A bitmap font read from a "[HGEFONT]" description: one sprite per
// character on one texture page. Prints UTF-8 text with alignment, scale,
// proportion, rotation, tracking and line spacing, and prints formatted text
// into a box with word wrapping.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_sprite.h"
#include "platform/hge.h"

// Text alignment: bits 0-1 horizontal, bits 2-3 vertical (boxes only).
enum : int {
  HGETEXT_LEFT = 0,
  HGETEXT_RIGHT = 1,
  HGETEXT_CENTER = 2,
  HGETEXT_HORZMASK = 3,
  HGETEXT_TOP = 0,
  HGETEXT_BOTTOM = 4,
  HGETEXT_MIDDLE = 8,
  HGETEXT_VERTMASK = 12,
};

class hgeFont {
 public:
  // Reads the font file through the engine's resource loader; a missing or
  // malformed file leaves the font without characters.
  explicit hgeFont(const char* filename, bool mipmap = false);
  ~hgeFont();
  hgeFont(const hgeFont&) = delete;
  hgeFont& operator=(const hgeFont&) = delete;

  void Print(float x, float y, int align, const char* text);
  // Prints at most count code points (line feeds included).
  void PrintCount(float x, float y, int align, int count, const char* text);
  void PrintFormatted(float x, float y, int align, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  void PrintInBox(float x, float y, float w, float h, int align,
                  const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  void PrintInBoxCount(float x, float y, float w, float h, int align, int count,
                       const char* format, ...)
      __attribute__((format(printf, 8, 9)));
  // Width of the first line, or of the widest line when multi_line is set.
  float MeasureText(const char* text, bool multi_line = false) const;

  // Glyphs take the colour when they are drawn: controls set and restore
  // a font's colour every frame, and a font has hundreds of glyphs.
  void SetColor(uint32_t color);
  void SetDepth(float z);
  void SetBlend(int blend);
  void SetScale(float scale) { scale_ = scale; }
  void SetProportion(float proportion) { proportion_ = proportion; }
  void SetRotation(float rotation) { rotation_ = rotation; }
  void SetTracking(float tracking) { tracking_ = tracking; }
  void SetSpacing(float spacing) { spacing_ = spacing; }

  uint32_t GetColor() const { return color_; }
  float GetDepth() const { return z_; }
  int GetBlend() const { return blend_; }
  float GetScale() const { return scale_; }
  float GetProportion() const { return proportion_; }
  float GetRotation() const { return rotation_; }
  float GetTracking() const { return tracking_; }
  float GetSpacing() const { return spacing_; }
  // The tallest character, unscaled.
  float GetHeight() const { return height_; }

  HTEXTURE GetTexture() const { return texture_; }
  // The sprite of a character code, or nullptr. Its colour is the font's
  // as of the last time the glyph was drawn.
  hgeSprite* GetSprite(uint32_t code) const;
  float GetPreWidth(uint32_t code) const;
  float GetPostWidth(uint32_t code) const;
  // Character codes defined by the file, in file order.
  const std::vector<uint32_t>& GetCodes() const { return codes_; }

 private:
  struct Glyph {
    std::unique_ptr<hgeSprite> sprite;
    float pre = 0.0f;
    float post = 0.0f;
  };

  void Load(const char* filename, bool mipmap);
  void ParseCharLine(const std::string& line);
  // The glyph a code point is drawn with: its own or "?"; nullptr if none.
  const Glyph* GlyphFor(uint32_t code) const;
  float LineWidth(const std::u32string& text, size_t begin) const;
  void PrintCodes(float x, float y, int align, const std::u32string& text,
                  size_t count);
  void PrintBox(float x, float y, float w, float h, int align, size_t count,
                const char* text);

  HTEXTURE texture_ = 0;
  std::vector<uint32_t> codes_;
  // Codes 0..0xFFFF in pages of 256, a page allocated on first use.
  std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> pages_;
  float height_ = 0.0f;
  float scale_ = 1.0f;
  float proportion_ = 1.0f;
  float rotation_ = 0.0f;
  float tracking_ = 0.0f;
  float spacing_ = 1.0f;
  uint32_t color_ = 0xFFFFFFFF;
  float z_ = 0.5f;
  int blend_ = BLEND_DEFAULT;
};
