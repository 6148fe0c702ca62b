#include "items/interactive_item_render.h"

#include "app/agame_window.h"
#include "items/interactive_item.h"

InteractiveItemRender::InteractiveItemRender()
    : AControl("interactive_item_render") {
  bStatic = true;
}

void InteractiveItemRender::Render() {
  // Drawn over the cursor instead when the game window does it.
  if (!bVisible || AGameWindow::GetItemOverCursor()) return;
  for (InteractiveItem::Kind kind :
       {InteractiveItem::kInteractive, InteractiveItem::kEvidence})
    if (auto item = InteractiveItem::FirstHeld(kind)) {
      item->Render();
      return;
    }
}
