// Receives the events it was added for (see EventDispatcher).
#pragma once

class Event;

class IEventListener {
 public:
  virtual void OnEvent(const Event& event) = 0;

 protected:
  virtual ~IEventListener() = default;
};
