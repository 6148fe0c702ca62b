// The event dispatcher: listeners (not owned) by event name, delivered in
// the order they were added. Delivery is synchronous and depth-first.
//
// Listeners may be added or removed while an event is being delivered: a
// listener removed during a delivery is not called afterwards (it may
// already be destroyed), and one added during a delivery first receives
// the next event of that name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "events/ievent_dispatcher.h"

class EventDispatcher : public IEventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Adds after the listeners already there; adding a pair twice delivers
  // that event twice.
  void AddEventListener(const std::string& name,
                        IEventListener* listener) override;
  // Removes every entry of this pair; an absent pair is ignored.
  void RemoveEventListener(const std::string& name,
                           IEventListener* listener) override;
  void DispatchEvent(const Event& event) override;
  virtual ~EventDispatcher() = default;

 private:
  struct Entry {
    uint64_t id;
    IEventListener* listener;
  };
  bool IsRegistered(const std::string& name, uint64_t id) const;

  std::multimap<std::string, Entry> entries_;
  uint64_t next_id_ = 0;
};
