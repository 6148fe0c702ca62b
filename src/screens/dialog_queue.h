// Decides which of a screen's queued dialogs is on screen: only the front
// of the queue is shown, the others wait behind it by priority, and named
// filters hold dialogs of given ids back until the filter goes. Dialogs put
// themselves in when they want to be shown and take themselves out when
// they close; the scripts add and remove filters. Each screen's dialogs own
// one queue (ScreenDialogs::Queue()), which lives as long as the screen.
#pragma once

#include <cstddef>
#include <functional>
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
  // A visible front is never displaced by a newcomer.
  virtual bool IsQueueVisible() const = 0;
};

class DialogQueue {
 public:
  // Asked before a filter change shows the front: true while a dialog is
  // open on the screen that the change must not disturb.
  using OpenDialogCheck = std::function<bool()>;

  // The first queued dialog, or null; with pop it also leaves the queue.
  IQueueControl* Front(bool pop);
  // True when a dialog with the same id waits, held or not.
  bool Contains(const IQueueControl* dialog) const;
  // True when a dialog with the same id is held back by a filter.
  bool IsHeld(const IQueueControl* dialog) const;
  // Queues the dialog (held when a filter names it); a dialog that does
  // not land at the front is told to hide.
  void Add(IQueueControl* dialog);
  // Takes the dialog out of the waiting dialogs and shows the new front.
  void Remove(IQueueControl* dialog);
  // Takes the dialog out without showing another.
  void Erase(IQueueControl* dialog);
  // Shows the front and hides the others.
  void Show();
  // The queued dialogs, the held ones included.
  size_t Count() const { return active_.size() + held_.size(); }
  // The dialogs that wait to be shown (GetAt's first indexes).
  size_t ActiveCount() const { return active_.size(); }
  // Counting the waiting dialogs first, then the held ones; null past the
  // end.
  IQueueControl* GetAt(size_t index) const;

  void AddFilter(const std::string& id);
  // Lets the dialogs the filter held wait again; with `forget` the filter
  // itself goes too.
  void RemoveFilter(const std::string& id, bool forget);
  void ClearFilters();
  const std::vector<std::string>& GetFilters() const { return filters_; }
  void SetOpenDialogCheck(OpenDialogCheck check) {
    open_dialog_check_ = std::move(check);
  }

 private:
  using List = std::vector<IQueueControl*>;
  // Higher priorities first, equal ones in arrival order, a visible front
  // never displaced. Returns the index the dialog landed at.
  static size_t Insert(List& list, IQueueControl* dialog);
  void Refresh(bool show);
  void RefreshUnlessDialogOpen();

  std::vector<std::string> filters_;
  // Dialogs owned by the screen's controls, front first.
  List active_;
  // Dialogs whose id matches a filter.
  List held_;
  OpenDialogCheck open_dialog_check_;
};
