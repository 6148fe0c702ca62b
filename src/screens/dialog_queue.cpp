/*
 * Keeps two ordered lists of dialog pointers: active_, which wait to be shown, and held_, which
 * filters keep back. Only the front of active_ is shown. Refresh tells it to show and every other
 * active dialog to hide, and Add, Remove and the filter calls run it whenever the front may
 * change. Filter changes move dialogs between the lists, then ask the open-dialog check before
 * showing anything. Lookups compare dialogs by id, but removal compares them by pointer.
 */
#include "screens/dialog_queue.h"

#include <algorithm>

namespace {

bool same_id(const IQueueControl* a, const IQueueControl* b) {
  return a->GetQueueId() == b->GetQueueId();
}

}  // namespace

IQueueControl* DialogQueue::Front(bool pop) {
  if (active_.empty()) return nullptr;
  IQueueControl* front = active_.front();
  if (pop) active_.erase(active_.begin());
  return front;
}

bool DialogQueue::Contains(const IQueueControl* dialog) const {
  auto matches = [dialog](const IQueueControl* queued) {
    return same_id(queued, dialog);
  };
  return std::any_of(active_.begin(), active_.end(), matches) || IsHeld(dialog);
}

bool DialogQueue::IsHeld(const IQueueControl* dialog) const {
  return std::any_of(held_.begin(), held_.end(),
                     [dialog](const IQueueControl* queued) {
                       return same_id(queued, dialog);
                     });
}

// Index 0 is skipped when the front is visible. With a visible front of priority 5 followed by
// priorities 3 and 1, a newcomer of priority 3 lands at index 2, after the equal one.
size_t DialogQueue::Insert(List& list, IQueueControl* dialog) {
  size_t index = 0;
  if (!list.empty() && list.front()->IsQueueVisible()) index = 1;
  const int priority = dialog->GetQueuePriority();
  while (index < list.size() && list[index]->GetQueuePriority() >= priority)
    ++index;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), dialog);
  return index;
}

// A newcomer lands at index 0 only when the list was empty or it outranks a front that is not
// visible. Only then is the queue refreshed, which also hides the displaced front.
void DialogQueue::Add(IQueueControl* dialog) {
  if (!dialog) return;
  const std::string id = dialog->GetQueueId();
  bool at_front = false;
  if (std::find(filters_.begin(), filters_.end(), id) != filters_.end()) {
    Insert(held_, dialog);
    dialog->SetShownByQueue(false);
  } else {
    at_front = Insert(active_, dialog) == 0;
    if (!at_front) dialog->SetShownByQueue(false);
  }
  if (at_front) Refresh(true);
}

// A dialog that is not in the list is ignored, but the front is still refreshed.
void DialogQueue::Remove(IQueueControl* dialog) {
  if (!active_.empty() && active_.front() == dialog)
    Front(true);
  else
    Erase(dialog);
  Refresh(true);
}

void DialogQueue::Erase(IQueueControl* dialog) {
  active_.erase(std::remove(active_.begin(), active_.end(), dialog),
                active_.end());
}

void DialogQueue::Show() { Refresh(true); }

// With 3 waiting dialogs, index 5 gives held_[2].
IQueueControl* DialogQueue::GetAt(size_t index) const {
  if (index < active_.size()) return active_[index];
  index -= active_.size();
  return index < held_.size() ? held_[index] : nullptr;
}

void DialogQueue::Refresh(bool show) {
  if (active_.empty()) return;
  // A copy: a dialog that shows or hides may call back into the queue.
  const List dialogs = active_;
  if (show) dialogs.front()->SetShownByQueue(true);
  for (size_t i = 1; i < dialogs.size(); ++i)
    dialogs[i]->SetShownByQueue(false);
}

void DialogQueue::RefreshUnlessDialogOpen() {
  // Without a check set, every filter change refreshes.
  if (open_dialog_check_ && open_dialog_check_()) return;
  Refresh(true);
}

void DialogQueue::AddFilter(const std::string& id) {
  if (std::find(filters_.begin(), filters_.end(), id) != filters_.end()) return;
  filters_.push_back(id);
  if (active_.empty()) return;
  const bool visible_front = active_.front()->IsQueueVisible();
  for (size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]->GetQueueId() != id) continue;
    if (i == 0 && visible_front) continue;
    Insert(held_, active_[i]);
  }
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&id](const IQueueControl* dialog) {
                                 return dialog->GetQueueId() == id;
                               }),
                active_.end());
  RefreshUnlessDialogOpen();
}

void DialogQueue::RemoveFilter(const std::string& id, bool forget) {
  if (forget)
    filters_.erase(std::remove(filters_.begin(), filters_.end(), id),
                   filters_.end());
  // Released dialogs keep priority order through Insert. With forget false the filter stays, so
  // later Adds with that id are held again.
  List released;
  for (IQueueControl* dialog : held_)
    if (dialog->GetQueueId() == id) released.push_back(dialog);
  for (IQueueControl* dialog : released) Insert(active_, dialog);
  held_.erase(std::remove_if(held_.begin(), held_.end(),
                             [&id](const IQueueControl* dialog) {
                               return dialog->GetQueueId() == id;
                             }),
              held_.end());
  RefreshUnlessDialogOpen();
}

void DialogQueue::ClearFilters() {
  // Walks a copy, then drops all filters at once.
  for (const std::string& filter : std::vector<std::string>(filters_))
    RemoveFilter(filter, false);
  filters_.clear();
}
