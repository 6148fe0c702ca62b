// A figure that pops up on a location for a short random time and can be
// shot: it waits, fades in, stays and vanishes; a click while it shows
// kills it. With the gun, the game cursor turns into the gun's animations
// over it; with events, a kill fires the events the scripts turn into
// rewards. The fire sub-game uses it without both.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

#include "engine/hge_vector.h"
#include "entities/entity.h"

class hgeAnimation;
class hgeSprite;

class Bandit : public Entity {
 public:
  enum State : int {
    kHidden = 0,
    kWaiting = 1,
    kFadingIn = 2,
    kVisible = 3,
    kGone = 4,
    kShot = 5,
  };

  // Settings every bandit shares, replaced by the next location that gives
  // "bandit_common_data". Times in milliseconds as the table gives them.
  struct Common {
    std::shared_ptr<hgeAnimation> gun_load_anim;
    std::shared_ptr<hgeAnimation> gun_shoot_anim;
    std::string particle_system;
    std::string fire_event_on_bandit_kill;
    std::string hint_particle;
    float hint_offset = 0.0f;
    std::string load_effect;
    std::string click_effect;
    std::string appear_effect;
    std::string miss_effect;
    hgeVector field_offset{0.0f, 0.0f};
    hgeVector wait_time{0.0f, 0.0f};
    float appear_time = 0.0f;
    hgeVector visible_time{0.0f, 0.0f};
  };
  static const Common& common();
  // Reads "bandit_common_data" (the table at the top of the stack); the two
  // gun animations are required (fatal).
  static void LoadCommon(lua_State* L);
  static void ForgetCommon();
  // The fire sub-game's "appear_effect" is this same setting.
  static void SetAppearEffect(const std::string& effect);

  Bandit(bool gun, bool events);
  ~Bandit() override;

  // Reads one bandit (the table at the top of the stack): the entity keys,
  // "highlight" (required, fatal), "highlight_pos" and "is_citizen".
  void Load(lua_State* L, const std::string& location_id);

  int GetState() const { return state_; }
  void SetState(int state);
  void SetStay(bool stay) { stay_ = stay; }
  bool IsStaying() const { return stay_; }
  bool IsCitizen() const { return citizen_; }
  bool HasHiddenCursor() const { return cursor_hidden_; }
  float GetTimer() const { return timer_; }
  // Seconds of the waiting, fading-in and visible states.
  void SetTimes(float wait, float appear, float visible);

  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;
  bool OnClick(float x, float y, bool pressed) override;

 private:
  // Over the highlight, with no dialog open on the current screen.
  bool IsUnderMouse() const;
  void HideCursor();
  void ShowCursor();
  void UpdateShot(float dt);
  void UpdateHover(float dt);
  void DrawHighlight() const;
  void SetBothAlpha(float alpha);
  hgeVector MousePosition() const;

  int state_ = kHidden;
  bool stay_ = false;
  bool citizen_ = false;
  float timer_ = 0.0f;
  hgeVector highlight_pos_{0.0f, 0.0f};
  std::shared_ptr<hgeSprite> highlight_;
  bool gun_;
  bool events_;
  bool cursor_hidden_ = false;
  float wait_time_ = 0.0f;
  float appear_time_ = 0.0f;
  float visible_time_ = 0.0f;
  float gone_time_ = 0.5f;
  bool hovered_ = false;
  // Each bandit plays its own copies, so that one's shot does not restart
  // another's.
  std::unique_ptr<hgeAnimation> load_anim_;
  std::unique_ptr<hgeAnimation> shoot_anim_;
};
