/*
 * Keeps a developer control and its bandit in step. Binding fits the rectangle over the bandit's
 * scaled picture, and moving the control moves the bandit by the same offset. Resizing rescales
 * the bandit along the axis that changed most, then fits the rectangle to the bandit again. The
 * dump reports the bandit's horizontal scale.
 */
#include "screens/mini_game/bandit_control.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/hge_sprite.h"
#include "items/bandit.h"

namespace {

// The bandit's picture size before scaling; 0 x 0 without one.
hgeVector picture_size(const Bandit& bandit) {
  const hgeSprite* picture = bandit.GetSprite();
  return picture ? hgeVector(picture->GetWidth(), picture->GetHeight())
                 : hgeVector(0.0f, 0.0f);
}

}  // namespace

MiniGameScreen::BanditControl::BanditControl() : AControl("button") {}

MiniGameScreen::BanditControl::~BanditControl() = default;

void MiniGameScreen::BanditControl::Bind(std::shared_ptr<Bandit> bandit) {
  bandit_ = std::move(bandit);
  FitToBandit();
}

void MiniGameScreen::BanditControl::FitToBandit() {
  if (!bandit_) return;
  const hgeVector at = bandit_->GetPosition();
  const hgeVector size = picture_size(*bandit_);
  float hs = 1.0f, vs = 1.0f;
  bandit_->GetScale(&hs, &vs);
  SetRect(hgeRect(at.x, at.y, at.x + hs * size.x, at.y + vs * size.y));
}

void MiniGameScreen::BanditControl::OnMove(float dx, float dy) {
  if (!bandit_) return;
  const hgeVector at = bandit_->GetPosition();
  bandit_->SetPosition(at.x + dx, at.y + dy);
}

void MiniGameScreen::BanditControl::OnResize(float dw, float dh) {
  if (!bandit_ || (dw == 0.0f && dh == 0.0f)) return;
  const hgeVector size = picture_size(*bandit_);
  const bool by_width = std::fabs(dw) > std::fabs(dh);
  const float picture = by_width ? size.x : size.y;
  // A bandit without a picture has nothing to scale to.
  if (picture <= 0.0f) return;
  // `rect` already holds the resized rectangle, so its new side over the unscaled picture side
  // gives the scale: a 100-wide picture in a rectangle widened to 150 gets scale 1.5.
  const float wanted = by_width ? rect.x2 - rect.x1 : rect.y2 - rect.y1;
  bandit_->SetScale(wanted / picture);
  FitToBandit();
}

std::string MiniGameScreen::BanditControl::ToStringSpecial() const {
  float hs = 1.0f, vs = 1.0f;
  if (bandit_) bandit_->GetScale(&hs, &vs);
  char text[64];
  // Only the horizontal scale is printed; without a bound bandit it reads 1.
  std::snprintf(text, sizeof text, "scale: %f", hs);
  return text;
}
