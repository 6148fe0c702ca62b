// The dialogs of one screen: how many are open, the queue that decides
// which queued dialog is shown, and the questions about the visible ones
// (the top dialog, the ids of the open ones) that the scripts ask. The
// screen base owns one and forwards its dialog operations to it.
//
// The dialog map (the screen's dialogs by id) arrives with the dialog kind;
// until then no dialog is ever visible or closing.
#pragma once

#include <string>

#include "screens/dialog_queue.h"

class ScreenDialogs {
 public:
  void OnOpened() { ++open_count_; }
  // True when this closed the last open dialog.
  bool OnClosed();
  int OpenCount() const { return open_count_; }
  // True when a visible dialog has this id and the count is not 0. No
  // visible dialog with this id sets the count back to 0.
  bool HasOpen(const std::string& id);
  // The visible dialog that is no parent of another visible one; empty
  // when none.
  std::string TopDialogId() const;
  // The ids of the visible dialogs, each followed by a line break.
  std::string OpenDialogsText() const;
  // Advances every dialog that is still closing with 4 * dt, up to 100
  // times, until it has closed (a screen switch must not leave one
  // half-faded).
  void FinishClosing(float dt);

  DialogQueue& Queue() { return queue_; }

 private:
  int open_count_ = 0;
  DialogQueue queue_;
};
