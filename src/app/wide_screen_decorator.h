// Fills the bars beside the letterboxed 1024 x 768 picture in full screen:
// side bars show a decoration texture (config.ini
// wide_screen_decor_data/texture_path, mirrored on the right), bars above
// and below are black. Part of the game window, drawn after the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/hge_rect.h"
#include "platform/hge.h"

class hgeSprite;

class WideScreenDecorator {
 public:
  explicit WideScreenDecorator(HGE* hge);
  ~WideScreenDecorator();
  WideScreenDecorator(const WideScreenDecorator&) = delete;
  WideScreenDecorator& operator=(const WideScreenDecorator&) = delete;

  // Places the bars from the part of the logical plane the window shows
  // beside the picture; a window of the picture's own shape has none.
  void Layout();
  // Draws the bars (nothing in a window). The texture is loaded at the
  // first call that allows it (not while the splash pictures play, so that
  // start-up stays quick); a missing texture_path is one log line, a
  // texture that cannot be loaded is fatal. A changed window size is laid
  // out again first.
  void Render(bool may_load_texture);

  bool IsEnabled() const { return enabled_; }
  bool HasSideBars() const { return side_bars_; }
  bool NeedsTexture() const { return needs_texture_; }
  // Left (or top) and right (or bottom) bar, in logical coordinates.
  const hgeRect& GetFirstBar() const { return first_bar_; }
  const hgeRect& GetSecondBar() const { return second_bar_; }

 private:
  void LoadTexture();
  void DrawSideBar(hgeSprite& sprite, const hgeRect& bar);
  void FillBlack(const hgeRect& bar);

  HGE* hge_;
  bool enabled_ = true;
  bool needs_texture_ = true;
  bool side_bars_ = true;
  hgeRect second_bar_{0.0f, 0.0f, 0.0f, 0.0f};
  hgeRect first_bar_{0.0f, 0.0f, 0.0f, 0.0f};
  std::unique_ptr<hgeSprite> left_sprite_;
  std::unique_ptr<hgeSprite> right_sprite_;
  HTEXTURE texture_ = 0;
  // The visible area the bars were laid out for.
  float area_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
