// Decides which of a screen's queued dialogs is on screen: only the front
// of the queue is shown, the others wait behind it by priority, and named
// filters hold dialogs of given ids back until the filter goes. Dialogs put
// themselves in when they want to be shown and take themselves out when
// they close; the scripts add and remove filters. Each screen's dialogs own
// one queue (ScreenDialogs::Queue()), which lives as long as the screen.
//
// So far only the queue's lists: the dialog kind brings the operations
// that fill them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a dialog offers the queue.
class IQueueControl {
 public:
  virtual ~IQueueControl() = default;
  virtual int GetQueuePriority() const = 0;
  // The dialog shows itself (and takes input) or hides itself.
  virtual void SetShownByQueue(bool shown) = 0;
  virtual std::string GetQueueId() const = 0;
};

class DialogQueue {
 public:
  // The first queued dialog, or null; with pop it also leaves the queue.
  IQueueControl* Front(bool pop);
  // The queued dialogs, the held ones included.
  size_t Count() const { return active_.size() + held_.size(); }

 private:
  // Dialogs owned by the screen's controls, front first.
  std::vector<IQueueControl*> active_;
  // Dialogs whose id matches a filter.
  std::vector<IQueueControl*> held_;
};
