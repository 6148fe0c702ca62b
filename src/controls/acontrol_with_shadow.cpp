/*
 * Implements the shadow half of drawing text for controls that cast a drop shadow. Each helper
 * draws the text once in the shadow font, shifted by the shadow offset, in that font's red, green
 * and blue with the control's alpha. The variadic helpers format into a fixed buffer first and
 * pass the result on as a single "%s" argument, so it is not formatted twice. FontColorScope
 * restores a font's colour when it leaves scope, so one font can serve several colours.
 */
#include "controls/acontrol_with_shadow.h"

#include <cstdarg>
#include <cstdio>

#include "engine/hge_font.h"
#include "script/lua_support.h"

namespace {

// Fonts print formatted text of at most this many bytes.
constexpr size_t kFormatLimit = 4096;
// A count that prints the whole text.
constexpr int kWholeText = -1;

// vsnprintf always terminates the buffer, so longer output is cut at kFormatLimit - 1 bytes; a
// null format prints an empty text.
std::string FormatText(const char* format, va_list args) {
  char buffer[kFormatLimit];
  std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  return buffer;
}

}  // namespace

void AControlWithShadow::LoadFromLuaTableSpecial(lua_State* L,
                                                 const std::string& screen_name,
                                                 AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  // An empty shadow font makes every shadow helper draw nothing.
  shadow_font_ = lua_get_font(L, "shadow_font", false);
  shadow_offset_ = lua_get_vector(L, "shadow_offset", hgeVector(0.0f, 0.0f));
}

uint32_t AControlWithShadow::TextColor(const hgeFont& font) const {
  // E.g. control colour 0x80FFFFFF and font colour 0xFF102030 give 0x80102030.
  return (color & 0xFF000000u) | (font.GetColor() & 0x00FFFFFFu);
}

void AControlWithShadow::RenderShadow(float x, float y, int align,
                                      const char* text) {
  if (!shadow_font_) return;
  // The font's own colour comes back when the scope ends.
  FontColorScope shadow(*shadow_font_, TextColor(*shadow_font_));
  shadow_font_->Print(x + shadow_offset_.x, y + shadow_offset_.y, align, text);
}

void AControlWithShadow::RenderShadowInBox(float x, float y, float w, float h,
                                           int align, const char* format, ...) {
  if (!shadow_font_) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  // kWholeText tells RenderShadowBox to print the text without a count.
  RenderShadowBox(x, y, w, h, align, kWholeText, text);
}

void AControlWithShadow::RenderShadowInBoxCount(float x, float y, float w,
                                                float h, int align, int count,
                                                const char* format, ...) {
  // Like the font, a count of nothing prints nothing.
  if (!shadow_font_ || count <= 0) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  RenderShadowBox(x, y, w, h, align, count, text);
}

void AControlWithShadow::RenderShadowBox(float x, float y, float w, float h,
                                         int align, int count,
                                         const std::string& text) {
  // Expects a shadow font; the public helpers return before calling this when there is none.
  FontColorScope shadow(*shadow_font_, TextColor(*shadow_font_));
  x += shadow_offset_.x;
  y += shadow_offset_.y;
  // Passing the text through "%s" keeps any % signs it contains from being read as format
  // directives.
  if (count == kWholeText)
    shadow_font_->PrintInBox(x, y, w, h, align, "%s", text.c_str());
  else
    shadow_font_->PrintInBoxCount(x, y, w, h, align, count, "%s", text.c_str());
}

AControlWithShadow::FontColorScope::FontColorScope(hgeFont& font,
                                                   uint32_t color)
    : font_(font), saved_(font.GetColor()) {
  font_.SetColor(color);
}

AControlWithShadow::FontColorScope::~FontColorScope() {
  font_.SetColor(saved_);
}
