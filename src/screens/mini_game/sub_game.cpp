/*
 * Keeps a round's countdown. Loading and Reset set the time left to the round time, and Update
 * counts it down to 0 and holds it there. Reset and both ClearDone calls clear the done flag. The
 * "timeleft" parameter reads the time left or overwrites it, never below 0.
 */
#include "screens/mini_game/sub_game.h"

#include <algorithm>
#include <utility>

#include "script/table_readers.h"

MiniGameScreen::SubGame::SubGame(MiniGameScreen* owner, int index,
                                 std::string type)
    : owner_(owner), index_(index), type_(std::move(type)) {}

MiniGameScreen::SubGame::~SubGame() = default;

void MiniGameScreen::SubGame::LoadFromLua(lua_State* L, const std::string&) {
  // The clock never runs below 0: a round time below it is none.
  round_time_ = std::max(0.0f, lua_get_float(L, "round_time", 0.0f));
  time_left_ = round_time_;
}

void MiniGameScreen::SubGame::Update(float dt, bool paused) {
  // The clock stands still while paused, inactive or done, and once it reaches 0.
  if (paused || !IsActive() || done_ || time_left_ <= 0.0f) return;
  time_left_ = std::max(0.0f, time_left_ - dt);
}

void MiniGameScreen::SubGame::ClearDone() { done_ = false; }
void MiniGameScreen::SubGame::ClearDoneAgain() { done_ = false; }

void MiniGameScreen::SubGame::Reset() {
  time_left_ = round_time_;
  done_ = false;
}

void MiniGameScreen::SubGame::SetParam(const std::string& name, float value) {
  if (name == "timeleft") time_left_ = std::max(0.0f, value);
}

float MiniGameScreen::SubGame::GetParam(const std::string& name) const {
  return name == "timeleft" ? time_left_ : 0.0f;
}
