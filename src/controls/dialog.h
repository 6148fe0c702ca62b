// A modal panel: one of its show events fades it in, a click outside it
// shakes it, one of its hide events fades it out. A full-screen special
// button just below it in the GUI list dims everything behind it and
// swallows the clicks that miss it. Queued showings go through the screen's
// dialog queue, so that only one queued dialog is up at a time; scripts
// and listeners hear of every step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/acontrol.h"
#include "controls/button.h"
#include "screens/dialog_queue.h"
#include "script/lua_function.h"

class DialogQueue;
class hgeSprite;

namespace Controls {

class Dialog : public AControl, public IQueueControl {
 public:
  enum State : int {
    kHidden = 0,
    kFadeToVisible = 1,
    kFadeToInvisible = 2,
    kVisible = 3,
    kShaking = 4,
  };

  static constexpr float kFadeTime = 0.5f;
  static constexpr float kShakeTime = 0.5f;

  // The dimming button under a dialog: covers the screen, swallows the
  // clicks that miss the dialog and shakes it on their release.
  class SpecialButton : public Button {
   public:
    SpecialButton();
    void Render() override;
    bool MouseLButton(bool down) override;
    bool MouseRButton(bool /*down*/) override { return false; }
    void MouseOver(bool /*over*/) override {}
    bool MouseMove(float /*x*/, float /*y*/) override { return false; }
    bool TestPoint(float x, float y) override { return rect.TestPoint(x, y); }
    // The dialog is the next object of the GUI list; anything else there
    // is fatal.
    Dialog& Owner() const;
  };

  Dialog();
  ~Dialog() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  std::string ToStringSpecial() const override;
  void SetHide(bool hide) override;
  void OnEvent(const Event& event) override;
  virtual void SetSpecialButtonShown(bool shown);

  // IQueueControl
  int GetQueuePriority() const override { return priority_; }
  void SetShownByQueue(bool shown) override { Show(shown); }
  std::string GetQueueId() const override { return GetName(); }
  bool IsQueueVisible() const override { return bVisible; }

  // From the queue: shows (and starts the fade-in of) or hides the dialog.
  virtual void Show(bool shown);
  // Only a dialog that is up (visible or shaking) starts shaking.
  void StartShaking();

  int GetState() const { return state_; }
  // The name scripts see for a state; empty for none of the five.
  static std::string StateName(int state);
  float GetTimer() const { return timer_; }
  int GetPriority() const { return priority_; }
  uint32_t GetOutsideColor() const { return outside_color_; }
  // The dimming button of a "dialog"; none for the lighter kinds.
  const std::shared_ptr<SpecialButton>& GetSpecialButton() const {
    return special_;
  }
  const std::vector<std::string>& GetShowEvents() const { return show_events_; }
  const std::vector<std::string>& GetHideEvents() const { return hide_events_; }

 protected:
  explicit Dialog(std::string kind);

  // The screen the dialog belongs to, or null outside one.
  AScreen* Screen() const;
  // The queue of the dialog's screen, or null.
  DialogQueue* Queue() const;
  // True when the dialog waits in the queue behind another or held back.
  bool WaitsInQueue() const;
  bool OnOwnScreen() const;
  bool IsShowEvent(const std::string& name) const;
  bool IsHideEvent(const std::string& name) const;
  void ReportMouseOver();
  void SetFadeAlpha(float alpha);
  void SetRenderOffsetAll(const hgeRect& offset);

  int state_ = kHidden;
  float timer_ = 0.0f;

 private:
  void ShowFromEvent(const std::string& param);
  void HideFromEvent(const std::string& param);
  void FinishFadeOut();
  void LoadEventNames(lua_State* L, const char* key,
                      std::vector<std::string>* names);
  void Listen(const std::vector<std::string>& names);

  std::shared_ptr<SpecialButton> special_;
  std::shared_ptr<hgeSprite> back_;
  std::string on_show_snd_;
  std::string on_hide_snd_;
  std::string on_shaiking_snd_;
  float shake_start_ = 0.0f;
  int priority_ = 0;
  LuaFunction on_finish_fadeout_;
  LuaFunction on_start_show_;
  LuaFunction on_appear_;
  uint32_t outside_color_ = 0;
  std::vector<std::string> show_events_;
  std::vector<std::string> hide_events_;
  bool started_ = false;
  bool update_mouse_over_ = true;
  bool show_sound_played_ = false;
};

}  // namespace Controls
