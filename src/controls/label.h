// A text in a box: printed whole, or typed in letter by letter after a
// pause with random typing sounds, calling a script function when done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/acontrol_with_shadow.h"

class hgeFont;

namespace Controls {

class Label : public AControlWithShadow {
 public:
  enum TypingState : int {
    kFinishTyping = 0,
    kWaitPause = 1,
    kTyping = 2,
  };

  Label();
  ~Label() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  // The handler's answer replaces the text; typing goes on as it was.
  void OnEvent(const Event& event) override;

  // Stops typing (without calling on_finish) and shows the whole text.
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  // Shows nothing for `delay_ms`, then `speed` characters per second; the
  // global script function `on_finish` (if any) gets the label's id when
  // the last character appears.
  void StartTyping(const std::string& text, float delay_ms, float speed,
                   const std::string& on_finish);
  int GetState() const { return state_; }
  int GetCharacterCount() const { return character_count_; }
  int GetShownCharacters() const { return shown_; }

  void SetFont(std::shared_ptr<hgeFont> font) { font_ = std::move(font); }
  const std::shared_ptr<hgeFont>& GetFont() const { return font_; }
  // Font alignment flags (HGETEXT_*).
  void SetAlignment(int alignment) { alignment_ = alignment; }
  int GetAlignment() const { return alignment_; }
  void EnableTypingSound(bool enabled) { typing_sound_enabled_ = enabled; }
  bool IsTypingSoundEnabled() const { return typing_sound_enabled_; }

  // The flags of an alignment text such as "center middle": in any letter
  // case, each of the words right, center, bottom and middle adds its flag.
  static int AlignmentFromWords(const std::string& words);

 private:
  void StoreText(const std::string& text);
  void UpdateTypingSound(float dt);

  std::shared_ptr<hgeFont> font_;
  std::string text_;
  int character_count_ = 0;
  int alignment_ = 2;  // centre
  int state_ = kFinishTyping;
  float pause_ = 0.0f;
  float speed_ = 0.0f;
  int shown_ = 0;
  float typing_time_ = 0.0f;
  std::string on_finish_;
  bool sound_playing_ = false;
  std::vector<std::string> typing_sounds_;
  float sound_time_ = 0.0f;
  float typing_delay_min_ = 0.0f;
  float typing_delay_max_ = 0.0f;
  bool typing_sound_enabled_ = true;
};

}  // namespace Controls
