// One complex animation of a screen: several alternative timelines of
// script calls, one selected at a time (by the scripts, by an event or by
// the timeline before it), which runs its stages when the screen plays its
// complex animations. The scripts decide the first selection
// ("GetScreenAnimation") and hear of every one ("SetScreenAnimation").
#pragma once

#include <lua.hpp>
#include <string>
#include <vector>

#include "events/ievent_listener.h"

class ComplexAnimation : public IEventListener {
 public:
  enum State : int { kPlaying = 0, kSelected = 1, kFinished = 2 };

  // Marks "no animation follows" in next_animation and for the scripts.
  static constexpr char kNoNext[] = "no_next_animation_id";

  ComplexAnimation() = default;
  ComplexAnimation(const ComplexAnimation&) = delete;
  ComplexAnimation& operator=(const ComplexAnimation&) = delete;
  // Stops listening to its select events.
  ~ComplexAnimation() override;

  // Reads one element of a screen's "complex_animations" (on top of the
  // stack, left there) for the screen with this id, listens to the select
  // events and selects what "GetScreenAnimation" names.
  void LoadFromLuaTable(lua_State* L, const std::string& screen_id);
  // Runs the selected animation from its start; nothing once finished.
  void Play();
  bool IsPlaying() const { return state_ == kPlaying; }
  // Fires at most one due stage.
  void Update(float dt);
  // By animation id or select event; kNoNext finishes, an empty name
  // selects the first animation; an unknown name is fatal.
  void Select(const std::string& name);
  void OnEvent(const Event& event) override;

  const std::string& GetId() const { return id_; }
  int GetState() const { return state_; }
  // Id of the selected animation; empty before any selection.
  std::string GetCurrentAnimationId() const;

 private:
  struct Stage {
    float start_time = 0.0f;
    std::string callback;
    bool fired = false;
  };
  struct Animation {
    std::string id;
    std::string select_event;
    std::string next_animation;
    std::vector<Stage> stages;
  };

  void Start(size_t index);
  void StopListening();

  std::string screen_id_;
  std::string id_;
  std::vector<Animation> animations_;
  size_t current_ = 0;
  size_t stage_ = 0;
  float elapsed_ = 0.0f;
  int state_ = kFinished;
  bool selected_once_ = false;
};
