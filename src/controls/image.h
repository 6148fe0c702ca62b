// A sprite or a frame animation stretched over the control's rectangle,
// switched by name from scripts and events; it can blink (fade out and in
// a number of times) and report the end of its animation.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"

class hgeAnimation;
class hgeSprite;

namespace Controls {

class Image : public AControl {
 public:
  Image();
  ~Image() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The event handler's answer is the name of the new picture.
  void OnEvent(const Event& event) override;

  const std::string& GetPictureName() const { return picture_name_; }
  // A sprite or animation resource by name; an empty name removes the
  // picture, the current name changes nothing, an unknown one leaves none.
  void SetPicture(const std::string& name);
  bool HasPicture() const { return static_cast<bool>(picture_); }
  bool IsAnimated() const { return animated_; }
  // Fatal unless the picture is an animation with at least n frames.
  void SetFrame(int n);
  // Animation control; nothing on a plain sprite.
  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetOnFinishAnim(const std::string& name) { on_finish_anim_ = name; }
  const std::string& GetOnFinishAnim() const { return on_finish_anim_; }
  // Fades out and in `frequency` times over `duration` seconds; mode
  // "hide" ends hidden, "show" ends shown. A non-positive duration or a
  // zero frequency stops at once.
  void SetBlink(float duration, float frequency, const std::string& mode);
  bool IsBlinking() const { return blink_elapsed_ != -1.0f; }

 private:
  hgeAnimation* Animation() const;
  void StopBlink();

  std::string picture_name_;
  std::shared_ptr<hgeSprite> picture_;
  bool animated_ = false;
  std::string blink_mode_;
  float blink_duration_ = 0.0f;
  float blink_elapsed_ = -1.0f;
  float blink_frequency_ = 1.0f;
  float end_level_ = 0.0f;
  float start_level_ = 0.0f;
  float phase_speed_ = 0.0f;
  std::string on_finish_anim_;
};

}  // namespace Controls
