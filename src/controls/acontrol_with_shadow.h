// A control that draws text with an optional drop shadow: the shadow font
// and offset, and the helpers that draw only the shadow of a text. Shared by
// buttons, labels, inputs and numbers.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "engine/hge_vector.h"

class hgeFont;

class AControlWithShadow : public AControl {
 public:
  using AControl::AControl;

  // Reads shadow_font and shadow_offset.
  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;

  void SetShadowFont(std::shared_ptr<hgeFont> font) {
    shadow_font_ = std::move(font);
  }
  const std::shared_ptr<hgeFont>& GetShadowFont() const { return shadow_font_; }
  void SetShadowOffset(const hgeVector& offset) { shadow_offset_ = offset; }
  const hgeVector& GetShadowOffset() const { return shadow_offset_; }

 protected:
  // Each helper draws the shadow only, with the shadow font at the position
  // plus the shadow offset, in the shadow font's red, green and blue and the
  // control's alpha; without a shadow font nothing is drawn.
  void RenderShadow(float x, float y, int align, const char* text);
  void RenderShadowInBox(float x, float y, float w, float h, int align,
                         const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  void RenderShadowInBoxCount(float x, float y, float w, float h, int align,
                              int count, const char* format, ...)
      __attribute__((format(printf, 8, 9)));

  // Boxed shadow of an already formatted text; a negative count prints all
  // of it.
  void RenderShadowBox(float x, float y, float w, float h, int align, int count,
                       const std::string& text);

  // Gives a font another colour until the scope ends, even when drawing
  // throws.
  class FontColorScope {
   public:
    FontColorScope(hgeFont& font, uint32_t color);
    ~FontColorScope();
    FontColorScope(const FontColorScope&) = delete;
    FontColorScope& operator=(const FontColorScope&) = delete;

   private:
    hgeFont& font_;
    uint32_t saved_;
  };

  // The font's colour with its alpha replaced by the control's.
  uint32_t TextColor(const hgeFont& font) const;

  std::shared_ptr<hgeFont> shadow_font_;
  hgeVector shadow_offset_{0.0f, 0.0f};
};
