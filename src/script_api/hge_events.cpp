// Event functions of the `hge` library: scripts fire events and listen to
// them with global functions named by text.
#include <algorithm>
#include <list>
#include <memory>

#include "app/crush_exception.h"
#include "events/event.h"
#include "events/lua_event_listener.h"
#include "events/player.h"
#include "script_api/binding.h"
#include "script_api/script_events.h"
#include "script_api/script_families.h"

namespace {

// Every live script listener, in the order they were added; owns them.
std::list<std::shared_ptr<LuaEventListener>> g_listeners;

// Every event function is fatal through CRUSH_ASSERT when no player exists, rather than quietly
// dropping the call.
Player& player() {
  Player* player = Player::Get();
  CRUSH_ASSERT(player != nullptr, "events need the player");
  return *player;
}

// A listener is identified by the pair of event name and callback name, so one callback may listen
// to several events.
auto find_listener(const std::string& event, const std::string& callback) {
  return std::find_if(g_listeners.begin(), g_listeners.end(),
                      [&](const std::shared_ptr<LuaEventListener>& l) {
                        return l->event() == event && l->callback() == callback;
                      });
}

int hge_fire_event(lua_State* L) {
  std::string name = script::arg_string(L, 1, "fire_event");
  std::string param = script::arg_string(L, 2, "fire_event");
  player().DispatchEvent(Event(name, param));
  return 0;
}

int hge_add_event_listener(lua_State* L) {
  std::string event = script::arg_string(L, 1, "add_event_listener");
  std::string callback = script::arg_string(L, 2, "add_event_listener");
  // A duplicate is fatal, so a script must check is_event_listener_added or remove the listener
  // before adding the same pair again.
  if (find_listener(event, callback) != g_listeners.end())
    CRUSH("Second time add the same event handler. event name: " + event +
          " callback: " + callback);
  auto listener = std::make_shared<LuaEventListener>(event, callback);
  // The list holds the shared pointer while the player gets only the raw pointer, so the list
  // entry has to outlive the player's registration.
  g_listeners.push_back(listener);
  player().AddEventListener(event, listener.get());
  return 0;
}

int hge_remove_event_listener(lua_State* L) {
  std::string event = script::arg_string(L, 1, "remove_event_listener");
  std::string callback = script::arg_string(L, 2, "remove_event_listener");
  auto it = find_listener(event, callback);
  if (it == g_listeners.end())
    CRUSH("Can't find event handler. event name: " + event +
          " callback: " + callback);
  // The player is told first and the entry is erased afterwards, so the player is never left with
  // a pointer to a freed listener.
  player().RemoveEventListener(event, it->get());
  g_listeners.erase(it);
  return 0;
}

int hge_is_event_listener_added(lua_State* L) {
  std::string event = script::arg_string(L, 1, "is_event_listener_added");
  std::string callback = script::arg_string(L, 2, "is_event_listener_added");
  lua_pushboolean(L, find_listener(event, callback) != g_listeners.end());
  return 1;
}

}  // namespace

void script_event_listeners_clear() {
  // Each listener is unregistered from the player before the list releases it. With no player, the
  // list is emptied anyway.
  if (Player* player = Player::Get())
    for (const auto& listener : g_listeners)
      player->RemoveEventListener(listener->event(), listener.get());
  g_listeners.clear();
}

// The {nullptr, nullptr} sentinel must stay last.
const luaL_Reg kHgeEventsFunctions[] = {
    HGE_SCRIPT_FUNCTION("fire_event", hge_fire_event),
    HGE_SCRIPT_FUNCTION("add_event_listener", hge_add_event_listener),
    HGE_SCRIPT_FUNCTION("remove_event_listener", hge_remove_event_listener),
    HGE_SCRIPT_FUNCTION("is_event_listener_added", hge_is_event_listener_added),
    {nullptr, nullptr}};
