/*
 * Lets the current screen free its resources; done at once without one.
 */
#include "scene_work_free_resources.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkFreeResources::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->FreeResources(dt) : true;
}
