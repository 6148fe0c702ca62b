// The developer's handle on a fire round's bandit: a hidden, disabled
// control over the bandit's picture. Developer mode enables every control,
// so that dragging this one moves the bandit and resizing it scales the
// bandit, and its dump shows the bandit's scale.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "screens/mini_game_screen.h"

class Bandit;

class MiniGameScreen::BanditControl : public AControl {
 public:
  BanditControl();
  ~BanditControl() override;

  // Follows `bandit` from now on; the rectangle covers its picture: from
  // its position to position + scale x picture size.
  void Bind(std::shared_ptr<Bandit> bandit);
  const std::shared_ptr<Bandit>& GetBandit() const { return bandit_; }

  // Moves the bandit with the control.
  void OnMove(float dx, float dy) override;
  // After the rectangle grew or shrank by (dw, dh): scales the bandit to
  // its width when the horizontal change is the larger, else to its height,
  // and fits the rectangle to the bandit again; nothing when both are 0.
  void OnResize(float dw, float dh);
  // "scale: " and the bandit's scale.
  std::string ToStringSpecial() const override;

 private:
  void FitToBandit();

  std::shared_ptr<Bandit> bandit_;
};
