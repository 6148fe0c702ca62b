// The black overlay of a screen switch. The leaving screen fades to black
// once its controls have left, the entering one fades in from black; each
// fade lasts the configured fade time (GameConfig::fade_time). The game
// window owns the one fade (AGameWindow::Fade()), the screens' switch
// stages drive it and the current screen draws it over its controls.
#pragma once

#include <cstdint>

class ScreenFade {
 public:
  // Starts the running stage's time from zero.
  void Restart() { timer_ = 0.0f; }
  // The leave animation has ended: the overlay goes on and the fade-out
  // starts from zero.
  void Cover();
  // One frame of the fade-out: the overlay darkens with the time; true once
  // the fade time has passed.
  bool StepOut(float dt);
  // One frame of the fade-in: the overlay clears with the time; true once
  // the fade time has passed, and the overlay is off from then on.
  bool StepIn(float dt);

  bool IsOverlayOn() const { return overlay_on_; }
  void SetOverlayOn(bool on) { overlay_on_ = on; }
  // Black with the alpha the fade has reached (0xAARRGGBB).
  uint32_t OverlayColor() const { return overlay_color_; }

 private:
  // Advances the time; the share of the fade time that has passed.
  float Advance(float dt);

  float timer_ = 0.0f;
  uint32_t overlay_color_ = 0;
  bool overlay_on_ = false;
};
