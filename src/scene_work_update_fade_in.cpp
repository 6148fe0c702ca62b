/*
 * Steps the current screen's fade-in; done at once without a screen.
 */
#include "scene_work_update_fade_in.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkUpdateFadeIn::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->UpdateFadeIn(dt) : true;
}
