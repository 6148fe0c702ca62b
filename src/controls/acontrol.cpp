/*
 * Implements the behaviour shared by all GUI controls. It loads a control from its Lua table
 * (name, kind, rectangle, entities, animations, event subscription and nested controls). It draws
 * and updates entities, effects and transforms, and passes colour, alpha, render offset, hiding
 * and moves down to children and entities. Hiding parks a control far to the right, so the
 * shown-position helpers convert between parked and shown coordinates. Enter and leave stages
 * start transforms that are held weakly and polled by IsDone, and the destructor undoes the event
 * registrations and parent links made while loading.
 */
#include "controls/acontrol.h"

#include <algorithm>
#include <sstream>

#include "app/agame_window.h"
#include "app/crush_exception.h"
#include "controls/control_factory.h"
#include "engine/hge_sprite.h"
#include "entities/sync_entity.h"
#include "events/event.h"
#include "events/player.h"
#include "screens/ascreen.h"
#include "screens/iscreen.h"
#include "script/call_results.h"
#include "script/lua_support.h"

namespace {

// One counter for every control; each call of NextAutomaticId takes the current value and advances
// it.
int g_next_automatic_id = 1024;

// Names the loader in the message of script::fail_nil_value.
const char kLoaderName[] = "AControl::LoadFromLuaTable";

// Field `name` of the table on top as text: absent is fatal with
// `missing_text`, another kind than text is "Nil value occure".
std::string read_required_text(lua_State* L, const char* name,
                               const std::string& missing_text) {
  // The return value is built before the guard restores the stack, so the text is copied while the
  // field is still pushed.
  script::StackGuard guard(L);
  lua_getfield(L, -1, name);
  // The nil test comes first, so an absent field gets its own message rather than the type error.
  if (lua_isnil(L, -1)) CRUSH(missing_text);
  // lua_isstring is also true for numbers, so a numeric value is accepted and converted to text.
  if (!lua_isstring(L, -1)) script::fail_nil_value(kLoaderName);
  return lua_tostring(L, -1);
}

// Moves an entity by a displacement from its current position.
void move_entity(Entity& entity, float dx, float dy) {
  hgeVector position = entity.GetPosition();
  entity.SetPosition(position.x + dx, position.y + dy);
}

// Lowercase and unpadded, so a channel below 16 prints one digit: 0x0A gives "a".
std::string hex(uint32_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

}  // namespace

// Post-increment: the first call returns 1024, the next 1025.
int AControl::NextAutomaticId() { return g_next_automatic_id++; }

AControl::AControl(std::string kind) : kind_(std::move(kind)) {
  // Every control gets an automatic id; a table's id_in_cpp may replace it during loading.
  id = NextAutomaticId();
}

AControl::~AControl() {
  // If the player is already gone, no listener removal is attempted.
  if (Player* player = Player::Get())
    for (const std::string& name : event_names_)
      player->RemoveEventListener(name, this);
  // The GUI list owns parents and children alike and may drop either first.
  if (parent_) {
    // Unlinks this control from its parent so the parent's list never points at a destroyed
    // control.
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this),
                   siblings.end());
  }
  // Children are not destroyed here; they only lose their link back to this control.
  for (AControl* child : children_) child->parent_ = nullptr;
}

void AControl::LoadFromLuaTable(lua_State* L, const std::string& screen_name,
                                AScreen* screen) {
  // Stored first; IgnoredByLocation compares it with the current screen's id.
  screen_name_ = screen_name;
  if (!lua_istable(L, -1)) CRUSH("not table on top of stack.");
  script::StackGuard guard(L);

  // The table's text id becomes the control's name; the numeric GUI id is handled separately by
  // id_in_cpp.
  SetName(read_required_text(L, "id", "no id element."));
  std::string kind =
      read_required_text(L, "kind", "no 'kind' element in table.");
  // A table naming another kind than the constructor's is fatal, e.g. a control built as "button"
  // rejects a "label" table.
  if (kind != kind_) CRUSH("kind is not '" + kind_ + "'.");

  int numeric_id = lua_get_int(L, "id_in_cpp", 0);
  // Both 0 (the default when absent) and -1 keep the automatic id from the constructor.
  if (numeric_id != 0 && numeric_id != -1) id = numeric_id;
  // Loading drops any attached control left from before.
  attached_.reset();
  // Entities loaded below are offset by this rectangle's top-left corner, so it must be read
  // first.
  rect = lua_get_rect(L, "rect", hgeRect(0.0f, 0.0f, 0.0f, 0.0f));
  param_ = lua_get_string(L, "param", "");
  is_container_ = lua_get_bool(L, "is_container", false);
  // The current colour is the default, so a table without color keeps the value the control
  // already has.
  color = lua_get_color_rgba(L, "color", color).GetHWColor();

  on_transform_.LoadFromField(L, "on_transform");
  enter_animation_.LoadFromLuaTable(L, "enter_animation");
  leave_animation_.LoadFromLuaTable(L, "leave_animation");

  // Entities come before the kind's own keys, and the event subscription after them. Nested
  // controls come last, once the rectangle and the kind's keys are set.
  LoadEntities(L, screen_name, screen);
  LoadFromLuaTableSpecial(L, screen_name, screen);
  LoadEventSubscription(L);

  // The pushed field is popped by the guard made at the start of the loader.
  lua_getfield(L, -1, "controls");
  // This control is passed as the parent of the nested controls.
  if (lua_istable(L, -1)) LoadControls(L, gui, this, screen_name, screen);
}

void AControl::LoadEntities(lua_State* L, const std::string& screen_name,
                            AScreen* screen) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, "graphics_entities");
  if (!lua_istable(L, -1)) return;
  // lua_objlen gives the array length, so elements 1..count are read and any non-array keys are
  // skipped.
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    std::shared_ptr<Entity> entity;
    {
      // This guard pops the element before the collision check and the next iteration.
      script::StackGuard element(L);
      lua_rawgeti(L, -1, i);
      // Only a table element can ask for a SyncEntity with sync = true; anything else is loaded as
      // a plain Entity.
      if (lua_istable(L, -1) && lua_get_bool(L, "sync", false))
        entity = std::make_shared<SyncEntity>();
      else
        entity = std::make_shared<Entity>();
      entity->LoadFromLuaTable(L, screen_name);
    }
    // With a null screen there is no check; otherwise an entity named like one of the screen's
    // control ids is fatal.
    if (screen && screen->GetControlIds().count(entity->GetName()))
      CRUSH("entity with id:" + entity->GetName() +
            " collide with control with this id.");
    // Table positions are relative to the control: with rect starting at (100, 50), an entity at
    // (10, 5) ends at (110, 55).
    move_entity(*entity, rect.x1, rect.y1);
    entity->SetOwner(this);
    entities_.push_back(std::move(entity));
  }
}

void AControl::LoadEventSubscription(lua_State* L) {
  script::StackGuard guard(L);
  // Without an on_event table the control listens to nothing, and handler_ and check_location_
  // keep their values.
  lua_getfield(L, -1, "on_event");
  if (!lua_istable(L, -1)) return;
  {
    script::StackGuard names_guard(L);
    lua_getfield(L, -1, "event_names");
    if (!lua_istable(L, -1)) CRUSH("can't find 'event_names' element.");
    int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      std::string name;
      {
        script::StackGuard element(L);
        lua_rawgeti(L, -1, i);
        // A non-text event name is fatal.
        if (!lua_isstring(L, -1)) script::fail_nil_value(kLoaderName);
        name = lua_tostring(L, -1);
      }
      Player* player = Player::Get();
      // A control that subscribes may only be loaded while the player exists.
      CRUSH_ASSERT(player != nullptr,
                   "controls listen to events of the player");
      player->AddEventListener(name, this);
      // Names are kept for ListensTo and for removal in the destructor; a name listed twice is
      // registered and stored twice.
      event_names_.push_back(name);
    }
  }
  // Read from the on_event table, which the outer guard still keeps on top.
  handler_.LoadFromField(L, "handler");
  check_location_ = lua_get_bool(L, "check_location", false);
}

void AControl::LoadFromLuaTableSpecial(lua_State*, const std::string&,
                                       AScreen*) {}

// Linear search over the names registered while loading.
bool AControl::ListensTo(const std::string& event_name) const {
  return std::find(event_names_.begin(), event_names_.end(), event_name) !=
         event_names_.end();
}

bool AControl::IgnoredByLocation() const {
  if (!check_location_) return false;
  std::shared_ptr<IScreen> current = AGameWindow::GetCurrentScreen();
  // No current screen also counts as another screen, so the event is ignored.
  return !current || current->GetId() != screen_name_;
}

bool AControl::AcceptEvent(const Event& event) const {
  // An event the control never registered for is fatal rather than ignored.
  if (!ListensTo(event.name))
    CRUSH("can't find event name '" + event.name + "'.");
  return !IgnoredByLocation();
}

template <typename Answer>
std::optional<Answer> AControl::HandlerAnswer(const Event& event) {
  // Builds the call format from the name and text argument letters, '>' and the letter
  // result_letter gives for Answer.
  static constexpr char kFormat[] = {'s', 's', '>',
                                     script::result_letter<Answer>, '\0'};
  return script::call<Answer>(handler_, kFormat, event.name, event.param);
}
// The template is defined only in this file, so only these three answer types can be used.
template std::optional<std::string> AControl::HandlerAnswer(const Event&);
template std::optional<float> AControl::HandlerAnswer(const Event&);
template std::optional<bool> AControl::HandlerAnswer(const Event&);

void AControl::Render() { RenderCommon(); }

void AControl::RenderCommon() {
  // Entities use only the offset's top-left; rectangle drawing such as RenderMirroredPanel also
  // uses x2 and y2.
  const float dx = render_offset_.x1;
  const float dy = render_offset_.y1;
  const bool shifted = dx != 0.0f || dy != 0.0f;
  for (const auto& entity : entities_) {
    // The shift is undone after drawing, so entity positions are unchanged between frames; a zero
    // offset skips both moves.
    if (shifted) move_entity(*entity, dx, dy);
    entity->Render();
    if (shifted) move_entity(*entity, -dx, -dy);
  }
  if (attached_ && attached_->bVisible) attached_->Render();
  for (const auto& effect : effects_) effect->Render();
}

void AControl::RenderMirroredPanel(hgeSprite& back) {
  const hgeRect& r = render_offset_;
  // For rect x 100..300 and a zero offset, half is 100: the picture fills 100..200 and its mirror
  // 200..300.
  const float half = (rect.x2 - rect.x1) / 2.0f;
  back.SetVertexColor(color);
  back.DrawStretched(rect.x1 + r.x1, rect.y1 + r.y1, rect.x2 + r.x2 - half,
                     rect.y2 + r.y2);
  bool flip_x = false, flip_y = false;
  // The sprite's flip is saved and restored below, so its other users still see the original flip.
  back.GetFlip(&flip_x, &flip_y);
  back.SetFlip(!flip_x, flip_y);
  back.DrawStretched(rect.x1 + r.x1 + half, rect.y1 + r.y1, rect.x2 + r.x2,
                     rect.y2 + r.y2);
  back.SetFlip(flip_x, flip_y);
}

void AControl::Update(float dt) {
  // Indexes, not iterators: script callbacks run from here may clear the
  // lists.
  for (size_t i = 0; i < entities_.size(); ++i) {
    // Holding a copy keeps the entity alive while its own update runs, even if a callback clears
    // the list.
    std::shared_ptr<Entity> entity = entities_[i];
    entity->Update(dt);
  }
  for (size_t i = 0; i < effects_.size(); ++i) {
    std::shared_ptr<IControlEffect> effect = effects_[i];
    effect->Update(dt);
  }
  // Dead effects are removed only after every effect has been updated.
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                [](const std::shared_ptr<IControlEffect>& e) {
                                  return !e->IsAlive();
                                }),
                 effects_.end());
  for (size_t i = 0; i < transforms_.size(); ++i) {
    std::shared_ptr<ITransform> transform = transforms_[i];
    transform->Update(dt);
  }
  // Removing finished transforms lets the weak references in stage_transforms_ expire, which
  // IsDone counts as done.
  transforms_.erase(std::remove_if(transforms_.begin(), transforms_.end(),
                                   [](const std::shared_ptr<ITransform>& t) {
                                     return t->IsFinished();
                                   }),
                    transforms_.end());
}

bool AControl::AttachedIsHint() const {
  return attached_ && attached_->IsHint();
}

void AControl::MouseOver(bool over) {
  if (AttachedIsHint()) attached_->SetHide(!over);
}

void AControl::SetColor(uint32_t new_color) {
  color = new_color;
  // Children and entities take this colour, overwriting their own.
  for (AControl* child : children_) child->SetColor(new_color);
  for (const auto& entity : entities_) entity->SetColor(new_color);
}

void AControl::SetAlpha(float alpha) {
  // Alpha replaces the top byte of the colour; red, green and blue stay.
  color = (color & 0x00FFFFFFu) | hgeColorRGB::Channel(alpha) << 24;
  for (AControl* child : children_) child->SetAlpha(alpha);
  for (const auto& entity : entities_) entity->SetAlpha(alpha);
}

void AControl::SetRenderOffset(const hgeRect& offset) {
  render_offset_ = offset;
  for (AControl* child : children_) child->SetRenderOffset(offset);
}

void AControl::SetHide(bool hide) {
  bVisible = !hide;
  if (hide) {
    // Parks only once. Hiding a parked control does not shift it further, and showing moves back
    // only a parked one. For example, x1 = 100 hides to 10100 (beyond 5000, so parked) and shows
    // back at 100.
    if (!IsParked()) Move(kParkShift, 0.0f);
    if (AttachedIsHint()) attached_->SetHide(true);
  } else if (IsParked()) {
    Move(-kParkShift, 0.0f);
  }
  // This control's Move has already parked every child, so these calls do not move them again;
  // container children move too but keep their own visibility.
  for (AControl* child : children_)
    if (!child->is_container_) child->SetHide(hide);
  for (const auto& entity : entities_) entity->SetHide(hide);
}

void AControl::Move(float dx, float dy) {
  rect.x1 += dx;
  rect.y1 += dy;
  rect.x2 += dx;
  rect.y2 += dy;
  for (AControl* child : children_) child->Move(dx, dy);
  for (const auto& entity : entities_) move_entity(*entity, dx, dy);
  // The kind's hook runs after children and entities have moved.
  OnMove(dx, dy);
}

// Moves the top-left corner to (x, y) and keeps the size.
void AControl::SetPosition(float x, float y) { Move(x - rect.x1, y - rect.y1); }

float AControl::GetShownX() const {
  // A parked control reports its shown x: 10100 gives 100.
  return IsParked() ? rect.x1 - kParkShift : rect.x1;
}

void AControl::SetShownPosition(float x, float y) {
  // A parked control stays parked: the shift is added back to the requested x.
  SetPosition(IsParked() ? x + kParkShift : x, y);
}

void AControl::SetShownRect(float x, float y, float width, float height) {
  const float left = IsParked() ? x + kParkShift : x;
  // Sets only this control's rectangle; unlike SetShownPosition, children and entities do not
  // move.
  SetRect(hgeRect(left, y, left + width, y + height));
}

void AControl::OnTransformFinished(const std::string& callback) {
  // An empty callback name means no callback; otherwise the script function receives the control's
  // name.
  if (!callback.empty()) call_va(callback.c_str(), "s", GetName().c_str());
}

void AControl::OnTransformStep() {
  on_transform_.Call_va("s", GetName().c_str());
  // The step callback runs for this control first, then for each child down the tree.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->OnTransformStep();
}

std::string AControl::ToString() const {
  // Position is given relative to the parent; a control without a parent reports 0, 0.
  const float dx = parent_ ? rect.x1 - parent_->rect.x1 : 0.0f;
  const float dy = parent_ ? rect.y1 - parent_->rect.y1 : 0.0f;
  std::ostringstream out;
  // The rectangle is written as position plus width and height.
  out << "id = \"" << GetName() << "\"\nkind = \"" << kind_ << "\"\nrect = {"
      << rect.x1 << ", " << rect.y1 << ", " << rect.x2 - rect.x1 << ", "
      << rect.y2 - rect.y1 << "}\nparent = {" << dx << " ," << dy
      << "}\nbStatic = " << bStatic << "\nbEnabled = " << bEnabled
      << "\nbVisible = " << bVisible << "\ncolor = " << hex(color >> 24)
      << hex((color >> 16) & 0xFF) << hex((color >> 8) & 0xFF)
      << hex(color & 0xFF) << "\nparam = " << param_ << "\n";
  return out.str() + ToStringSpecial();
}

void AControl::AddChild(AControl* child) {
  // Null, self and children already listed are ignored.
  if (!child || child == this ||
      std::find(children_.begin(), children_.end(), child) != children_.end())
    return;
  children_.push_back(child);
  // The child's rectangle is treated as relative to this control: with the parent at (200, 100), a
  // child at (10, 10) ends at (210, 110).
  child->Move(rect.x1, rect.y1);
  // Leaves the previous parent's list so the child is listed under one parent only.
  if (child->parent_) {
    auto& siblings = child->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child),
                   siblings.end());
  }
  child->parent_ = this;
}

void AControl::SetAttachedControl(std::shared_ptr<AControl> control) {
  attached_ = std::move(control);
}

std::shared_ptr<Entity> AControl::FindEntity(const std::string& id) const {
  // Searches from the back, so the last entity with the name wins.
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it)
    if ((*it)->GetName() == id) return *it;
  return nullptr;
}

void AControl::AddTransform(std::shared_ptr<ITransform> transform) {
  if (transform) transforms_.push_back(std::move(transform));
}

void AControl::ClearTransforms() { transforms_.clear(); }

void AControl::Enter() {
  // The place and alpha from the last leave are restored before the enter stage starts from them.
  RestoreAfterLeave();
  StartStage(enter_animation_);
}

void AControl::Leave() {
  // Only a visible, unparked control with a leave animation records its place, which
  // RestoreAfterLeave puts back.
  if (!leave_animation_.IsEmpty() && bVisible && !IsParked()) {
    left_ = true;
    left_x_ = rect.x1;
    left_y_ = rect.y1;
    // The top byte as a fraction: 0x80 gives 128 / 255, about 0.5.
    left_alpha_ = static_cast<float>(color >> 24) / 255.0f;
  }
  StartStage(leave_animation_);
}

bool AControl::IsDone() {
  // Hidden controls are not updated, so they cannot be waited for.
  if (!bVisible) return true;
  for (const auto& stage : stage_transforms_) {
    auto transform = stage.lock();
    if (transform && !transform->IsFinished()) return false;
  }
  return true;
}

void AControl::StartStage(const ControlStageAnimation& stage) {
  // Cleared first, so a stage that cannot start leaves nothing to wait for and IsDone returns
  // true.
  stage_transforms_.clear();
  if (stage.IsEmpty() || !bVisible || IsParked()) return;
  // The stage starts from the current top-left corner.
  for (auto& transform : stage.Start(*this, rect.x1, rect.y1)) {
    stage_transforms_.push_back(transform);
    // transforms_ holds the strong reference and runs it; the stage list only watches it.
    AddTransform(std::move(transform));
  }
}

void AControl::RestoreAfterLeave() {
  if (!left_) return;
  left_ = false;
  // Position is restored only if the animation moved and the control is not parked; alpha only if
  // it faded.
  if (leave_animation_.HasMotion() && !IsParked())
    SetPosition(left_x_, left_y_);
  if (leave_animation_.HasFade()) SetAlpha(left_alpha_);
}

void AControl::AttachEffect(std::shared_ptr<IControlEffect> effect) {
  if (effect) effects_.push_back(std::move(effect));
}

void AControl::DetachEffects() { effects_.clear(); }
