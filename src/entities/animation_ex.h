// An extended animation: named frame-animation sequences of which one plays
// at a time. When a sequence ends a script function chooses what follows
// (another sequence, "stop" or "pause"), and named events can make the same
// choice through a script handler. Entities show it through
// Entity::AnimationExStrategy.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/object.h"
#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "events/ievent_listener.h"

class hgeAnimation;
class hgeSprite;

class AnimationEx : public Object, public IEventListener {
 public:
  enum State : int { kNotStarted = 0, kPlaying = 1, kStopped = 2 };

  AnimationEx();
  // Leaves every event it listens to.
  ~AnimationEx() override;
  AnimationEx(const AnimationEx&) = delete;
  AnimationEx& operator=(const AnimationEx&) = delete;

  // Builds it from the `animation_ex` table at the top of the stack (left
  // there); `screen_name` is the screen that loads it, for check_location.
  // Bad tables are fatal. Event names are registered with the player's
  // dispatcher.
  void LoadFromLuaTable(lua_State* L, const std::string& screen_name);

  // The current sequence plays from its first frame.
  void Play();
  // Only while playing: the current animation stops where it is and keeps
  // being drawn. Stop is the same.
  void Pause();
  void Stop() { Pause(); }
  // Makes the last sequence of that name current; an unknown name is
  // fatal.
  void SetSequence(const std::string& name);

  // Advances the current sequence; when it ends, the on_finish_sequence
  // script function chooses what follows.
  void Update(float dt);
  // Draws the current frame (once started) with the hot spot at (x, y).
  void Render(float x, float y, float rotation, float scale);
  // IEventListener: the handler script function chooses what follows.
  void OnEvent(const Event& event) override;

  State GetState() const { return state_; }
  // Playing, and the current sequence has not ended.
  bool IsPlaying() const;
  int GetFrame() const;
  void SetFrame(int frame);
  // The current sequence's animation (null when there are no sequences);
  // colouring and pixel tests go through it.
  hgeAnimation* GetCurrentAnimation() const;
  hgeSprite* GetCurrentSprite() const;
  hgeVector GetHotSpot() const;
  // Moves the hot spot of every sequence.
  void SetHotSpot(float x, float y);
  hgeRect GetBoundingBox(float x, float y) const;

  // The current sequence's name ("" when there are none).
  const std::string& GetSequenceName() const;
  size_t GetSequenceCount() const { return sequences_.size(); }
  const std::vector<std::string>& GetEventNames() const { return event_names_; }

 private:
  struct Sequence {
    std::string name;
    std::shared_ptr<hgeAnimation> animation;
  };

  // Calls the global script function `function` with two texts and
  // returns its text result. `reporter` names the caller in the fatal
  // "Nil value occure"; a result that is not text is fatal with
  // `not_text` (the same "Nil value occure" when empty).
  std::string AskScript(const std::string& function, const char* reporter,
                        const std::string& first, const std::string& second,
                        const std::string& not_text);
  // "stop" stops, "pause" pauses, anything else plays that sequence.
  void Follow(const std::string& choice);
  void LoadEvents(lua_State* L);
  void LoadSequences(lua_State* L);

  State state_ = kNotStarted;
  std::vector<Sequence> sequences_;
  std::string on_finish_sequence_;
  std::string handler_;
  std::vector<std::string> event_names_;
  size_t current_ = 0;
  bool check_location_ = false;
  std::string screen_name_;
};
