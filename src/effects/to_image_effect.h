// Switches a location's search list to its picture mode once its time has
// run out. It draws nothing and takes no click.
#pragma once

#include "effects/alocation_post_effect.h"

class LocationScreen;

class ToImageEffect : public ALocationPostEffect {
 public:
  ToImageEffect(LocationScreen* location, float seconds)
      : location_(location), remaining_(seconds) {}

  bool Update(float dt) override;
  void Render() override {}
  bool OnClick(bool, float, float) override { return false; }

 private:
  LocationScreen* location_;
  float remaining_;
};
