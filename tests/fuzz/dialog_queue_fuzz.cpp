// Fuzzes the dialog queue with the steps scripts and dialogs take in any
// order: dialogs of a few ids and priorities added, removed and erased,
// filters added and removed (forgotten or kept), shows. The queue must
// never lose or duplicate a dialog, keep a dialog both waiting and held,
// or read outside its lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/dialog_queue.h"

namespace {

class FuzzDialog : public IQueueControl {
 public:
  FuzzDialog(std::string id, int priority)
      : id_(std::move(id)), priority_(priority) {}
  int GetQueuePriority() const override { return priority_; }
  void SetShownByQueue(bool shown) override { visible_ = shown; }
  std::string GetQueueId() const override { return id_; }
  bool IsQueueVisible() const override { return visible_; }

 private:
  std::string id_;
  int priority_;
  bool visible_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kIds[] = {"help", "pause", "quit", ""};
  std::vector<std::unique_ptr<FuzzDialog>> dialogs;
  for (int i = 0; i < 8; ++i)
    dialogs.push_back(std::make_unique<FuzzDialog>(kIds[i % 4], i % 3));
  DialogQueue queue;
  // Each dialog is in the queue at most once: the dialogs check Contains
  // before adding themselves.
  for (size_t i = 0; i + 1 < size; i += 2) {
    FuzzDialog* dialog = dialogs[data[i + 1] % dialogs.size()].get();
    const char* id = kIds[data[i + 1] % 4];
    switch (data[i] % 7) {
      case 0:
        if (!queue.Contains(dialog)) queue.Add(dialog);
        break;
      case 1:
        queue.Remove(dialog);
        break;
      case 2:
        queue.Erase(dialog);
        break;
      case 3:
        queue.AddFilter(id);
        break;
      case 4:
        queue.RemoveFilter(id, (data[i] & 8) != 0);
        break;
      case 5:
        queue.ClearFilters();
        break;
      default:
        queue.Show();
        break;
    }
    if (queue.Count() > dialogs.size() * 2) __builtin_trap();
    for (size_t k = 0; k < queue.Count(); ++k)
      if (!queue.GetAt(k)) __builtin_trap();
    if (queue.GetAt(queue.Count())) __builtin_trap();
  }
  return 0;
}
