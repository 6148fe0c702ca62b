// A tooltip attached to another control: shown when the mouse has rested on
// that control for a second, fading in and out over half a second, its
// background drawn as a picture and its mirror image.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"

class hgeSprite;

namespace Controls {

class Hint : public AControl {
 public:
  enum State : int {
    kHidden = 0,
    kFadingIn = 1,
    kFadingOut = 2,
    kShown = 3,
    kWaiting = 4,
  };

  static constexpr float kDelay = 1.0f;
  static constexpr float kFadeTime = 0.5f;

  Hint();
  ~Hint() override;

  // hgeGUIObject. The fades advance in Update, once a frame: the hint is
  // drawn both by the GUI list and by the control it is attached to.
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  // From the attached-to control's hover: hiding starts the fade-out (or
  // ends the wait at once), showing starts the one-second wait.
  void SetHide(bool hide) override;
  // Loaded hints start with the base hiding: their own would animate.
  void AfterLoad() override;
  // The factory attaches a hint to its parent instead of adding a child.
  bool IsHint() const override { return true; }

  void Show();
  void Hide();
  int GetState() const { return state_; }

 private:
  void SetFadeAlpha(float alpha);

  int state_ = kHidden;
  float timer_ = 0.0f;
  std::shared_ptr<hgeSprite> back_;
  std::string on_show_snd_;
  std::string on_hide_snd_;
  float delay_ = 0.0f;
};

}  // namespace Controls
