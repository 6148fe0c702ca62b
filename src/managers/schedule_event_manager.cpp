/*
 * Holds pending script calls in a map keyed by id. Schedule fills in an entry, and each Update
 * counts down only the entries of the given screen. It first collects the due ids, then removes
 * and runs each one through Run, which calls the global Lua function with its stored parameters.
 * Texts are compared through TextKey, so two texts with equal keys count as the same.
 */
#include "managers/schedule_event_manager.h"

#include <lua.hpp>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "screens/iscreen.h"
#include "script/lua_support.h"
#include "script_api/script_function.h"

namespace {

std::unique_ptr<ScheduleEventManager>& instance_slot() {
  // A function-local static, so the instance exists only once Instance or ResetInstance is first
  // called.
  static std::unique_ptr<ScheduleEventManager> instance;
  return instance;
}

// Clears the panic context however the call ends.
class PanicContext {
 public:
  explicit PanicContext(const std::string& name) {
    script::set_panic_context(name);
  }
  ~PanicContext() { script::set_panic_context(""); }
  PanicContext(const PanicContext&) = delete;
  PanicContext& operator=(const PanicContext&) = delete;
};

struct ParamPusher {
  lua_State* L;
  void operator()(int value) const { lua_pushinteger(L, value); }
  void operator()(const std::string& value) const {
    // Pushes the string with its length, so the bytes reach Lua whole, including any zero bytes.
    lua_pushlstring(L, value.data(), value.size());
  }
  void operator()(bool value) const { lua_pushboolean(L, value); }
  void operator()(float value) const { lua_pushnumber(L, value); }
};

}  // namespace

std::string current_screen_id() {
  std::shared_ptr<IScreen> screen = AGameWindow::GetCurrentScreen();
  return screen ? screen->GetId() : std::string();
}

ScheduleEventManager::ScheduleEventManager()
    : Object("ScheduleEventManager"), calls_(11) {}

ScheduleEventManager& ScheduleEventManager::Instance() {
  auto& slot = instance_slot();
  if (!slot) slot = std::make_unique<ScheduleEventManager>();
  return *slot;
}

void ScheduleEventManager::ResetInstance() {
  // The old manager and its pending calls are destroyed, so a reference taken earlier from
  // Instance must not be used afterwards.
  instance_slot() = std::make_unique<ScheduleEventManager>();
}

uint32_t ScheduleEventManager::TextKey(const std::string& text) {
  uint32_t h = 0;
  for (char c : text) {
    h = (h << 8) | (h >> 24);
    // The byte goes through signed char, so bytes above 127 add a negative value modulo 2^32. For
    // "ab": 97, then rotl(97,8) + 98 = 24832 + 98 = 24930.
    h += static_cast<uint32_t>(
        static_cast<int32_t>(static_cast<signed char>(c)));
  }
  return h;
}

int ScheduleEventManager::Schedule(float delay_seconds,
                                   const std::string& function_name,
                                   std::vector<Param> params,
                                   const std::string& screen_id) {
  ScheduledCall call;
  call.id = next_id_++;
  call.remaining = delay_seconds;
  call.function_name = function_name;
  call.params = std::move(params);
  call.screen_key = TextKey(screen_id);
  call.name_key = TextKey(function_name);
  // The id is read before the call is moved into the map.
  int id = call.id;
  calls_.emplace(id, std::move(call));
  return id;
}

void ScheduleEventManager::CancelByName(const std::string& name) {
  uint32_t key = TextKey(name);
  // Erasing returns the next iterator, so the scan goes on without touching an erased element.
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.name_key == key)
      it = calls_.erase(it);
    else
      ++it;
  }
}

void ScheduleEventManager::CancelById(int id) { calls_.erase(id); }

void ScheduleEventManager::CancelAll() { calls_.clear(); }

void ScheduleEventManager::Update(float dt) { Update(dt, current_screen_id()); }

void ScheduleEventManager::Update(float dt, const std::string& screen_id) {
  uint32_t key = TextKey(screen_id);
  std::vector<int> due;
  // Calls of other screens keep their remaining time unchanged. With a delay of 1.0 and frames of
  // 0.4, the time goes 0.6, 0.2, then -0.2, and the call is due on the third frame. The overshoot
  // is dropped.
  for (auto& [id, call] : calls_) {
    if (call.screen_key != key) continue;
    call.remaining -= dt;
    if (call.remaining <= 0.0f) due.push_back(id);
  }
  // The scripts run only after the scan, because a script can schedule or cancel calls, which
  // changes the map while it is being walked. Due calls run in map order, not in scheduling order.
  for (int id : due) {
    auto it = calls_.find(id);
    // An earlier call of this update may have cancelled it.
    if (it == calls_.end()) continue;
    ScheduledCall call = it->second;
    // Removed before it runs, so the copy stays valid while the script changes the map, and a
    // cancel by the call's own id or name finds nothing.
    calls_.erase(it);
    Run(call);
  }
}

void ScheduleEventManager::Run(const ScheduledCall& call) {
  lua_State* L = g_lua_state;
  CRUSH_ASSERT(L != nullptr, "scheduled call without a script state");
  script::StackGuard guard(L);
  lua_getglobal(L, call.function_name.c_str());
  if (!lua_isfunction(L, -1))
    CRUSH("can't find global function by name:" + call.function_name);
  // The parameters go on the stack after the function, in the order they were stored.
  for (const Param& param : call.params) std::visit(ParamPusher{L}, param);
  PanicContext context(call.function_name);
  // Run protected so that a script error never unwinds through the Lua
  // library's C frames; it still ends the program with the panic text.
  if (script::protected_call(L, static_cast<int>(call.params.size()), 0) != 0)
    PanicFunction(L);
}
