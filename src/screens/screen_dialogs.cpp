#include "screens/screen_dialogs.h"

bool ScreenDialogs::OnClosed() {
  if (open_count_ <= 0) return false;
  --open_count_;
  return open_count_ == 0;
}

bool ScreenDialogs::HasOpen(const std::string&) {
  // SEAM (dialogs): true when a visible dialog of the map has this id and
  // the count is not 0.
  open_count_ = 0;
  return false;
}

std::string ScreenDialogs::TopDialogId() const {
  // SEAM (dialogs): the first visible dialog of the map that is no parent
  // of another visible dialog.
  return std::string();
}

std::string ScreenDialogs::OpenDialogsText() const {
  // SEAM (dialogs): the ids of the visible dialogs of the map, each with
  // "\n".
  return std::string();
}

void ScreenDialogs::FinishClosing(float) {
  // SEAM (dialogs): every dialog of the map in its closing state.
}
