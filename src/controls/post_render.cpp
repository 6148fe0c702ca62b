/*
 * Asks whichever screen is current to draw its layer named after this control.
 */
#include "controls/post_render.h"

#include "app/agame_window.h"
#include "screens/iscreen.h"

namespace Controls {

void PostRender::Render() {
  if (std::shared_ptr<IScreen> screen = AGameWindow::GetCurrentScreen())
    screen->RenderLayer(GetName());
}

}  // namespace Controls
