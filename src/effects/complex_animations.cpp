#include "effects/complex_animations.h"

void ComplexAnimations::Load(lua_State*, const std::string&) {
  // SEAM (complex animations): each element of the table's
  // "complex_animations" list becomes an animation, in order.
}

void ComplexAnimations::Update(float) {
  // SEAM (complex animations): each updates with dt.
}

void ComplexAnimations::Play() {
  // SEAM (complex animations): each restarts.
}

bool ComplexAnimations::IsPlaying() const { return false; }
