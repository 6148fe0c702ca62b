/*
 * Steps the current screen's enter animation; done at once without a screen.
 */
#include "scene_work_animation_enter.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkAnimationEnter::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->AnimationEnter(dt) : true;
}
