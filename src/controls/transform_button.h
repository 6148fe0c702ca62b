// A button drawn rotated and scaled about a pivot inside its rectangle.
#pragma once

#include <string>

#include "controls/button.h"
#include "engine/hge_vector.h"

namespace Controls {

class TransformButton : public Button {
 public:
  TransformButton();

  // Draws through the engine's global transform while rotated or scaled.
  void Render() override;
  // With a hit sprite, the point (relative to the top-left) is turned back
  // by the angle before the mask test; the pivot and scale play no part.
  bool TestPoint(float x, float y) override;
  // Also reads angle (degrees), scale and hot_spot_offset.
  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;

  float GetAngle() const { return angle_; }
  float GetScale() const { return scale_; }
  const hgeVector& GetHotSpotOffset() const { return hot_spot_offset_; }

 private:
  float angle_ = 0.0f;  // radians
  float scale_ = 1.0f;
  hgeVector hot_spot_offset_{0.0f, 0.0f};
};

}  // namespace Controls
