// The standard screen built from a global script table: it runs the table's
// script file, reads the table, keeps its controls in a GUI list, runs the
// fades and the controls' enter and leave animations of a screen switch,
// routes control clicks, keeps per-screen timers, advances the scheduler,
// reports mouse movement and draws the fade and focus-lost overlays. Every
// screen kind derives from it.
//
// It coordinates, and leaves the rest to its parts: the dialogs and their
// queue (ScreenDialogs), the complex animations (ComplexAnimations) and the
// particle effects (ScreenParticles). Each part offers what the switch
// stages and the frame call; a new feature of a screen goes into a part of
// its own, and a kind's own behaviour into the kind's virtual operations.
#pragma once

#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/object.h"
#include "effects/complex_animations.h"
#include "engine/hge_gui.h"
#include "screens/iscreen.h"
#include "screens/iscreen_timer.h"
#include "screens/screen_dialogs.h"
#include "screens/screen_particles.h"
#include "script/lua_handler.h"

class BackGround;
class HGE;

class AScreen : public Object, public IScreen {
 public:
  // Runs `script_file`, then reads the global table `table_name`, whose
  // name becomes the screen id. Bad files and tables are fatal.
  AScreen(HGE* hge, const std::string& script_file,
          const std::string& table_name);
  ~AScreen() override;

  // Lets the script functions find the current screen's controls by name
  // (and name the screen when a lookup fails), and developer mode reach
  // every control of the current screen.
  static void InstallControlLookup();

  // Per-frame hook of the screen kinds.
  virtual void OnUpdate(float dt);
  // True when the kind handled a click on the control with this GUI id.
  virtual bool OnControlClick(int id) = 0;
  virtual const std::map<std::string, int>& GetControlIds() const;
  // The visible dialog that is no parent of another visible one; empty
  // when none.
  virtual std::string GetTopDialogId() const;
  // Keeps the music playing when the screen is left this time.
  virtual void KeepSoundOnLeave();
  // True for the kinds that ask the scripts to save the player's progress
  // ("SaveUserData") when the screen is freed.
  virtual bool SavesProgressOnLeave() const { return false; }

  bool LoadResources(float dt) override;
  bool UpdateFadeIn(float dt) override;
  bool AnimationEnter(float dt) override;
  bool AnimationLeave(float dt) override;
  bool UpdateFadeOut(float dt) override;
  bool FreeResources(float dt) override;
  bool Update(float dt) override;
  void Render() override;
  void RenderBackground() override;
  void RenderLayer(const std::string& name) override;
  std::string GetId() const override;
  void SyncWithUserData() override;
  float GetTime() const override { return time_; }
  bool NeedDarkOnFocusLost() const override { return need_dark_; }
  void SetFocusLost(bool lost) override { focus_lost_ = lost; }
  bool IsFocusLost() const override { return focus_lost_; }
  void RenderFocusLostOverlay() override;
  std::string GetKind() const override { return kind_; }
  void StartLeaveAnimation() override;

  // The screen's controls.
  hgeGUI* GetGui() { return &gui_; }
  const hgeGUI* GetGui() const { return &gui_; }
  // The numeric GUI id registered for a control id, -1 when none is.
  int GetControlId(const std::string& id) const;
  // Called for each control created on this screen; a second control with
  // the same id is fatal.
  void RegisterControlId(const std::string& id, int numeric_id);
  bool HasOpenDialog(const std::string& dialog_id);
  void OnDialogOpened();
  void OnDialogClosed();
  int GetOpenDialogCount() const { return dialogs_.OpenCount(); }
  // The ids of the visible dialogs, each followed by a line break.
  std::string GetOpenDialogsText() const;
  DialogQueue& GetDialogQueue() { return dialogs_.Queue(); }
  // "Dialog Queue State:", then a line per queued dialog.
  std::string GetDialogQueueStateText() const {
    return dialogs_.QueueStateText();
  }
  // Called for each dialog created on this screen.
  void AddDialog(const std::shared_ptr<Controls::Dialog>& dialog) {
    dialogs_.Add(dialog);
  }
  std::shared_ptr<Controls::Dialog> GetTopDialog() const {
    return dialogs_.TopDialog();
  }
  // The background's name; empty without background.
  std::string GetBackgroundName() const;
  // None when the table has no background.
  BackGround* GetBackground() const { return background_.get(); }
  virtual void OnItemEvent(void* item, const std::string& kind,
                           const std::string& action);
  void AddTimer(const std::shared_ptr<IScreenTimer>& timer);
  void PlayComplexAnimations();
  bool IsComplexAnimationPlaying() const;
  // A click reported for the control with this GUI id, as the user's own.
  void ProcessControlClick(int id);

  const std::string& GetScriptFile() const { return script_file_; }
  bool IsFreed() const { return freed_; }
  bool StopsSoundOnLeave() const { return stop_sound_on_leave_; }

 protected:
  // A screen with this id and no script table behind it.
  AScreen(HGE* hge, const std::string& id);
  // Each kind names itself once, when it is built.
  void SetKind(const std::string& kind) { kind_ = kind; }

  HGE* hge_;

 private:
  // Advances the pending transforms of every registered control so that
  // they end before the screen's resources go.
  void FinishControlTransforms(float dt);
  // The topmost visible control under the mouse, drawn with its dump.
  void RenderDeveloperOverlayForMouse();

  void RunScriptFile();
  void ReadTable(lua_State* L);
  void UpdateTimers(float dt);
  void CheckMouseMove();
  void RenderFullScreenQuad(uint32_t color);

  hgeGUI gui_;
  std::unique_ptr<BackGround> background_;
  LuaHandler on_fade_out_;
  LuaHandler on_fade_in_;
  bool freed_ = false;
  std::map<std::string, int> control_ids_;
  ScreenDialogs dialogs_;
  std::string kind_;
  std::string script_file_;
  float mouse_x_ = 0.0f;
  float mouse_y_ = 0.0f;
  std::vector<std::shared_ptr<IScreenTimer>> timers_;
  ComplexAnimations complex_animations_;
  ScreenParticles particles_;
  float time_ = 0.0f;
  bool stop_sound_on_leave_ = true;
  bool need_dark_ = true;
  bool focus_lost_ = false;
};
