/*
 * Each stage hands one frame to a screen fetched from the window when it runs, not when it was
 * pushed. Stages pushed together therefore act on whichever screen is current at their turn: the
 * old one before loading, the new one after. A missing screen ends every stage except the bottom
 * update.
 */
#include "app/scene_works.h"

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "app/globals.h"
#include "app/screen_fade.h"
#include "platform/hge.h"
#include "screens/iscreen.h"

bool SceneWorkUpdate::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  // With no current screen the bottom work reports false and stays on the stack.
  return screen ? screen->Update(dt) : false;
}

bool SceneWorkAnimationLeave::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  if (!screen) return true;
  // The fade timer restart and the leave start happen on this stage's first frame, not when it is
  // pushed.
  if (first_call_) {
    first_call_ = false;
    AGameWindow::Fade().Restart();
    screen->StartLeaveAnimation();
  }
  return screen->AnimationLeave(dt);
}

bool SceneWorkUpdateFadeOut::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->UpdateFadeOut(dt) : true;
}

bool SceneWorkFreeResources::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->FreeResources(dt) : true;
}

SceneWorkLoadResources::SceneWorkLoadResources(
    std::shared_ptr<IScreen> entering, std::string id, std::string param)
    : entering_(std::move(entering)),
      id_(std::move(id)),
      param_(std::move(param)) {}

bool SceneWorkLoadResources::Update(float dt) {
  // With no screen given, the next episode is loaded first and the screen is looked up by id; if
  // it is still missing, that is fatal.
  if (!entering_) {
    AGameWindow::LoadNextEpisode(id_, param_);
    entering_ = AGameWindow::FindScreenById(id_);
    if (!entering_)
      CRUSH("can't find next location even in next episode: screen id = " +
            id_ + ".");
  }
  // The entering screen becomes current before its loading finishes, and this repeats each frame
  // until LoadResources reports done.
  AGameWindow::ClearLeavingScreen();
  AGameWindow::SetCurrentScreen(entering_);
  if (!entering_->LoadResources(dt)) return false;
  // Let the engine collect what the old screen left behind.
  if (g_hge) g_hge->System_SetState(HGE_RESOURCECOLLECT, 25);
  return true;
}

bool SceneWorkUpdateFadeIn::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->UpdateFadeIn(dt) : true;
}

bool SceneWorkAnimationEnter::Update(float dt) {
  auto screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->AnimationEnter(dt) : true;
}
