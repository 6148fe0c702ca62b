/*
 * Runs one bandit through a timed cycle held in state_ and timer_. Update moves it from waiting
 * through fading in, visible and gone against the times given to SetTimes. OnClick turns a hit
 * into the shot state, and UpdateShot sends it back to hidden once the shot animation ends. The
 * shared settings are one function-local Common that LoadCommon replaces and every bandit reads
 * through common(). With the gun, the bandit hides the game cursor over its highlight and draws
 * the load or shoot animation at the mouse instead; cursor_hidden_ records whether it hid the
 * cursor, so the destructor, SetState and the updates can show it again.
 */
#include "items/bandit.h"

#include <algorithm>

#include "app/crush_exception.h"
#include "app/debug.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "engine/hge_sprite.h"
#include "engine/texture_pixel.h"
#include "items/location_support.h"
#include "managers/iaudio_manager.h"
#include "managers/icursor_manager.h"
#include "managers/resourse_manager.h"
#include "platform/hge.h"
#include "script/table_readers.h"

namespace {

// Empty names are skipped, so an unset effect key in the common data plays nothing.
void play_effect(const std::string& name) {
  if (!name.empty()) g_audio_manager->PlayEffect(name);
}

// Returns null when the common data has no such animation, which is why each use of load_anim_ and
// shoot_anim_ checks it first.
std::unique_ptr<hgeAnimation> copy_of(
    const std::shared_ptr<hgeAnimation>& animation) {
  return animation ? std::make_unique<hgeAnimation>(*animation) : nullptr;
}

// One instance for the whole program, created on first use; LoadCommon and ForgetCommon overwrite
// it in place.
Bandit::Common& common_settings() {
  static Bandit::Common settings;
  return settings;
}

}  // namespace

const Bandit::Common& Bandit::common() { return common_settings(); }

// Fields are gathered in a local Common and moved in only at the end, after both required gun
// animations were found. Bandits already built keep the animation copies taken in their
// constructor.
void Bandit::LoadCommon(lua_State* L) {
  Common c;
  c.gun_load_anim = lua_get_anim(L, "gun_load_anim");
  if (!c.gun_load_anim)
    CRUSH(
        "Can't load 'gun_load_anim' for Bandits. Look at "
        "bandit_common_data.");
  c.gun_shoot_anim = lua_get_anim(L, "gun_shoot_anim");
  if (!c.gun_shoot_anim)
    CRUSH(
        "Can't load 'gun_shoot_anim' for Bandits. Look at "
        "bandit_common_data.");
  c.particle_system = lua_get_string(L, "particle_system", "");
  c.fire_event_on_bandit_kill =
      lua_get_string(L, "fire_event_on_bandit_kill", "");
  c.hint_particle = lua_get_string(L, "hint_particle", "");
  c.hint_offset = lua_get_float(L, "hint_offset", 0.0f);
  c.load_effect = lua_get_string(L, "load_effect", "");
  c.click_effect = lua_get_string(L, "click_effect", "");
  c.appear_effect = lua_get_string(L, "appear_effect", "");
  c.miss_effect = lua_get_string(L, "miss_effect", "");
  c.field_offset = lua_get_vector(L, "field_offset", hgeVector(0, 0));
  c.wait_time = lua_get_vector(L, "wait_time", hgeVector(0, 0));
  c.appear_time = lua_get_float(L, "appear_time", 0.0f);
  c.visible_time = lua_get_vector(L, "visible_time", hgeVector(0, 0));
  common_settings() = std::move(c);
}

void Bandit::ForgetCommon() { common_settings() = Common(); }

void Bandit::SetAppearEffect(const std::string& effect) {
  common_settings().appear_effect = effect;
}

// The copies come from whatever common data is loaded now, so LoadCommon must come first for the
// gun animations to exist.
Bandit::Bandit(bool gun, bool events) : gun_(gun), events_(events) {
  load_anim_ = copy_of(common().gun_load_anim);
  shoot_anim_ = copy_of(common().gun_shoot_anim);
}

// Only a gun bandit that hid the cursor itself gives it back.
Bandit::~Bandit() {
  if (cursor_hidden_ && gun_) ShowCursor();
}

void Bandit::Load(lua_State* L, const std::string& location_id) {
  LoadFromLuaTable(L, location_id);
  const std::string highlight = lua_get_string(L, "highlight", "");
  // A missing resource manager is treated like a missing sprite name, which is fatal.
  std::shared_ptr<hgeSprite> sprite =
      highlight.empty() || !g_resource_manager
          ? nullptr
          : g_resource_manager->GetSprite(highlight);
  if (!sprite)
    CRUSH("Can't load highlight sprite for Bandit with id '" + GetName() +
          "' on location :" + location_id + ".");
  // The bandit keeps its own copy of the sprite, so the vertex colour set by SetBothAlpha changes
  // only this bandit's highlight.
  highlight_ = std::make_shared<hgeSprite>(*sprite);
  highlight_pos_ = lua_get_vector(L, "highlight_pos", hgeVector(0, 0));
  citizen_ = lua_get_bool(L, "is_citizen", false);
}

void Bandit::SetState(int state) {
  state_ = state;
  switch (state) {
    // Hiding ends the cycle: the timer restarts from zero for the next wait, and a cursor hidden
    // by this bandit is shown again unless an interactive item is held.
    case kHidden:
      timer_ = 0.0f;
      hovered_ = false;
      if (cursor_hidden_ && !interactive_item_held() && gun_) ShowCursor();
      cursor_hidden_ = false;
      break;
    // Waiting starts fully transparent; the timer is not reset here, so it keeps counting from the
    // last hide.
    case kWaiting:
      SetBothAlpha(0.0f);
      break;
    case kVisible:
      SetBothAlpha(1.0f);
      break;
    default:
      break;
  }
}

void Bandit::SetTimes(float wait, float appear, float visible) {
  wait_time_ = wait;
  appear_time_ = appear;
  visible_time_ = visible;
}

void Bandit::SetBothAlpha(float alpha) {
  // The alpha is clamped to 0..1 and rounded to a byte in the top bits over white; 0.5 gives 128,
  // so the colour is 0x80FFFFFF, set on both the entity and the highlight.
  const uint32_t a =
      static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  const uint32_t color = (a << 24) | 0x00FFFFFFu;
  SetColor(color);
  if (highlight_) highlight_->SetVertexColor(color);
}

hgeVector Bandit::MousePosition() const {
  float x = 0.0f, y = 0.0f;
  if (g_hge) g_hge->Input_GetMousePos(&x, &y);
  return hgeVector(x, y);
}

// Per-pixel hit on the highlight sprite, placed at the entity's position plus highlight_pos_, with
// its rotation and horizontal scale; with no highlight nothing is hit.
bool Bandit::TestPoint(float x, float y) const {
  if (!highlight_) return false;
  float hs = 1.0f, vs = 1.0f;
  GetScale(&hs, &vs);
  float fx, fy, fw, fh;
  highlight_->GetTextureArea(&fx, &fy, &fw, &fh);
  return sprite_pixel_hit(*highlight_, fx, fy, GetPosition() + highlight_pos_,
                          GetRotation(), hs, x, y);
}

bool Bandit::IsUnderMouse() const {
  const hgeVector mouse = MousePosition();
  return TestPoint(mouse.x, mouse.y) && !current_screen_has_open_dialog();
}

void Bandit::HideCursor() { g_cursor_manager->SetHidden(true, true); }

void Bandit::ShowCursor() { g_cursor_manager->SetHidden(false, true); }

void Bandit::Update(float dt) {
  // Phase ends are cumulative; with wait 2, appear 0.5, visible 3 and the fixed gone time 0.5 they
  // fall at 2, 2.5, 5.5 and 6.
  const float t1 = wait_time_, t2 = t1 + appear_time_, t3 = t2 + visible_time_,
              t4 = t3 + gone_time_;
  switch (state_) {
    case kWaiting:
      Entity::Update(dt);
      timer_ += dt;
      // Set directly, not through SetState, so the alpha stays at zero until the fade computes it.
      if (timer_ >= t1) state_ = kFadingIn;
      break;
    case kFadingIn:
      Entity::Update(dt);
      timer_ += dt;
      if (timer_ >= t2) {
        SetBothAlpha(1.0f);
        play_effect(common().appear_effect);
        state_ = kVisible;
      } else {
        // At timer 2.25 with the times above the alpha is 0.25 / 0.5 = 0.5; a zero appear time
        // shows the bandit opaque.
        SetBothAlpha(appear_time_ > 0.0f ? (timer_ - t1) / appear_time_ : 1.0f);
      }
      break;
    case kVisible:
      Entity::Update(dt);
      timer_ += dt;
      // While stay_ is set the bandit stays visible past its time.
      if (timer_ >= t3 && !stay_) SetState(kGone);
      break;
    case kGone:
      // The gone phase does not update the entity.
      timer_ += dt;
      if (timer_ >= t4) SetState(kHidden);
      break;
    case kShot:
      UpdateShot(dt);
      return;
    default:
      return;
  }
  // Hover handling runs only in the shown phases and only while no interactive item is held.
  if (state_ >= kFadingIn && state_ <= kGone && !interactive_item_held())
    UpdateHover(dt);
}

void Bandit::UpdateShot(float dt) {
  // The shot animation plays on only while a gun bandit is under the mouse; once it stops or the
  // mouse leaves, the cursor is shown and the bandit hides.
  if (gun_ && IsUnderMouse()) {
    if (!cursor_hidden_) HideCursor();
    cursor_hidden_ = true;
    if (shoot_anim_) {
      shoot_anim_->Update(dt);
      if (shoot_anim_->IsPlaying()) return;
    }
  }
  if (gun_) ShowCursor();
  cursor_hidden_ = false;
  SetState(kHidden);
}

void Bandit::UpdateHover(float dt) {
  if (IsUnderMouse()) {
    // The load animation and sound start only on the first frame of a hover, and not on a bandit
    // that is gone.
    if (!hovered_ && gun_ && state_ != kGone) {
      if (load_anim_) load_anim_->Play();
      play_effect(common().load_effect);
    }
    hovered_ = true;
    if (gun_ && !cursor_hidden_) HideCursor();
    cursor_hidden_ = true;
    // Even with cursor_hidden_ already set, a cursor the manager reports as shown is hidden again.
    if (!g_cursor_manager->IsHidden()) HideCursor();
  } else {
    hovered_ = false;
    // Leaving rewinds the load animation to its first frame so the next hover starts it anew.
    if (gun_ && state_ != kGone && load_anim_) {
      load_anim_->Stop();
      load_anim_->ShowFrame(0);
    }
    if (cursor_hidden_ && gun_) ShowCursor();
    cursor_hidden_ = false;
  }
  if (gun_) {
    if (load_anim_) load_anim_->Update(dt);
    if (shoot_anim_) shoot_anim_->Update(dt);
  }
}

bool Bandit::OnClick(float x, float y, bool /*pressed*/) {
  if (interactive_item_held() || state_ == kHidden || state_ == kWaiting)
    return false;
  const Common& c = common();
  // The hit is tested at the current mouse position, while the effects start at the click
  // coordinates passed in.
  const hgeVector mouse = MousePosition();
  if (state_ == kFadingIn || state_ == kVisible) {
    if (!TestPoint(mouse.x, mouse.y)) return false;
    // Clearing stay_ lets the bandit leave the visible phase.
    stay_ = false;
    if (gun_) {
      if (shoot_anim_) shoot_anim_->Play();
      play_effect(c.click_effect);
    }
    if (events_) {
      if (!c.fire_event_on_bandit_kill.empty())
        fire_location_event(c.fire_event_on_bandit_kill, "", this);
      fire_location_event("LOCATION_HINT_FULL", "", this);
    }
    if (gun_ && !c.particle_system.empty())
      fire_location_effect(c.particle_system, x, y);
    // A click at x 100 puts the hint at 160, one at 1000 at 940, one at 500 leaves it at 500; it
    // is raised by hint_offset.
    if (gun_ && !c.hint_particle.empty()) {
      // Kept on screen near the edges.
      const float px = x <= 120.0f ? x + 60.0f : x >= 950.0f ? x - 60.0f : x;
      fire_location_effect(c.hint_particle, px, y - c.hint_offset);
    }
    // Set directly so that the timer, hover and cursor flags stay as they are for UpdateShot.
    state_ = kShot;
    return true;
  }
  // A click on a gone bandit plays the miss sound, starts the particles even without the gun,
  // switches to the shot state and returns false.
  if (state_ == kGone) {
    if (!TestPoint(mouse.x, mouse.y)) return false;
    if (gun_) {
      if (shoot_anim_) shoot_anim_->Play();
      play_effect(c.miss_effect);
    }
    if (!c.particle_system.empty())
      fire_location_effect(c.particle_system, x, y);
    state_ = kShot;
    return false;
  }
  return false;
}

void Bandit::DrawHighlight() const {
  if (!highlight_) return;
  float hs = 1.0f, vs = 1.0f;
  GetScale(&hs, &vs);
  const hgeVector at = GetPosition() + highlight_pos_;
  highlight_->DrawTransformed(at.x, at.y, GetRotation(), hs, vs);
}

void Bandit::Render() {
  // In developer mode the highlight and entity are drawn in every state, on top of the normal
  // drawing below.
  if (IsDeveloperMode()) {
    DrawHighlight();
    Entity::Render();
  }
  const hgeVector mouse = MousePosition();
  if (state_ >= kFadingIn && state_ <= kGone) {
    const bool hovered = !interactive_item_held() && IsUnderMouse();
    if (hovered && state_ != kGone) DrawHighlight();
    // A gone bandit is no longer drawn, though it can still be hovered and clicked.
    if (state_ != kGone) Entity::Render();
    // The load animation follows the mouse in place of the hidden cursor.
    if (hovered && gun_ && load_anim_) load_anim_->Draw(mouse.x, mouse.y);
  } else if (state_ == kShot && gun_ && shoot_anim_) {
    shoot_anim_->Draw(mouse.x, mouse.y);
  }
}
