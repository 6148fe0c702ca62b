// The clickable control of menus and dialogs: a picture per state stretched
// over the rectangle, an optional caption with shadow, script callbacks for
// hover, movement and clicks, a hover sound and an optional hit mask.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol_with_shadow.h"
#include "engine/hge_vector.h"
#include "script/lua_function.h"

class hgeFont;
class hgeSprite;

namespace Controls {

class Button : public AControlWithShadow {
 public:
  enum State : int {
    kNormal = 0,
    kOver = 1,
    kPressed = 2,
    kDisabled = 3,
    kHidden = 4,
  };

  Button();
  ~Button() override;

  // hgeGUIObject
  void Render() override;
  void Reset() override;
  void Focus(bool focused) override;
  void MouseOver(bool over) override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;
  bool MouseRButton(bool down) override;
  bool KeyClick(int /*key*/, int /*chr*/) override { return false; }
  bool TestPoint(float x, float y) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;

  // The event handler's answer is the new state; 4 hides the button but
  // leaves it enabled.
  void OnEvent(const Event& event) override;

  int GetState() const { return state_; }
  int GetPreviousState() const { return previous_state_; }
  // 4 hides and disables (and hides the attached hint), 3 disables, 0..2
  // show and enable; anything else is fatal.
  void SetState(int state);
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  bool IsFocused() const { return focused_; }

 protected:
  explicit Button(std::string kind);

  // Pixel test of the hit sprite stretched over the rectangle, for a point
  // relative to the rectangle's top-left.
  bool TestHitSprite(float local_x, float local_y) const;
  bool HasHitSprite() const { return static_cast<bool>(hit_); }
  // Both mouse buttons: press and release with the given callback.
  bool MouseButton(bool down, LuaFunction& callback);
  [[noreturn]] void FailInvalidState() const;

 private:
  std::shared_ptr<hgeSprite> sprites_[4];  // up, over, down, disable
  std::shared_ptr<hgeSprite> hit_;
  LuaFunction on_mouse_over_;
  LuaFunction on_mouse_move_;
  LuaFunction on_mouse_l_button_;
  LuaFunction on_mouse_r_button_;
  std::shared_ptr<hgeFont> font_;
  std::string text_;
  int state_ = kNormal;
  int previous_state_ = kNormal;
  std::string on_mouse_over_snd_;
  bool focused_ = false;
  hgeVector text_offset_{0.0f, 0.0f};
  bool interact_on_up_ = false;
  bool interact_on_down_ = false;
};

}  // namespace Controls
