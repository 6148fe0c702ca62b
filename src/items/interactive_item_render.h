// Draws the inventory item being dragged where the control stands in the
// screen's drawing order, so that it appears above the controls before it.
// It never takes a click.
#pragma once

#include "controls/acontrol.h"

class InteractiveItemRender : public AControl {
 public:
  InteractiveItemRender();

  void Render() override;
  bool MouseLButton(bool) override { return false; }
};
