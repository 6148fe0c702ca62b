#include "events/lua_event_listener.h"

#include "events/event.h"
#include "script/lua_support.h"

LuaEventListener::LuaEventListener(const std::string& event,
                                   const std::string& callback)
    : Object("Lua listener: " + callback), callback_(callback), event_(event) {}

void LuaEventListener::OnEvent(const Event& event) {
  // The callback may remove this listener; keep it alive until we return.
  std::shared_ptr<LuaEventListener> self = shared_from_this();
  call_va(callback_.c_str(), "ss", event.name.c_str(), event.param.c_str());
}
