/*
 * On its first call resets the fade timer and starts the leave animation, then steps it until
 * finished.
 */
#include "scene_work_animation_leave.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkAnimationLeave::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  if (!screen) return true;
  if (first_call_) {
    first_call_ = false;
    AGameWindow::fade_timer = 0.0f;
    screen->StartLeaveAnimation();
  }
  return screen->AnimationLeave(dt);
}
