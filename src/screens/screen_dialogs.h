// The dialogs of one screen: the dialog map (its dialogs by id), how many
// are open, the queue that decides which queued dialog is shown, and the
// questions about the visible ones (the top dialog, the ids of the open
// ones) that the scripts ask. The screen base owns one and forwards its
// dialog operations to it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "screens/dialog_queue.h"

namespace Controls {
class Dialog;
}

class ScreenDialogs {
 public:
  ScreenDialogs();
  // Called for each dialog the screen's controls hold.
  void Add(const std::shared_ptr<Controls::Dialog>& dialog);
  // The screen's dialog with this id, or null.
  std::shared_ptr<Controls::Dialog> Find(const std::string& id) const;

  void OnOpened() { ++open_count_; }
  // True when this closed the last open dialog.
  bool OnClosed();
  int OpenCount() const { return open_count_; }
  // True when a visible dialog has this id and the count is not 0. No
  // visible dialog with this id sets the count back to 0.
  bool HasOpen(const std::string& id);
  // The visible dialog that is no parent of another visible one (the first
  // such by id); null when none.
  std::shared_ptr<Controls::Dialog> TopDialog() const;
  std::string TopDialogId() const;
  // The ids of the visible dialogs, each followed by a line break.
  std::string OpenDialogsText() const;
  // Advances every dialog that is still closing with 4 * dt, up to 100
  // times, until it has closed (a screen switch must not leave one
  // half-faded).
  void FinishClosing(float dt);

  DialogQueue& Queue() { return queue_; }
  // "Dialog Queue State:", then a line per queued dialog.
  std::string QueueStateText() const;

 private:
  std::map<std::string, std::shared_ptr<Controls::Dialog>> dialogs_;
  int open_count_ = 0;
  DialogQueue queue_;
};
