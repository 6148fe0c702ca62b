/*
 * Resolves the entering screen, loading the next episode when none was given, makes it current and
 * steps its loading until it reports done.
 */
#include "scene_work_load_resources.h"

#include "agame_window.h"
#include "common.h"
#include "crush_exception.h"
#include "iscreen.h"
#include "platform/hge.h"

SceneWorkLoadResources::SceneWorkLoadResources(
    std::shared_ptr<IScreen> entering, std::string id, std::string param)
    : entering_(std::move(entering)),
      id_(std::move(id)),
      param_(std::move(param)) {}

bool SceneWorkLoadResources::Update(float dt) {
  // No screen passed means the id lives in the next episode; failing to find it there is fatal.
  if (!entering_) {
    AGameWindow::LoadNextEpisode(id_, param_);
    entering_ = AGameWindow::FindScreenById(id_);
    if (!entering_)
      CRUSH("can't find next location even in next episode: screen id = " +
            id_ + ".");
  }
  // The entering screen becomes current before loading, so later stages' GetCurrentScreen sees it;
  // a false result repeats these steps next call.
  AGameWindow::ClearLeavingScreen();
  AGameWindow::SetCurrentScreen(entering_);
  if (!entering_->LoadResources(dt)) return false;
  // Let the engine collect what the old screen left behind.
  if (g_hge) g_hge->System_SetState(HGE_RESOURCECOLLECT, 25);
  return true;
}
