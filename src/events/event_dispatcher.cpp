#include "events/event_dispatcher.h"

#include <vector>

#include "events/event.h"
#include "events/ievent_listener.h"

void EventDispatcher::AddEventListener(const std::string& name,
                                       IEventListener* listener) {
  // A multimap inserts equal keys after the existing ones.
  entries_.insert({name, Entry{next_id_++, listener}});
}

void EventDispatcher::RemoveEventListener(const std::string& name,
                                          IEventListener* listener) {
  auto range = entries_.equal_range(name);
  for (auto it = range.first; it != range.second;) {
    if (it->second.listener == listener)
      it = entries_.erase(it);
    else
      ++it;
  }
}

bool EventDispatcher::IsRegistered(const std::string& name, uint64_t id) const {
  auto range = entries_.equal_range(name);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.id == id) return true;
  return false;
}

void EventDispatcher::DispatchEvent(const Event& event) {
  // Listeners may change the entries while they run: walk a snapshot and
  // skip entries removed in the meantime.
  std::vector<Entry> snapshot;
  auto range = entries_.equal_range(event.name);
  for (auto it = range.first; it != range.second; ++it)
    snapshot.push_back(it->second);
  for (const Entry& entry : snapshot)
    if (IsRegistered(event.name, entry.id)) entry.listener->OnEvent(event);
}
