// Maps event names to listeners; the process-wide one is the Player.
#pragma once

#include <string>

class Event;
class IEventListener;

class IEventDispatcher {
 public:
  virtual void AddEventListener(const std::string& name,
                                IEventListener* listener) = 0;
  virtual void RemoveEventListener(const std::string& name,
                                   IEventListener* listener) = 0;
  virtual void DispatchEvent(const Event& event) = 0;

 protected:
  virtual ~IEventDispatcher() = default;
};
