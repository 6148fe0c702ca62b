// The extended hint, kind "hint_ex": a lighter dialog that only fades in on
// its show events and out on its hide events, with no dimming, sounds,
// callbacks, queue or shaking.
#pragma once

#include "controls/dialog.h"

namespace Controls {

class HintEx : public Dialog {
 public:
  HintEx();

  void Update(float dt) override;
  void OnEvent(const Event& event) override;
  void Show(bool shown) override;
};

}  // namespace Controls
