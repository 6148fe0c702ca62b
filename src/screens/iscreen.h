// The screen interface the game window drives through the stages of a
// screen switch and every frame. The standard screen built from a script
// table implements it; the window never needs more than this.
#pragma once

#include <string>

class IScreen {
 public:
  virtual ~IScreen() = default;

  // Switch stages; each returns true when the stage is finished and is
  // called once a frame until then.
  virtual bool LoadResources(float dt) = 0;
  virtual bool UpdateFadeIn(float dt) = 0;
  virtual bool AnimationEnter(float dt) = 0;
  virtual bool AnimationLeave(float dt) = 0;
  virtual bool UpdateFadeOut(float dt) = 0;
  virtual bool FreeResources(float dt) = 0;
  // Normal per-frame update; screens return false.
  virtual bool Update(float dt) = 0;

  virtual void Render() = 0;
  virtual void RenderBackground() = 0;
  // Draws one named layer (a location draws its "items" for the panel).
  virtual void RenderLayer(const std::string& name) = 0;
  // The screen's script id.
  virtual std::string GetId() const = 0;
  // Re-reads what the screen shows from the player's data.
  virtual void SyncWithUserData() = 0;
  // Seconds since the screen was created.
  virtual float GetTime() const = 0;
  virtual bool NeedDarkOnFocusLost() const = 0;
  virtual void SetFocusLost(bool lost) = 0;
  virtual bool IsFocusLost() const = 0;
  virtual void RenderFocusLostOverlay() = 0;

  // The kind given to the screen loader ("location", "selector", ...);
  // empty for a plain screen. Only for showing: what a kind does differently
  // is asked through its own operations, such as the next one.
  virtual std::string GetKind() const = 0;
  // True for the screens of one episode (the selector and the locations):
  // loading the next episode drops them.
  virtual bool IsEpisodeScreen() const { return false; }
  // Tells the screen's GUI container to start every control's leave
  // animation (the first frame of a switch).
  virtual void StartLeaveAnimation() = 0;
};
