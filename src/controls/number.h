// A whole number on screen that counts towards a new value at a limited
// speed, never taking longer than its longest counting time.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol_with_shadow.h"

class hgeFont;

namespace Controls {

class Number : public AControlWithShadow {
 public:
  enum State : int {
    kIdle = 0,
    kCounting = 1,
  };

  Number();
  ~Number() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;
  // A number never counts while its screen changes: both jump to the end.
  void Enter() override;
  void Leave() override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The handler's answer is the new value, set at once while another
  // screen is current and the number checks the location.
  void OnEvent(const Event& event) override;

  // Counts towards `value`, or jumps there when `instant`. A value with the
  // same whole part as the target changes nothing.
  void SetValue(float value, bool instant);
  // The target value.
  float GetValue() const { return target_; }
  float GetCurrentValue() const { return current_; }
  int GetState() const { return state_; }
  // Counting time of the running count, 0 when idle.
  float GetDuration() const { return duration_; }
  void SetFont(std::shared_ptr<hgeFont> font) { font_ = std::move(font); }

 private:
  void Stop(float value);

  int state_ = kIdle;
  float current_ = 0.0f;
  float start_ = 0.0f;
  float target_ = 0.0f;
  float max_time_ = 3.0f;
  float duration_ = 0.0f;
  float base_speed_ = 10.0f;
  float speed_ = 0.0f;
  std::shared_ptr<hgeFont> font_;
  int align_vert_ = 8;
  int align_horz_ = 1;
  std::string text_;
  float elapsed_ = 0.0f;
};

}  // namespace Controls
