/*
 * Counts the time down, then sets list mode 0 once; a start of zero or less finishes without
 * switching.
 */
#include "effects/to_image_effect.h"

#include "screens/location_screen.h"

bool ToImageEffect::Update(float dt) {
  if (remaining_ <= 0.0f) return true;
  remaining_ -= dt;
  if (remaining_ > 0.0f) return false;
  if (location_) location_->SetListMode(0);
  return true;
}
