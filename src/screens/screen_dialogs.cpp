/*
 * Keeps one screen's dialogs in a map ordered by id and answers questions about the visible ones.
 * Add fills the map, and the screen reports opens and closes so OnOpened and OnClosed keep a
 * count, which HasOpen reads and may reset. TopDialog scans the map for a visible dialog that is
 * no ancestor of another visible one. The constructor gives the dialog queue a check on the
 * current screen's open dialogs, and FinishClosing drives fading dialogs to their end.
 */
#include "screens/screen_dialogs.h"

#include <sstream>

#include "app/agame_window.h"
#include "controls/dialog.h"
#include "screens/ascreen.h"

namespace {

// Caps how many updates FinishClosing gives one dialog, so a dialog that never leaves its fading
// state cannot hold the loop forever.
constexpr int kMaxClosingSteps = 100;

// True when `ancestor` is `control`'s parent, or its parent's, ...
bool is_ancestor(const AControl* ancestor, const AControl* control) {
  // The walk starts at the parent, so a control is never its own ancestor; a null parent ends it.
  for (const AControl* parent = control->GetParent(); parent;
       parent = parent->GetParent())
    if (parent == ancestor) return true;
  return false;
}

}  // namespace

ScreenDialogs::ScreenDialogs() {
  // A filter change leaves the dialogs as they are while the current
  // screen has a dialog open.
  queue_.SetOpenDialogCheck([] {
    auto screen =
        std::dynamic_pointer_cast<AScreen>(AGameWindow::GetCurrentScreen());
    // A missing current screen, or one that is not an AScreen, counts as having no dialog open.
    return screen && screen->HasOpenDialog("");
  });
}

void ScreenDialogs::Add(const std::shared_ptr<Controls::Dialog>& dialog) {
  // A null dialog is ignored; a later dialog with the same name replaces the earlier one.
  if (dialog) dialogs_[dialog->GetName()] = dialog;
}

std::shared_ptr<Controls::Dialog> ScreenDialogs::Find(
    const std::string& id) const {
  auto it = dialogs_.find(id);
  return it == dialogs_.end() ? nullptr : it->second;
}

bool ScreenDialogs::OnClosed() {
  // Extra close notifications never push the count below zero: from 1, the first call returns
  // true, and a second returns false and leaves 0.
  if (open_count_ <= 0) return false;
  --open_count_;
  return open_count_ == 0;
}

bool ScreenDialogs::HasOpen(const std::string& id) {
  auto it = dialogs_.find(id);
  // An unknown or hidden dialog clears the whole open count, not only this dialog's share.
  if (it == dialogs_.end() || !it->second->bVisible) {
    open_count_ = 0;
    return false;
  }
  return open_count_ != 0;
}

std::shared_ptr<Controls::Dialog> ScreenDialogs::TopDialog() const {
  for (const auto& [id, dialog] : dialogs_) {
    if (!dialog->bVisible) continue;
    bool parent_of_visible = false;
    // Compares every pair of dialogs; the first visible one in id order that is an ancestor of no
    // other visible dialog wins.
    for (const auto& [other_id, other] : dialogs_)
      if (other != dialog && other->bVisible &&
          is_ancestor(dialog.get(), other.get()))
        parent_of_visible = true;
    if (!parent_of_visible) return dialog;
  }
  return nullptr;
}

std::string ScreenDialogs::TopDialogId() const {
  std::shared_ptr<Controls::Dialog> top = TopDialog();
  return top ? top->GetName() : std::string();
}

std::string ScreenDialogs::OpenDialogsText() const {
  std::string text;
  for (const auto& [id, dialog] : dialogs_)
    if (dialog->bVisible) text += id + "\n";
  return text;
}

void ScreenDialogs::FinishClosing(float dt) {
  // Iterates over a copy of the map, so the loop stays valid even if a dialog's Update changes
  // dialogs_.
  for (const auto& [id, dialog] : std::map(dialogs_)) {
    for (int step = 0; step < kMaxClosingSteps &&
                       dialog->GetState() == Controls::Dialog::kFadeToInvisible;
         ++step)
      dialog->Update(4.0f * dt);
  }
}

std::string ScreenDialogs::QueueStateText() const {
  std::ostringstream text;
  text << "Dialog Queue State:";
  for (size_t i = 0; i < queue_.Count(); ++i) {
    // Entries that are not dialogs are skipped, but the index still advances, so the numbers
    // printed are queue positions.
    auto* dialog = dynamic_cast<const Controls::Dialog*>(queue_.GetAt(i));
    if (!dialog) continue;
    const auto& button = dialog->GetSpecialButton();
    text << "\n"
         << i << " id: " << dialog->GetName()
         << " visible: " << (dialog->bVisible ? 1 : 0)
         << " button: " << (button && button->bVisible ? 1 : 0)
         << " but_enable: " << (button && button->bEnabled ? 1 : 0)
         << " pos: " << dialog->rect.x1 << ", " << dialog->rect.y1;
  }
  return text.str();
}
