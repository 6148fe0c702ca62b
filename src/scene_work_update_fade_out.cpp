/*
 * Steps the current screen's fade-out; done at once without a screen.
 */
#include "scene_work_update_fade_out.h"

#include "agame_window.h"
#include "iscreen.h"

bool SceneWorkUpdateFadeOut::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->UpdateFadeOut(dt) : true;
}
