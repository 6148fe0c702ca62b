/*
 * Owns a screen's GUI objects as shared pointers, with raw hovered, captured and focused pointers
 * into that list. Forget, Clear and DelCtrl keep those pointers either null or pointing to listed
 * objects. Update advances the visible objects over a snapshot of the list. Then, when idle and
 * not suspended, it routes mouse input and keyboard input, in that order. Any callback may add or
 * remove objects, so calls hold a shared copy through Share, re-check IsListed, and rely on
 * changes_ to notice edits.
 */
#include "engine/hge_gui.h"

#include <algorithm>
#include <utility>

#include "platform/hge.h"

hgeGUI::hgeGUI(HGE* hge) : hge_(hge) {}

hgeGUI::~hgeGUI() { Clear(); }

void hgeGUI::AddCtrl(std::shared_ptr<hgeGUIObject> object) {
  if (!object) return;
  // Sets the back-pointer the object uses to reach its list.
  object->gui = this;
  objects_.push_back(std::move(object));
  ++changes_;
}

void hgeGUI::DelCtrl(int id) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [id](const auto& object) { return object->id == id; });
  if (it == objects_.end()) return;
  // Moved out so the object outlives its erasure until Forget and the gui reset are done.
  std::shared_ptr<hgeGUIObject> removed = std::move(*it);
  objects_.erase(it);
  ++changes_;
  Forget(removed.get());
  removed->gui = nullptr;
}

void hgeGUI::Clear() {
  // Swapping empties the list first; the objects are released when removed goes out of scope,
  // after every pointer to them is cleared.
  std::vector<std::shared_ptr<hgeGUIObject>> removed;
  removed.swap(objects_);
  ++changes_;
  hovered_ = captured_ = focused_ = nullptr;
  for (const auto& object : removed) object->gui = nullptr;
}

// The raw pointer stays valid only while the object remains listed.
hgeGUIObject* hgeGUI::GetCtrl(int id) const { return GetCtrlShared(id).get(); }

std::shared_ptr<hgeGUIObject> hgeGUI::GetCtrlShared(int id) const {
  for (const auto& object : objects_)
    if (object->id == id) return object;
  return nullptr;
}

void hgeGUI::SetFocus(int id) {
  for (const auto& object : objects_) {
    // If an object with this id cannot take focus, later objects with the same id are still tried.
    // When none qualifies, the old focus gets Focus(false).
    if (object->id == id && CanFocus(*object)) {
      ChangeFocus(object.get());
      return;
    }
  }
  ChangeFocus(nullptr);
}

int hgeGUI::GetFocus() const { return focused_ ? focused_->id : 0; }

void hgeGUI::Enter() {
  // The copy lets Enter change the list. IsListed skips objects removed meanwhile, and the mode
  // changes only after all calls.
  for (const auto& object : std::vector(objects_))
    if (IsListed(object.get())) object->Enter();
  mode_ = Mode::kEntering;
}

void hgeGUI::Leave() {
  for (const auto& object : std::vector(objects_))
    if (IsListed(object.get())) object->Leave();
  mode_ = Mode::kLeaving;
}

int hgeGUI::Update(float dt) {
  // A callback may add or remove objects (a script changing the screen):
  // walk a snapshot and skip objects that left the list meanwhile.
  const std::vector<std::shared_ptr<hgeGUIObject>> snapshot = objects_;
  // Counts list edits, so the linear IsListed search runs only after a callback has edited the
  // list.
  const unsigned changes = changes_;
  for (const auto& object : snapshot) {
    if (!object->bVisible) continue;
    if (changes_ != changes && !IsListed(object.get())) continue;
    object->Update(dt);
  }
  // While entering or leaving, no input is routed.
  if (mode_ != Mode::kIdle) return FinishStageWhenDone();
  if (input_suspended_ || !hge_) return 0;
  int clicked = RouteMouse();
  int key_clicked = RouteKeyboard();
  return clicked != 0 ? clicked : key_clicked;
}

int hgeGUI::FinishStageWhenDone() {
  // Waits for every object, visible or not. -1 is returned only when a leave finishes.
  for (const auto& object : objects_)
    if (!object->IsDone()) return 0;
  bool leaving = mode_ == Mode::kLeaving;
  mode_ = Mode::kIdle;
  return leaving ? -1 : 0;
}

void hgeGUI::Render() {
  // objects_.size() is re-read each pass, and the shared copy keeps an object that removes itself
  // alive until its Render returns.
  for (size_t i = 0; i < objects_.size(); ++i) {
    std::shared_ptr<hgeGUIObject> object = objects_[i];
    if (object->bVisible) object->Render();
  }
}

void hgeGUI::UpdateHover(float x, float y) {
  hgeGUIObject* hit = nullptr;
  // Walks from the end so the topmost, last-added object wins. Invisible or disabled objects are
  // never hovered.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    hgeGUIObject& object = **it;
    if (object.bVisible && object.bEnabled && object.TestPoint(x, y)) {
      hit = &object;
      break;
    }
  }
  Switch(&hovered_, hit, &hgeGUIObject::MouseOver);
}

int hgeGUI::RouteMouse() {
  float x = 0.0f;
  float y = 0.0f;
  hge_->Input_GetMousePos(&x, &y);
  // Compared with the previous frame, which starts at (0, 0).
  const bool moved = x != mouse_x_ || y != mouse_y_;
  mouse_x_ = x;
  mouse_y_ = y;
  UpdateHover(x, y);

  const bool left_press = hge_->Input_KeyDown(HGEK_LBUTTON);
  const bool right_press = hge_->Input_KeyDown(HGEK_RBUTTON);
  const bool left_release = hge_->Input_KeyUp(HGEK_LBUTTON);
  const bool right_release = hge_->Input_KeyUp(HGEK_RBUTTON);
  const int wheel = hge_->Input_GetMouseWheel();

  // A press captures the hovered object and focuses it if it can take focus.
  if ((left_press || right_press) && hovered_) {
    captured_ = hovered_;
    if (CanFocus(*hovered_)) ChangeFocus(hovered_);
  }

  int clicked = 0;
  // A captured object keeps receiving the mouse even after the pointer leaves it.
  if (hgeGUIObject* target = captured_ ? captured_ : hovered_) {
    std::shared_ptr<hgeGUIObject> keep = Share(target);
    bool handled = false;
    // Each call happens only while no earlier one reported a click and the
    // target is still in the list (a script may have removed it).
    auto deliver = [&](bool happened, auto call) {
      // Order: presses, releases, wheel, move. The first call returning true stops the rest, and
      // its object's id becomes the click.
      if (!handled && happened && IsListed(target)) handled = call();
    };
    deliver(left_press, [&] { return target->MouseLButton(true); });
    deliver(right_press, [&] { return target->MouseRButton(true); });
    deliver(left_release, [&] { return target->MouseLButton(false); });
    deliver(right_release, [&] { return target->MouseRButton(false); });
    deliver(wheel != 0, [&] { return target->MouseWheel(wheel); });
    deliver(moved, [&] {
      // Move coordinates are relative to the object's rect top-left corner.
      return target->MouseMove(x - target->rect.x1, y - target->rect.y1);
    });
    if (handled) clicked = target->id;
  }

  // Capture ends only when both buttons are up, judged by key state rather than release events.
  if (!hge_->Input_GetKeyState(HGEK_LBUTTON) &&
      !hge_->Input_GetKeyState(HGEK_RBUTTON))
    captured_ = nullptr;
  return clicked;
}

int hgeGUI::RouteKeyboard() {
  // Copied: a handler may read input and so relink the engine's list.
  std::vector<hgeInputEvent> events;
  for (const hgeInputEventList* item = hge_->Input_GetFrameEvents(); item;
       item = item->next) {
    const int type = item->event.type;
    if (type == INPUT_KEYDOWN || type == INPUT_KEYUP || type == INPUT_CHAR)
      events.push_back(item->event);
  }

  std::vector<bool> tab_moves;  // true: backwards
  for (const hgeInputEvent& event : events) {
    // Tab without Ctrl or Alt moves the focus, backwards with Shift. The Tab event still reaches
    // CharInput.
    if (event.type == INPUT_KEYDOWN && event.key == HGEK_TAB &&
        (event.flags & (HGEINP_CTRL | HGEINP_ALT)) == 0)
      tab_moves.push_back((event.flags & HGEINP_SHIFT) != 0);
    // Re-shared for every event, since a CharInput call may move the focus or remove the object.
    if (std::shared_ptr<hgeGUIObject> focused = Share(focused_))
      focused->CharInput(event);
  }

  int clicked = 0;
  const int key = hge_->Input_GetKey();
  const int chr = hge_->Input_GetChar();
  // A KeyClick click counts only when the mouse reported none (see Update).
  if (key != 0 || chr != 0) {
    if (std::shared_ptr<hgeGUIObject> focused = Share(focused_))
      if (focused->KeyClick(key, chr)) clicked = focused->id;
  }
  // Tab reaches the focused object first, then moves the focus on.
  for (bool backwards : tab_moves) MoveFocus(backwards);
  return clicked;
}

void hgeGUI::MoveFocus(bool backwards) {
  const int count = static_cast<int>(objects_.size());
  if (count == 0) return;
  int start = -1;
  for (int i = 0; i < count; ++i)
    if (objects_[i].get() == focused_) start = i;
  // A step of count - 1 is -1 modulo count. For example, with 4 objects, going backwards from
  // index 1 gives (1 + 3) % 4 = 0.
  const int step = backwards ? count - 1 : 1;
  // Without a focused object, forwards starts at the first object and
  // backwards at the last.
  int index = start >= 0 ? start : (backwards ? 0 : count - 1);
  // Tries each object at most once. If none can take focus, the focus stays as it was.
  for (int tried = 0; tried < count; ++tried) {
    index = (index + step) % count;
    if (CanFocus(*objects_[index])) {
      ChangeFocus(objects_[index].get());
      return;
    }
  }
}

void hgeGUI::Switch(hgeGUIObject** slot, hgeGUIObject* object,
                    void (hgeGUIObject::*notify)(bool)) {
  // Re-pointing at the same object sends no notifications.
  if (object == *slot) return;
  // Shared before notifying so callbacks cannot free either object. An unlisted object shares as
  // null and gets no call.
  std::shared_ptr<hgeGUIObject> old_object = Share(*slot);
  std::shared_ptr<hgeGUIObject> new_object = Share(object);
  *slot = object;
  if (old_object) (old_object.get()->*notify)(false);
  // The old object's callback may have removed the new one.
  if (new_object && *slot == new_object.get())
    (new_object.get()->*notify)(true);
}

bool hgeGUI::CanFocus(const hgeGUIObject& object) {
  return object.bVisible && object.bEnabled && !object.bStatic;
}

void hgeGUI::Forget(const hgeGUIObject* object) {
  if (hovered_ == object) hovered_ = nullptr;
  if (captured_ == object) captured_ = nullptr;
  if (focused_ == object) focused_ = nullptr;
}

bool hgeGUI::IsListed(const hgeGUIObject* object) const {
  // Null is never listed.
  return object && std::any_of(objects_.begin(), objects_.end(),
                               [object](const auto& listed) {
                                 return listed.get() == object;
                               });
}

std::shared_ptr<hgeGUIObject> hgeGUI::Share(const hgeGUIObject* object) const {
  if (!object) return nullptr;
  // An object that is no longer listed gives null, so callers skip it.
  for (const auto& listed : objects_)
    if (listed.get() == object) return listed;
  return nullptr;
}
