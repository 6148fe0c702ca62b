// Base of every GUI control: a rectangle in a screen's GUI list that draws
// its graphic entities and attached effects, can own child controls, is
// moved and faded by transforms, and can answer named events through a
// script handler. The control kinds add drawing and behaviour; the control
// factory (control_factory.h) creates and loads them.
#pragma once

#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/object.h"
#include "controls/control_stage_animation.h"
#include "controls/icontrol_effect.h"
#include "engine/hge_gui_object.h"
#include "engine/hge_rect.h"
#include "entities/entity.h"
#include "entities/itransform.h"
#include "entities/itransformable.h"
#include "events/ievent_listener.h"
#include "script/lua_function.h"

class AScreen;

class AControl : public hgeGUIObject,
                 public Object,
                 public IEventListener,
                 public ITransformable {
 public:
  // A left edge beyond this counts as parked; hiding parks a control this
  // far to the right so that the mouse can never hit it.
  static constexpr float kParkedX = 5000.0f;
  static constexpr float kParkShift = 10000.0f;

  // `kind` is the kind text the script table must name.
  explicit AControl(std::string kind);
  // Leaves every event it listens to.
  ~AControl() override;

  // The common loader, with the control's table on top of the stack; calls
  // LoadFromLuaTableSpecial in its place. `screen` may be null (controls
  // built outside a screen). Bad tables are fatal.
  void LoadFromLuaTable(lua_State* L, const std::string& screen_name,
                        AScreen* screen);

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;
  void MouseOver(bool over) override;
  void SetColor(uint32_t new_color) override;
  // The screen switch's stages: a shown control plays its enter or leave
  // animation (if its table gives one) and is done when that has ended.
  // Entering again first puts back the place and alpha a leave changed.
  void Enter() override;
  void Leave() override;
  bool IsDone() override;

  // The kind's own table keys (the table is on top of the stack).
  virtual void LoadFromLuaTableSpecial(lua_State* L,
                                       const std::string& screen_name,
                                       AScreen* screen);
  virtual std::string ToStringSpecial() const { return std::string(); }
  virtual void SetRenderOffset(const hgeRect& offset);
  // Hides by parking 10000 px to the right, shows by moving back; children
  // that are not containers and every entity follow.
  virtual void SetHide(bool hide);
  // Called after Move with the displacement.
  virtual void OnMove(float /*dx*/, float /*dy*/) {}
  // The kind's own steps once its table is read, before the factory links
  // it to its parent.
  virtual void AfterLoad() {}
  // True for a hint: the factory makes it its parent's attached control
  // instead of a child, and the parent shows it while hovered.
  virtual bool IsHint() const { return false; }
  // True for the entity holders: an entity they own that the cursor
  // carries stays inside their rectangle.
  virtual bool KeepsEntitiesInside() const { return false; }

  // Object
  std::string ToString() const override;

  // IEventListener: nothing here; kinds that answer events override it.
  void OnEvent(const Event& /*event*/) override {}

  // ITransformable
  void SetPosition(float x, float y) override;
  void SetAlpha(float alpha) override;
  void OnTransformFinished(const std::string& callback) override;
  void OnTransformStep() override;

  // Moves the rectangle, every child and every entity.
  void Move(float dx, float dy);
  // Sets the control's own rectangle only.
  void SetRect(const hgeRect& new_rect) { rect = new_rect; }

  // Scripts see and place a parked (hidden) control where it would be if
  // shown, and a control they move stays parked.
  bool IsParked() const { return rect.x1 > kParkedX; }
  float GetShownX() const;
  void SetShownPosition(float x, float y);
  void SetShownRect(float x, float y, float width, float height);

  void AddChild(AControl* child);
  void SetAttachedControl(std::shared_ptr<AControl> control);
  std::shared_ptr<AControl> GetAttachedControl() const { return attached_; }
  AControl* GetParent() const { return parent_; }
  const std::vector<AControl*>& GetChildren() const { return children_; }

  const std::string& GetKind() const { return kind_; }
  const std::string& GetParam() const { return param_; }
  void SetParam(const std::string& param) { param_ = param; }
  const std::string& GetScreenName() const { return screen_name_; }
  bool IsContainer() const { return is_container_; }
  const hgeRect& GetRenderOffset() const { return render_offset_; }

  const std::vector<std::shared_ptr<Entity>>& GetEntities() const {
    return entities_;
  }
  // The last entity with this name, or empty.
  std::shared_ptr<Entity> FindEntity(const std::string& id) const;

  void AddTransform(std::shared_ptr<ITransform> transform);
  void ClearTransforms();
  const std::vector<std::shared_ptr<ITransform>>& GetTransforms() const {
    return transforms_;
  }

  void AttachEffect(std::shared_ptr<IControlEffect> effect);
  void DetachEffects();
  size_t GetEffectCount() const { return effects_.size(); }

  const std::vector<std::string>& GetEventNames() const { return event_names_; }
  bool ListensTo(const std::string& event_name) const;
  bool ChecksLocation() const { return check_location_; }
  const LuaFunction& GetHandler() const { return handler_; }

  // The next automatic GUI id (the counter starts at 1024).
  static int NextAutomaticId();

 protected:
  // The common event rule: fatal for an event the control did not register
  // ("can't find event name '...'."), false when check_location ignores it
  // (another screen is current), else true.
  bool AcceptEvent(const Event& event) const;
  // The handler's answer to the event, called with the event's name and
  // text: std::string, float or bool; nothing when there is no handler.
  template <typename Answer>
  std::optional<Answer> HandlerAnswer(const Event& event);
  // True while a screen other than the control's own is current and the
  // control checks the location.
  bool IgnoredByLocation() const;
  // Draws the entities (moved by the render offset), the visible attached
  // control and the attached effects.
  void RenderCommon();
  // True when the attached control is a hint (shown while hovered).
  bool AttachedIsHint() const;
  // Draws `back` in the control's colour over its rectangle (moved by the
  // render offset): the picture on the left half and its mirror image on
  // the right, a symmetric panel from half a picture.
  void RenderMirroredPanel(hgeSprite& back);

  std::string screen_name_;
  std::string kind_;
  std::string param_;
  bool is_container_ = false;
  bool check_location_ = false;
  AControl* parent_ = nullptr;
  std::vector<AControl*> children_;
  std::shared_ptr<AControl> attached_;
  hgeRect render_offset_{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<std::shared_ptr<Entity>> entities_;
  LuaFunction handler_;
  LuaFunction on_transform_;
  std::vector<std::string> event_names_;
  std::vector<std::shared_ptr<IControlEffect>> effects_;
  std::vector<std::shared_ptr<ITransform>> transforms_;

 private:
  void StartStage(const ControlStageAnimation& stage);
  // Where a leave animation started, for the next Enter.
  void RestoreAfterLeave();

  ControlStageAnimation enter_animation_;
  ControlStageAnimation leave_animation_;
  // The running stage's transforms; gone or finished means done.
  std::vector<std::weak_ptr<ITransform>> stage_transforms_;
  bool left_ = false;
  float left_x_ = 0.0f;
  float left_y_ = 0.0f;
  float left_alpha_ = 1.0f;
  void LoadEntities(lua_State* L, const std::string& screen_name,
                    AScreen* screen);
  void LoadEventSubscription(lua_State* L);
};
