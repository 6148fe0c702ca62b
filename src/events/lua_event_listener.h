// An event listener for scripts: calls the global script function
// `callback`(event name, event parameter), looked up at each delivery.
#pragma once

#include <memory>
#include <string>

#include "app/object.h"
#include "events/ievent_listener.h"

class LuaEventListener : public Object,
                         public IEventListener,
                         public std::enable_shared_from_this<LuaEventListener> {
 public:
  LuaEventListener(const std::string& event, const std::string& callback);

  void OnEvent(const Event& event) override;

  const std::string& callback() const { return callback_; }
  const std::string& event() const { return event_; }

 private:
  std::string callback_;
  std::string event_;
};
