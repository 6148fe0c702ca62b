/*
 * Runs the current screen's normal update; false, the result without a screen, keeps this stage
 * running.
 */
#include "scene_work_update.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkUpdate::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->Update(dt) : false;
}
