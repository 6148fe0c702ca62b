/*
 * Builds a scene hot spot from its Lua table and drives it through its states. The usual path is
 * kWaiting, then kOpening, then kUsed. When the click handler answers 1, the item waits in kAsking
 * until the scripts call Open. Two global Common records hold the shared settings, one for usable
 * items and one for doors, and settings() picks between them with IsDoor(). LoadCommon must run
 * before the items are loaded, because LoadFromLuaTable takes its first blink timings from those
 * settings. While waiting, Update drives blinking and hover effects. While opening, it waits for
 * the used effect and the front animation to end, then marks the item used and notifies the
 * scripts and the screen.
 */
#include "items/usable_item.h"

#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "entities/animation_ex.h"
#include "items/interactive_item.h"
#include "items/location_support.h"
#include "managers/cursor.h"
#include "managers/icursor_manager.h"
#include "managers/resourse_manager.h"
#include "particles/magic_particles.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script/user_data_lua_table_wrapper.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// An extended front animation restored as used runs to its end in steps
// this long, for at most this many steps (a looping one never ends).
constexpr float kRestoreStep = 1.0f / 60.0f;
constexpr int kMaxRestoreSteps = 100000;

UsableItem::Common g_usable_common;
// Doors blink for 1 second rather than the usable items' 2, with the same 5 second gap and a
// factor of 2.
UsableItem::Common g_door_common{"", 5.0f, 1.0f, 2.0f, "", "", ""};
// The "hand" cursor is made once per run, by the first location giving it.
bool g_hand_cursor_made = false;

// Maps a screen point into the sprite's own space: subtract where it is drawn and add its hot
// spot. For example, drawn at (100, 50) with hot spot (10, 10), a click at (120, 70) tests local
// pixel (30, 30) against the texture area's origin.
bool sprite_hit(const hgeSprite& sprite, float at_x, float at_y, float x,
                float y) {
  float hx = 0.0f, hy = 0.0f;
  sprite.GetHotSpot(&hx, &hy);
  float tx = 0.0f, ty = 0.0f, tw = 0.0f, th = 0.0f;
  sprite.GetTextureArea(&tx, &ty, &tw, &th);
  return sprite_pixel_opaque(sprite, tx, ty, x - at_x + hx, y - at_y + hy);
}

// The animation behind a hot spot: drawn on its own layer, never clicked.
class BackAnimation : public Entity {
 public:
  bool TestPoint(float, float) const override { return false; }
};

// Any exception from the resource manager becomes null, so each caller decides whether a missing
// animation is fatal (front) or only logged (back).
std::shared_ptr<hgeAnimation> find_animation(const std::string& id) {
  try {
    if (g_resource_manager) return g_resource_manager->GetAnimation(id);
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<hgeSprite> UsableItem::FindSprite(const std::string& id) {
  std::shared_ptr<hgeSprite> sprite;
  try {
    if (g_resource_manager) sprite = g_resource_manager->GetSprite(id);
  } catch (...) {
  }
  // The item gets its own copy, so the vertex colours set while blinking and hovering touch no
  // other user of the resource.
  return sprite ? std::make_shared<hgeSprite>(*sprite) : nullptr;
}

void UsableItem::SelectHandCursor(bool hand) {
  // Without the hot spots' own "hand" cursor, nothing is selected at all.
  if (g_hand_cursor_made) g_cursor_manager->Select(hand ? "hand" : "default");
}

UsableItem::Common& UsableItem::usable_common() { return g_usable_common; }
UsableItem::Common& UsableItem::door_common() { return g_door_common; }

void UsableItem::ResetCommon() {
  g_hand_cursor_made = false;
  g_usable_common = Common();
  // Restores the same door defaults the global starts with.
  g_door_common = Common{"", 5.0f, 1.0f, 2.0f, "", "", ""};
}

// Omitted "particles" and event names become empty, and an omitted time_before_next_blink falls
// back to 5. Omitted time_for_blink and blink_factor keep the value an earlier location gave.
void UsableItem::LoadCommon(lua_State* L, bool doors) {
  Common& settings = doors ? g_door_common : g_usable_common;
  settings.particles = lua_get_string(L, "particles", "");
  settings.time_before_next_blink =
      lua_get_float(L, "time_before_next_blink", 5.0f);
  settings.time_for_blink =
      lua_get_float(L, "time_for_blink", settings.time_for_blink);
  settings.blink_factor =
      lua_get_float(L, "blink_factor", settings.blink_factor);
  settings.clicked_event_name = lua_get_string(
      L,
      doors ? "door_item_clicked_event_name" : "usable_item_clicked_event_name",
      "");
  if (doors) {
    settings.is_location_complete =
        lua_get_string(L, "is_location_complete", "");
    settings.fade_to_location = lua_get_string(L, "fade_to_location", "");
  }
  // Only the first location whose "gears_for_cursor_anim" names a loadable animation makes the
  // cursor. The key is ignored after that until ResetCommon.
  if (!g_hand_cursor_made &&
      !lua_get_string(L, "gears_for_cursor_anim", "").empty()) {
    if (std::shared_ptr<hgeAnimation> animation =
            lua_get_anim(L, "gears_for_cursor_anim")) {
      g_cursor_manager->Add("hand", animation, 0.0f);
      g_hand_cursor_made = true;
    }
  }
}

UsableItem::UsableItem(AScreen* screen)
    : screen_(screen), location_(dynamic_cast<LocationScreen*>(screen)) {}

UsableItem::~UsableItem() = default;

// The name is set first because every error message uses it. The position is set before the back
// animation, which copies it. The highlight is loaded before the particle offsets, whose default
// is its centre.
void UsableItem::LoadFromLuaTable(lua_State* L) {
  SetName(lua_get_string(L, "id", "no id"));
  const std::string& id = GetName();
  const std::string screen_id = screen_ ? screen_->GetId() : "";
  const hgeVector at = lua_get_vector(L, "position", hgeVector(0, 0));
  SetPosition(at.x, at.y);
  SetLayer(lua_get_int(L, "layer", 0));
  interact_on_id_ = lua_get_string(L, "interact_on_id", "");
  on_click_handler_.Load(L, "on_click_handler", false);
  state_ = lua_get_int(L, "state", 0);
  ignore_dialog_ = lua_get_string(L, "ignore_dialog", "");
  LoadFrontAnimation(L, screen_id);
  LoadBackAnimation(L, screen_id);
  const std::string highlight = lua_get_string(L, "highlight", "");
  if (!highlight.empty()) {
    highlight_ = FindSprite(highlight);
    if (!highlight_)
      CRUSH(std::string("Can't load highlight for ") +
            (IsDoor() ? "Door" : "Usable") + " Item with id '" + id +
            "' on location :" + screen_id + ".");
  }
  highlight_pos_ = lua_get_vector(L, "highlight_pos", hgeVector(0, 0));
  sound_effect_ = lua_get_string(L, "sound_effect", "");
  lua_call_back_handler_ = lua_get_string(L, "lua_call_back_handler", "");
  // For example, an 80 by 40 highlight makes both particle offsets default to (40, 20). Without a
  // highlight they default to (0, 0).
  const hgeVector centre = highlight_ ? hgeVector(highlight_->GetWidth() / 2,
                                                  highlight_->GetHeight() / 2)
                                      : hgeVector(0, 0);
  hover_particles_name_ = lua_get_string(L, "hover_particles", "");
  hover_particles_offset_ = lua_get_vector(L, "hover_particles_offset", centre);
  particles_name_ = lua_get_string(L, "particles", "");
  particles_offset_ = lua_get_vector(L, "particles_offset", centre);
  // Reads the array part (indices 1 to n) of a list field. A missing or non-table field gives an
  // empty list, and any non-string entry is fatal. The guard restores the stack after
  // lua_getfield.
  auto strings = [&](const char* key) {
    std::vector<std::string> out;
    if (script::field_type(L, key) != LUA_TTABLE) return out;
    script::StackGuard guard(L);
    lua_getfield(L, -1, key);
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      if (lua_type(L, -1) != LUA_TSTRING)
        script::fail_nil_value("UsableItem::LoadFromLuaTable");
      out.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    return out;
  };
  load_entity_extras(L, this);
  // The "hidden_item_idies" list takes precedence. The single "hidden_item_id" is read only when
  // the list is empty.
  hidden_item_ids_ = strings("hidden_item_idies");
  if (hidden_item_ids_.empty()) {
    const std::string one = lua_get_string(L, "hidden_item_id", "");
    if (!one.empty()) hidden_item_ids_.push_back(one);
  }
  prev_click_on_items_ = strings("prev_click_on_items");
  const Common& common = settings();
  blink_countdown_ = common.time_before_next_blink;
  blink_remaining_ = common.time_for_blink;
  const hgeVector effect_at = GetPosition() + particles_offset_;
  // Started at load time at position plus offset. RenderHighlights draws it only while the item is
  // shown.
  own_effect_ = particles_name_.empty()
                    ? nullptr
                    : start_location_effect(particles_name_, effect_at.x,
                                            effect_at.y, true);
}

// The extended animation takes precedence; either stands on its first frame
// until the item is used.
void UsableItem::LoadFrontAnimation(lua_State* L,
                                    const std::string& screen_id) {
  const std::string cannot_load = "Can't load front_anim for item with id '" +
                                  GetName() + "' on location :" + screen_id +
                                  ".";
  // A "front_anim_ex" that is present but not a table is fatal, as is one that loads no current
  // animation.
  const int ex_type = script::field_type(L, "front_anim_ex");
  if (ex_type != LUA_TNIL) {
    if (ex_type != LUA_TTABLE) CRUSH(cannot_load);
    script::StackGuard guard(L);
    lua_getfield(L, -1, "front_anim_ex");
    auto animation = std::make_shared<AnimationEx>();
    animation->LoadFromLuaTable(L, screen_id);
    if (!animation->GetCurrentAnimation()) CRUSH(cannot_load);
    SetAnimationEx(animation);
    // Stopped on frame 0, so the hot spot looks unused until StartFrontAnimation plays it.
    animation->Stop();
    animation->SetFrame(0);
    front_anim_ex_ = std::move(animation);
    has_front_anim_ = true;
    return;
  }
  const std::string front_anim = lua_get_string(L, "front_anim", "");
  if (front_anim.empty()) return;
  std::shared_ptr<hgeAnimation> animation = find_animation(front_anim);
  if (!animation) CRUSH(cannot_load);
  SetAnimation(*animation);
  GetAnimation()->Stop();
  GetAnimation()->ShowFrame(0);
  has_front_anim_ = true;
}

// A back animation that cannot be found is left out with a log line.
void UsableItem::LoadBackAnimation(lua_State* L, const std::string& screen_id) {
  const std::string name = lua_get_string(L, "back_anim", "");
  if (name.empty()) return;
  std::shared_ptr<hgeAnimation> animation = find_animation(name);
  if (!animation) {
    if (g_hge)
      g_hge->System_Log(
          "WARNING: no animation '%s' for the back of item '%s' on location "
          "%s; not shown",
          name.c_str(), GetName().c_str(), screen_id.c_str());
    return;
  }
  back_ = std::make_shared<BackAnimation>();
  back_->SetName(GetName() + " back");
  back_->SetAnimation(*animation);
  const hgeVector at = GetPosition();
  back_->SetPosition(at.x, at.y);
  // The back animation's layer is read separately from the item's "layer", so it can sit behind
  // other entities.
  back_->SetLayer(lua_get_int(L, "back_layer", 0));
}

void UsableItem::UpdateEntities(float dt) {
  Entity::Update(dt);
  if (back_) back_->Update(dt);
}

void UsableItem::Blink() {
  blinking_ = true;
  blink_remaining_ = settings().time_for_blink;
}

void UsableItem::BlinkFor(float seconds) {
  blinking_ = true;
  blink_remaining_ = seconds;
}

// Shown only when every listed search item is already on the panel. An empty list, or a screen
// that is not a location, counts as shown.
bool UsableItem::IsShown() const {
  if (!location_) return true;
  for (const std::string& id : hidden_item_ids_)
    if (!location_->IsSearchItemOnPanel(id)) return false;
  return true;
}

// Pending while any listed hot spot that the location can find is not yet used. Ids the location
// cannot find do not hold the item back.
bool UsableItem::IsPending() const {
  if (!location_) return false;
  for (const std::string& id : prev_click_on_items_) {
    std::shared_ptr<UsableItem> other = location_->FindUsableItem(id);
    if (other && other->GetState() != kUsed) return true;
  }
  return false;
}

bool UsableItem::Hits(const std::shared_ptr<hgeSprite>& sprite,
                      const hgeVector& offset, float x, float y) const {
  if (!sprite) return false;
  const hgeVector at = GetPosition() + offset;
  return sprite_hit(*sprite, at.x, at.y, x, y);
}

bool UsableItem::HitsHighlight(float x, float y) const {
  return Hits(highlight_, highlight_pos_, x, y);
}

hgeVector UsableItem::GetHighlightCentre() const {
  hgeVector at = GetPosition() + highlight_pos_;
  if (highlight_)
    at =
        at + hgeVector(highlight_->GetWidth() / 2, highlight_->GetHeight() / 2);
  return at;
}

bool UsableItem::TestPoint(float x, float y) const {
  // Only a waiting item takes clicks, so a used or opening one lets the click through to what lies
  // beneath.
  return state_ == kWaiting && HitsHighlight(x, y);
}

// Interactive items are searched before evidence. The mouse selection is cleared even when neither
// holds the id.
void UsableItem::ConsumeHeldItem() {
  std::shared_ptr<InteractiveItem> item =
      InteractiveItem::Find(InteractiveItem::kInteractive, interact_on_id_);
  if (!item)
    item = InteractiveItem::Find(InteractiveItem::kEvidence, interact_on_id_);
  if (item) {
    item->SetState(item->DeletedState());
    // Recorded so that a used item never comes back after a restart.
    if (script_function_exists("SaveDataToUserData"))
      call_va("SaveDataToUserData", "ssss",
              screen_ ? screen_->GetId().c_str() : "", item->RecordKey(),
              interact_on_id_.c_str(), "deleted");
  }
  UserDataLuaTableWrapper::SetString("mouse_selection_type", "");
  UserDataLuaTableWrapper::SetString("mouse_selection_id", "");
}

void UsableItem::StartEffectAtHighlight(const std::string& name) {
  if (name.empty()) return;
  const hgeVector at = GetHighlightCentre();
  used_effect_ = start_location_effect(name, at.x, at.y, false);
}

bool UsableItem::OnClick(float x, float y, bool) {
  // Returning false means the click is not consumed. This happens for non-waiting items, for
  // points off the opaque highlight pixels and for hidden items.
  if (state_ != kWaiting || !HitsHighlight(x, y) || !IsShown()) return false;
  const std::string held = user_data_text("mouse_selection_id");
  const bool pending = IsPending();
  const std::string& bad =
      InteractiveItem::common(InteractiveItem::kInteractive).bad_click_effect;
  // With a wrong item held, the cursor shows the hand only when the item is not pending, and the
  // bad-click sound plays. With nothing held and the item not pending, an empty-click event fires
  // with the same sound. With nothing held while pending, nothing happens.
  if (held.empty() || held != interact_on_id_) {
    if (!held.empty()) {
      SelectHandCursor(!pending);
      play_location_sound(bad);
    } else if (!pending) {
      fire_location_event("LOC_EMPTY_USABLEITEM_CLICK", "", this);
      play_location_sound(bad);
    }
    return false;
  }
  if (pending) {
    play_location_sound(bad);
    return false;
  }
  play_location_sound(sound_effect_);
  StartEffectAtHighlight(settings().particles);
  state_ = kAsking;
  g_cursor_manager->Select("default");
  const std::string screen_id = screen_ ? screen_->GetId() : "";
  // An answer of exactly 1 leaves the item in kAsking until the scripts call Open. A missing
  // handler or any other result counts as 0 and opens the item now.
  if (script::call<int>(on_click_handler_, "ss>i", screen_id, GetName())
          .value_or(0) == 1)
    return true;
  Open();
  return true;
}

void UsableItem::Open() {
  // Open is accepted only from waiting or asking, so a second call while opening or used does
  // nothing.
  if (state_ != kWaiting && state_ != kAsking) return;
  StartFrontAnimation();
  state_ = kOpening;
  const Common& common = settings();
  if (!common.clicked_event_name.empty())
    fire_location_event(common.clicked_event_name, GetName(), this);
  ConsumeHeldItem();
  // Records the item among "founded_usable_items" for the screen, alongside the deleted held item
  // recorded by ConsumeHeldItem.
  if (script_function_exists("SaveDataToUserData"))
    call_va("SaveDataToUserData", "ssss",
            screen_ ? screen_->GetId().c_str() : "", "founded_usable_items",
            GetName().c_str(), "");
}

void UsableItem::StartFrontAnimation() {
  if (front_anim_ex_)
    front_anim_ex_->Play();
  else if (has_front_anim_)
    GetAnimation()->Play();
}

bool UsableItem::FrontAnimationPlaying() const {
  if (front_anim_ex_) return front_anim_ex_->IsPlaying();
  return has_front_anim_ && GetAnimation()->IsPlaying();
}

// An extended animation is played and stepped at 1/60 s until it stops. The cap of 100000 steps is
// about 1667 seconds of play, which bounds a looping one. A plain animation jumps straight to its
// last frame.
void UsableItem::RestoreUsed() {
  state_ = kUsed;
  if (front_anim_ex_) {
    front_anim_ex_->Play();
    for (int n = 0; front_anim_ex_->IsPlaying() && n < kMaxRestoreSteps; ++n)
      front_anim_ex_->Update(kRestoreStep);
    front_anim_ex_->Stop();
    return;
  }
  if (!has_front_anim_) return;
  GetAnimation()->Stop();
  GetAnimation()->ShowFrame(GetAnimation()->GetFrames() - 1);
}

void UsableItem::RestoreWaiting() {
  // Only a plain front animation is put back on frame 0 here.
  state_ = kWaiting;
  if (!has_front_anim_) return;
  GetAnimation()->Stop();
  GetAnimation()->ShowFrame(0);
}

// For example, with a 5 second gap and a 2 second blink: the countdown runs 5 s, the blink lasts 2
// s, then the highlight colour is reset to opaque white and the countdown starts again. Update
// calls this only while the item is waiting.
void UsableItem::UpdateBlink(float dt) {
  const Common& common = settings();
  if (blinking_) {
    blink_remaining_ -= dt;
    if (blink_remaining_ <= 0.0f) {
      blink_remaining_ = 0.0f;
      blink_countdown_ = common.time_before_next_blink;
      blinking_ = false;
      if (highlight_) highlight_->SetVertexColor(0xFFFFFFFF);
    }
    return;
  }
  blink_countdown_ -= dt;
  if (blink_countdown_ <= 0.0f) {
    blink_remaining_ = common.time_for_blink;
    blink_countdown_ = common.time_before_next_blink;
    blinking_ = true;
  }
}

// Uses the hover flags that RenderHighlights set on the last frame. The hover effect starts on
// entering and stops emitting on leaving. It is released only once it has died and the pointer is
// still away.
void UsableItem::UpdateHover() {
  if (hovered_ && !was_hovered_ && !hover_particles_name_.empty()) {
    const hgeVector at = GetPosition() + hover_particles_offset_;
    hover_effect_ =
        start_location_effect(hover_particles_name_, at.x, at.y, true);
  } else if (!hovered_ && was_hovered_ && hover_effect_) {
    hover_effect_->StopEmission();
  }
  if (hover_effect_ && !hovered_ && !hover_effect_->IsAlive())
    hover_effect_.reset();
}

void UsableItem::Update(float dt) {
  UpdateEntities(dt);
  if (state_ == kWaiting) {
    UpdateBlink(dt);
    UpdateHover();
    if (hover_effect_) hover_effect_->Update(dt);
    if (own_effect_) own_effect_->Update(dt);
    return;
  }
  if (state_ != kOpening) return;
  // The used effect stops emitting once the front animation ends. The item stays in kOpening until
  // the effect has died out, so its last particles are still drawn.
  if (used_effect_) {
    used_effect_->Update(dt);
    if (!FrontAnimationPlaying()) used_effect_->StopEmission();
    if (used_effect_->IsAlive()) return;
    used_effect_.reset();
  }
  if (FrontAnimationPlaying()) return;
  // The state changes before the callbacks, so scripts and the screen already see the item as
  // used.
  state_ = kUsed;
  CallBackWhenFinished();
  if (screen_) {
    screen_->OnItemEvent(this, "usable_item", "");
    screen_->OnItemEvent(this, "", "check_if_user_can_click_any_item");
  }
}

void UsableItem::CallBackWhenFinished() {
  fire_location_event(
      IsDoor() ? "DOOR_ITEM_ANIMATION_FINISH" : "USABLE_ITEM_ANIMATION_FINISH",
      "", this);
  if (lua_call_back_handler_.empty()) return;
  // A named handler that does not exist as a global function is fatal.
  if (!script_function_exists(lua_call_back_handler_))
    CRUSH("can't find global function by name:" + lua_call_back_handler_);
  call_va(lua_call_back_handler_.c_str(), "s", GetName().c_str());
}

void UsableItem::RenderHighlights(const std::shared_ptr<hgeSprite>& highlight,
                                  const hgeVector& offset) {
  if (!highlight) return;
  const bool shown = IsShown();
  if (shown && own_effect_ && own_effect_->IsAlive()) own_effect_->Render();
  float mx = 0.0f, my = 0.0f;
  if (g_hge) g_hge->Input_GetMousePos(&mx, &my);
  const hgeVector at = GetPosition() + offset;
  // Hovering is ignored while the dialog named by "ignore_dialog" is open. The hover state is
  // computed here, once per render.
  const bool ignored = !ignore_dialog_.empty() && screen_ &&
                       screen_->HasOpenDialog(ignore_dialog_);
  was_hovered_ = hovered_;
  hovered_ = !ignored && sprite_hit(*highlight, at.x, at.y, mx, my);
  if (hovered_ && shown) {
    highlight->SetVertexColor(0xFFFFFFFF);
    highlight->Draw(at.x, at.y);
    if (hover_effect_ && hover_effect_->IsAlive()) hover_effect_->Render();
  }
  // The cursor is switched only when nothing is held and the hand cursor exists, and only on the
  // frames where hovering begins or ends.
  if (user_data_text("mouse_selection_id").empty() && g_hand_cursor_made) {
    if (hovered_ && !was_hovered_) g_cursor_manager->Select("hand");
    if (!hovered_ && was_hovered_) g_cursor_manager->Select("default");
  }
  if (!blinking_) return;
  const Common& common = settings();
  // The ratio runs from 1 down to 0 over the blink. With a factor of 2, alpha is 0 at ratio 1, 1
  // at 0.75, 0 at 0.5 and 1 at 0.25, which gives two pulses. A zero blink time gives alpha 0.
  const float ratio = common.time_for_blink > 0.0f
                          ? blink_remaining_ / common.time_for_blink
                          : 0.0f;
  const float alpha =
      0.5f - 0.5f * std::cos(2 * kPi * common.blink_factor * ratio);
  const uint32_t a =
      static_cast<uint32_t>(std::fmin(1.0f, std::fmax(0.0f, alpha)) * 255);
  highlight->SetVertexColor((a << 24) | 0x00FFFFFF);
  highlight->Draw(at.x, at.y);
  // Reset to opaque white so the next hover draw is not left faded.
  highlight->SetVertexColor(0xFFFFFFFF);
}

void UsableItem::Render() {
  Entity::Render();
  if (state_ == kOpening && used_effect_ && used_effect_->IsAlive())
    used_effect_->Render();
  // Highlights, blinking and hover are drawn only for a waiting item that is not pending. Render
  // does not check IsShown itself: RenderHighlights draws the hover highlight and own effect only
  // while shown, while its blink draw does not check it.
  if (state_ != kWaiting || IsPending()) return;
  RenderHighlights(highlight_, highlight_pos_);
}
