#include "screens/dialog_queue.h"

IQueueControl* DialogQueue::Front(bool pop) {
  if (active_.empty()) return nullptr;
  IQueueControl* front = active_.front();
  if (pop) active_.erase(active_.begin());
  return front;
}
