// A hint without a picture or fades of its own: the factory attaches it to
// its parent hidden, as it does a real hint, and hiding and showing it only
// park and unpark it, so that tests see the base's hint handling alone.
#pragma once

#include "controls/acontrol.h"

class PlainHint : public AControl {
 public:
  PlainHint() : AControl("hint") {}
  void AfterLoad() override { AControl::SetHide(true); }
  bool IsHint() const override { return true; }
};
