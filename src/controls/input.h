// A single-line text field: typed characters (UTF-8) are appended up to a
// length limit, backspace removes the last one, Control+V pastes; a blinking
// caret shows the focus, a password field shows stars, and a script hook
// may rewrite the text after every key.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol_with_shadow.h"
#include "script/lua_function.h"

class hgeFont;
class hgeSprite;

namespace Controls {

class Input : public AControlWithShadow {
 public:
  Input();
  ~Input() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;
  void Focus(bool focused) override;
  bool KeyClick(int /*key*/, int /*chr*/) override { return false; }
  // Character events edit the text; Control+V (a key-down event) pastes.
  void CharInput(const hgeInputEvent& event) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The handler's answer becomes the text.
  void OnEvent(const Event& event) override;

  // One typed character code (UTF-32; 8 is backspace, 9, 13 and 27 change
  // nothing), then the on_key_click hook.
  void TypeCharacter(int key);
  // Appends the clipboard's text, as far as the limit allows, leaving out
  // line breaks and other control characters; then the hook with key 22,
  // the character code of Control+V.
  void Paste();

  const std::string& GetValue() const { return value_; }
  void SetValue(const std::string& value) { value_ = value; }
  bool IsFocused() const { return focused_; }
  bool IsPassword() const { return is_password_; }
  // The text as drawn, caret included.
  std::string ShownText() const;

 private:
  void PlayKeySound() const;
  void CallKeyHook(int key);

  std::shared_ptr<hgeSprite> back_;
  std::shared_ptr<hgeSprite> focus_sprite_;
  std::shared_ptr<hgeFont> font_;
  std::string value_;
  int size_max_ = 64;
  LuaFunction on_key_click_;
  bool focused_ = false;
  std::string on_key_click_snd_;
  float caret_time_ = 0.0f;
  bool is_password_ = false;
};

}  // namespace Controls
