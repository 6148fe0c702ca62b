#include "app/wide_screen_decorator.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"
#include "engine/fill_rect.h"
#include "engine/hge_sprite.h"

namespace {

// Bars narrower than this (in logical pixels) are rounding, not bars.
constexpr float kMinBar = 0.01f;

}  // namespace

WideScreenDecorator::WideScreenDecorator(HGE* hge) : hge_(hge) {}

WideScreenDecorator::~WideScreenDecorator() {
  left_sprite_.reset();
  right_sprite_.reset();
  if (texture_ && hge_) hge_->Texture_Free(texture_);
}

void WideScreenDecorator::Layout() {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  hge_->Gfx_GetVisibleArea(&x0, &y0, &x1, &y1);
  area_[0] = x0;
  area_[1] = y0;
  area_[2] = x1;
  area_[3] = y1;
  const float w = static_cast<float>(hge_->System_GetState(HGE_SCREENWIDTH));
  const float h = static_cast<float>(hge_->System_GetState(HGE_SCREENHEIGHT));
  // A window that changes shape may gain bars again, so the layout decides
  // afresh every time.
  enabled_ = true;
  if (x0 < -kMinBar) {
    side_bars_ = true;
    first_bar_ = hgeRect(x0, 0.0f, 0.0f, h);
    second_bar_ = hgeRect(w, 0.0f, x1, h);
  } else if (y0 < -kMinBar) {
    side_bars_ = false;
    first_bar_ = hgeRect(0.0f, y0, w, 0.0f);
    second_bar_ = hgeRect(0.0f, h, w, y1);
  } else {
    enabled_ = false;
  }
}

void WideScreenDecorator::LoadTexture() {
  needs_texture_ = false;
  const std::string path =
      hge_->Ini_GetString("wide_screen_decor_data", "texture_path", "");
  if (path.empty()) {
    hge_->System_Log("%s",
                     "no section: wide_screen_decor_data, key: texture_path");
  } else {
    texture_ = hge_->Texture_Load(path.c_str());
    if (!texture_) CRUSH("can't load texture: " + path);
    const float tw = static_cast<float>(hge_->Texture_GetWidth(texture_, true));
    const float th =
        static_cast<float>(hge_->Texture_GetHeight(texture_, true));
    left_sprite_ = std::make_unique<hgeSprite>(texture_, 0.0f, 0.0f, tw, th);
    right_sprite_ = std::make_unique<hgeSprite>(texture_, 0.0f, 0.0f, tw, th);
    right_sprite_->SetFlip(true, false, false);
  }
  Layout();
}

void WideScreenDecorator::Render(bool may_load_texture) {
  if (hge_->System_GetState(HGE_WINDOWED)) return;
  if (needs_texture_ && may_load_texture) LoadTexture();
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  hge_->Gfx_GetVisibleArea(&x0, &y0, &x1, &y1);
  if (x0 != area_[0] || y0 != area_[1] || x1 != area_[2] || y1 != area_[3])
    Layout();
  if (!enabled_) return;
  if (side_bars_) {
    if (left_sprite_ && right_sprite_) {
      DrawSideBar(*left_sprite_, first_bar_);
      DrawSideBar(*right_sprite_, second_bar_);
    }
  } else {
    FillBlack(first_bar_);
    FillBlack(second_bar_);
  }
}

// The texture's height fills the bar's; its width is cut to the bar's,
// keeping the edge that meets the picture (the texture's right edge, which
// the mirrored right bar shows on its left). A bar wider than the scaled
// texture stretches it.
void WideScreenDecorator::DrawSideBar(hgeSprite& sprite, const hgeRect& bar) {
  const float tw = static_cast<float>(hge_->Texture_GetWidth(texture_, true));
  const float th = static_cast<float>(hge_->Texture_GetHeight(texture_, true));
  const float bar_w = bar.x2 - bar.x1;
  const float bar_h = bar.y2 - bar.y1;
  if (tw <= 0.0f || th <= 0.0f || bar_w <= 0.0f || bar_h <= 0.0f) return;
  const float shown = std::min(tw, bar_w * th / bar_h);
  sprite.SetTextureArea(tw - shown, 0.0f, shown, th);
  sprite.SetVertexColor(0xFFFFFFFFu);
  sprite.SetVertexDepth(0.5f);
  sprite.DrawStretched(bar.x1, bar.y1, bar.x2, bar.y2);
}

void WideScreenDecorator::FillBlack(const hgeRect& bar) {
  RenderFilledRect(hge_, bar, 0xFF000000u);
}
