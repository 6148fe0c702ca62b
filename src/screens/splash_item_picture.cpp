/*
 * Shows one texture stretched over the whole screen and tinted white. Update moves the alpha
 * through three phases in turn: fade-in, wait and fade-out. Update returns true once all three
 * have been used up.
 */
#include "screens/splash_item_picture.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"

namespace {

uint32_t white_with_alpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // Alpha goes into the top byte: 0.5 becomes lround(127.5) = 128, giving 0x80FFFFFF.
  return (static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24) |
         0x00FFFFFFu;
}

}  // namespace

SplashItemPicture::SplashItemPicture(HGE* hge, const std::string& path,
                                     float wait, float fade_in, float fade_out)
    : hge_(hge),
      wait_(wait),
      fade_in_(fade_in),
      fade_out_(fade_out),
      total_fade_in_(fade_in),
      total_fade_out_(fade_out),
      color_(white_with_alpha(fade_in > 0.0f ? 0.0f : 1.0f)) {
  texture_ = hge_->Texture_Load(path.c_str());
  if (!texture_) CRUSH("can't load texture: " + path);
  sprite_ = std::make_unique<hgeSprite>(
      texture_, 0.0f, 0.0f,
      static_cast<float>(hge_->Texture_GetWidth(texture_, true)),
      static_cast<float>(hge_->Texture_GetHeight(texture_, true)));
}

SplashItemPicture::~SplashItemPicture() { hge_->Texture_Free(texture_); }

bool SplashItemPicture::Update(float dt) {
  if (fade_in_ > 0.0f) {
    fade_in_ = std::max(0.0f, fade_in_ - dt);
    // This branch needs fade_in_ > 0, which implies total_fade_in_ > 0. For example, a total of 1
    // and dt of 0.25 leave 0.75, so alpha is 0.25.
    color_ = white_with_alpha(1.0f - fade_in_ / total_fade_in_);
  } else if (wait_ > 0.0f) {
    // Wait may go negative; the leftover is not carried into the fade-out.
    wait_ -= dt;
    color_ = 0xFFFFFFFFu;
  } else if (fade_out_ > 0.0f) {
    fade_out_ = std::max(0.0f, fade_out_ - dt);
    // With no fade-out this branch is skipped, so the picture ends at full opacity.
    color_ = white_with_alpha(fade_out_ / total_fade_out_);
  } else {
    return true;
  }
  return false;
}

void SplashItemPicture::Render() {
  sprite_->SetVertexColor(color_);
  float w = static_cast<float>(hge_->System_GetState(HGE_SCREENWIDTH));
  float h = static_cast<float>(hge_->System_GetState(HGE_SCREENHEIGHT));
  sprite_->DrawStretched(0.0f, 0.0f, w, h);
}
