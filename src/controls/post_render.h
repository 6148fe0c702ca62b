// Draws the current screen's layer named like the control, at the
// control's place in the GUI drawing order (a location's items over its
// scene, under its panels).
#pragma once

#include "controls/acontrol.h"

namespace Controls {

class PostRender : public AControl {
 public:
  PostRender() : AControl("post_render") {}

  // Only the layer: not even the control's own entities.
  void Render() override;
};

}  // namespace Controls
