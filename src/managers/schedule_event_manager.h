// Delayed calls of global script functions. A call counts down only while
// the screen that was current when it was scheduled is current again; the
// current screen's update advances the manager every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "app/object.h"

class ScheduleEventManager : public Object {
 public:
  // A parameter handed to the scheduled function, in the order given.
  using Param = std::variant<int, std::string, bool, float>;

  struct ScheduledCall {
    int id = 0;
    float remaining = 0.0f;
    std::string function_name;
    std::vector<Param> params;
    uint32_t screen_key = 0;
    uint32_t name_key = 0;
  };

  ScheduleEventManager();
  ~ScheduleEventManager() override = default;

  // The process-wide manager, created on first use.
  static ScheduleEventManager& Instance();
  // Replaces the process-wide manager with a fresh one (ids from 1 again).
  static void ResetInstance();

  // The collation hash the manager compares instead of texts: h starts at
  // 0; per byte (signed) h = rotl(h, 8) + byte, modulo 2^32.
  static uint32_t TextKey(const std::string& text);

  // Stores a call of `function_name` due after `delay_seconds` of the
  // screen `screen_id`; returns its id.
  int Schedule(float delay_seconds, const std::string& function_name,
               std::vector<Param> params, const std::string& screen_id);
  // Removes every pending call whose function name has the key of `name`.
  void CancelByName(const std::string& name);
  void CancelById(int id);
  void CancelAll();

  // Counts down the calls of `screen_id` and runs the due ones.
  void Update(float dt, const std::string& screen_id);
  // The same for the game window's current screen.
  void Update(float dt);

  size_t PendingCount() const { return calls_.size(); }

 private:
  void Run(const ScheduledCall& call);

  std::unordered_map<int, ScheduledCall> calls_;
  int next_id_ = 1;
};

// The id of the game window's current screen; empty when there is none.
std::string current_screen_id();
