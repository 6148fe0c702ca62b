// A value from 0 to 1 shown as a partly revealed picture that moves smoothly
// to a new value, left to right or bottom to top, with optional particle
// effects at the fill edge and a sound repeated while it moves.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "script/lua_function.h"

class hgeParticleSystem;
class hgeSprite;

namespace Controls {

class ProgressBar : public AControl {
 public:
  enum FillType : int { kLeftToRight = 0, kBottomToTop = 1 };

  ProgressBar();
  ~ProgressBar() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The event handler's answer is the new value: animated on the current
  // screen, set at once on any other.
  void OnEvent(const Event& event) override;

  // The shown value.
  float GetValue() const { return current_; }
  float GetTarget() const { return target_; }
  bool IsMoving() const { return moving_ != 0; }
  int GetFillType() const { return fill_type_; }
  // Both clamp to 0..1; NaN is refused with a log line.
  void SetValue(float value);
  void SetValueAnimated(float value);

 private:
  // Where the fill edge lies, at mid-height.
  float EdgeX() const { return rect.x1 + (rect.x2 - rect.x1) * current_; }
  float MiddleY() const { return (rect.y1 + rect.y2) / 2.0f; }
  bool Refused(float value, const char* operation) const;
  void Step(float dt);
  void PlaySound(float dt);
  bool OnOwnScreen() const;

  int moving_ = 0;
  float current_ = 0.0f;
  float target_ = 0.0f;
  std::shared_ptr<hgeSprite> back_, middle_, front_;
  std::shared_ptr<hgeParticleSystem> particles_;
  std::shared_ptr<hgeParticleSystem> particles_anim_;
  std::string on_change_value_snd_;
  float sound_timer_ = 0.0f;
  LuaFunction got_max_call_back_;
  int time_to_fill_ = 1000;
  int fill_type_ = kLeftToRight;
};

}  // namespace Controls
