// One timed round of a mini-game screen. The base keeps the clock and the
// done flag; each kind plays its own round.
#pragma once

#include <lua.hpp>
#include <string>

#include "screens/mini_game_screen.h"

class MiniGameScreen::SubGame {
 public:
  // `index` counts from 1 in creation order on its screen; `type` is
  // "search" or "fire".
  SubGame(MiniGameScreen* owner, int index, std::string type);
  virtual ~SubGame();
  SubGame(const SubGame&) = delete;
  SubGame& operator=(const SubGame&) = delete;

  // Reads the sub-game's table at the top of the stack: "round_time".
  virtual void LoadFromLua(lua_State* L, const std::string& screen_id);
  virtual bool FreeResources(float dt) = 0;
  virtual bool LoadResources(float dt) = 0;
  // True when the click on the control with this GUI id was handled.
  virtual bool OnClick(int control_id, float x, float y) = 0;
  virtual void RenderLayer(const std::string& value) = 0;
  // Runs the clock while active, not paused and not done.
  virtual void Update(float dt, bool paused);
  virtual void SyncWithUserData() = 0;
  virtual bool IsActive() const = 0;
  virtual int GetState() const = 0;
  virtual void ClearDone();
  virtual void ClearDoneAgain();
  // The full round time again, not done.
  virtual void Reset();
  virtual void Complete() = 0;
  bool IsDone() const { return done_; }
  bool HasTimeLeft() const { return time_left_ > 0.0f; }
  // "timeleft" sets the time left; the kinds add their own names.
  virtual void SetParam(const std::string& name, float value);
  // "timeleft" gives the time left; unknown names 0.
  virtual float GetParam(const std::string& name) const;

  int GetIndex() const { return index_; }
  const std::string& GetType() const { return type_; }
  float GetRoundTime() const { return round_time_; }
  float GetTimeLeft() const { return time_left_; }

 protected:
  MiniGameScreen* owner_;
  bool done_ = false;

 private:
  int index_;
  float round_time_ = 0.0f;
  float time_left_ = 0.0f;
  std::string type_;
};
