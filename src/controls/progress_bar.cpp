/*
 * Moves a bar's shown value towards its target on each update, crossing the whole 0..1 range in
 * time_to_fill milliseconds. SetValue jumps both values at once and stops any motion.
 * SetValueAnimated changes only the target and starts the animated particles at the fill edge.
 * While the bar moves, Update steps the value, repeats the change sound on the bar's own screen
 * and drags the edge particles along. Render draws the back sprite, a cropped middle sprite for
 * the shown fraction, the front sprite, then the particles.
 */
#include "controls/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "app/agame_window.h"
#include "app/game.h"
#include "app/globals.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "events/event.h"
#include "managers/audio_manager.h"
#include "screens/iscreen.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

// Returns a private copy of the named particle system, so this bar's updates and relocations
// change only its own copy; an absent field gives null.
std::shared_ptr<hgeParticleSystem> OwnedParticles(lua_State* L,
                                                  const char* key) {
  std::shared_ptr<hgeParticleSystem> shared = lua_get_particle(L, key, {});
  if (!shared) return nullptr;
  return std::make_shared<hgeParticleSystem>(*shared);
}

}  // namespace

ProgressBar::ProgressBar() : AControl("progress") {}

ProgressBar::~ProgressBar() = default;

void ProgressBar::LoadFromLuaTableSpecial(lua_State* L,
                                          const std::string& screen_name,
                                          AScreen* screen) {
  AControl::LoadFromLuaTableSpecial(L, screen_name, screen);
  back_ = lua_get_sprite(L, "back_sprite", true);
  middle_ = lua_get_sprite(L, "middle_sprite", true);
  front_ = lua_get_sprite(L, "front_sprite", true);
  time_to_fill_ = lua_get_int(L, "time_to_fill", 1000);
  // The value is kept as read; the check in Step is what keeps it from being divided by.
  if (time_to_fill_ <= 0) {
    g_hge->System_Log(
        "progress '%s': time_to_fill %d is not positive, the "
        "bar jumps to its values",
        GetName().c_str(), time_to_fill_);
  }
  got_max_call_back_.LoadFromField(L, "got_max_call_back");
  on_change_value_snd_ = lua_get_string(L, "on_change_value_snd", "");
  // Any other string, including a misspelt one, selects bottom to top.
  fill_type_ =
      lua_get_string(L, "fill_type", "left_to_right") == "left_to_right"
          ? kLeftToRight
          : kBottomToTop;
  particles_ = OwnedParticles(L, "particles");
  particles_anim_ = OwnedParticles(L, "particles_anim");
  // Loaded last, so the bar starts at rest at this value; a NaN here leaves both values as they
  // were.
  SetValue(lua_get_float(L, "value", 0.0f));
}

// True, after a log line, only for NaN; infinities pass and are clamped to 0 or 1 by the callers.
bool ProgressBar::Refused(float value, const char* operation) const {
  if (!std::isnan(value)) return false;
  g_hge->System_Log("progress '%s': %s refused a value that is no number",
                    GetName().c_str(), operation);
  return true;
}

void ProgressBar::SetValue(float value) {
  if (Refused(value, "SetValue")) return;
  // Clearing moving_ also cancels a running animation and hides the animated particles, which
  // Render draws only while the bar moves.
  target_ = current_ = std::clamp(value, 0.0f, 1.0f);
  moving_ = 0;
}

void ProgressBar::SetValueAnimated(float value) {
  if (Refused(value, "SetValueAnimated")) return;
  value = std::clamp(value, 0.0f, 1.0f);
  // An unchanged target neither restarts the motion nor retriggers the particle burst.
  if (value == target_) return;
  target_ = value;
  if (particles_anim_) {
    // The burst starts where the edge particles are, if there are any, otherwise at the computed
    // fill edge.
    float x = EdgeX(), y = MiddleY();
    if (particles_) particles_->GetPosition(&x, &y);
    particles_anim_->StartAt(x, y);
  }
  moving_ = 1;
}

// Compares the current screen's id with the screen name stored at load; false when no screen is
// current.
bool ProgressBar::OnOwnScreen() const {
  std::shared_ptr<IScreen> current = AGameWindow::GetCurrentScreen();
  return current && current->GetId() == screen_name_;
}

void ProgressBar::Update(float dt) {
  // A script pause freezes everything, including the common update and both particle systems.
  if (Game::IsClockPausedByScript()) return;
  AControl::Update(dt);
  // At rest only the edge particles keep running; the sound timer and the animated particles stay
  // frozen.
  if (!moving_) {
    if (particles_) particles_->Update(dt);
    return;
  }
  Step(dt);
  PlaySound(dt);
  if (particles_) {
    particles_->Update(dt);
    // Relocated after the step, so the emitter follows the edge at its new value.
    particles_->Relocate(EdgeX(), MiddleY(), false);
  }
  if (particles_anim_) particles_anim_->Update(dt);
}

// Example: with time_to_fill 500 and dt 0.02 the step is 0.04, so a move from 0.2 to 0.5 takes 8
// updates; the eighth would reach 0.52 and is snapped back to 0.5.
void ProgressBar::Step(float dt) {
  // Without a positive fill time the bar crosses the whole range at once.
  const float step = time_to_fill_ > 0
                         ? dt * 1000.0f / static_cast<float>(time_to_fill_)
                         : 1.0f;
  if (target_ > current_) {
    current_ += step;
    if (target_ <= current_) {
      current_ = target_;
      moving_ = 0;
      // Only an upward move that ends at 1 calls the script, with the bar's name and value;
      // SetValue never calls it.
      if (current_ >= 1.0f)
        got_max_call_back_.Call_va("sf", GetName().c_str(),
                                   static_cast<double>(current_));
    }
  } else if (target_ < current_) {
    current_ -= step;
    if (target_ >= current_) {
      current_ = target_;
      moving_ = 0;
    }
  } else {
    moving_ = 0;
  }
}

// The sound is played again once its returned length has run out, so it repeats back to back while
// the bar moves. Off its own screen nothing plays. The timer only runs during movement, so a sound
// still running when a move ends is counted down during the next move.
void ProgressBar::PlaySound(float dt) {
  if (on_change_value_snd_.empty()) return;
  if (sound_timer_ <= 0.0f) {
    if (OnOwnScreen())
      sound_timer_ = g_audio_manager->PlayEffectGetLength(on_change_value_snd_);
  }
  if (sound_timer_ > 0.0f) sound_timer_ -= dt;
}

void ProgressBar::Render() {
  // The render offset is added corner by corner to the layout rectangle.
  const hgeRect& o = render_offset_;
  const float x1 = rect.x1 + o.x1, y1 = rect.y1 + o.y1;
  const float x2 = rect.x2 + o.x2, y2 = rect.y2 + o.y2;
  if (back_) back_->DrawStretched(x1, y1, x2, y2);
  if (middle_ && current_ > 0.0f) {
    float tx, ty, tw, th;
    middle_->GetTextureArea(&tx, &ty, &tw, &th);
    // Example: current 0.25 on a bar from x 100 to 300 uses the left quarter of the texture,
    // stretched from 100 to 150 plus the offset.
    const float c = current_;
    if (fill_type_ == kLeftToRight) {
      hgeSprite part(middle_->GetTexture(), tx, ty, tw * c, th);
      part.DrawStretched(x1, y1, rect.x1 + (rect.x2 - rect.x1) * c + o.x2, y2);
    } else {
      // Bottom to top keeps the lower part of the texture: for 0.25 it takes the last quarter of
      // its height and draws it over the lowest quarter of the bar.
      hgeSprite part(middle_->GetTexture(), tx, ty + th * (1.0f - c), tw,
                     th * c);
      part.DrawStretched(x1, rect.y1 + (rect.y2 - rect.y1) * (1.0f - c) + o.y1,
                         x2, y2);
    }
  }
  if (front_) front_->DrawStretched(x1, y1, x2, y2);
  if (particles_) particles_->Render();
  if (particles_anim_ && moving_) particles_anim_->Render();
  RenderCommon();
}

void ProgressBar::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  // A missing handler answer leaves the bar untouched.
  std::optional<float> answer = HandlerAnswer<float>(event);
  if (!answer) return;
  const float value = *answer;
  // Off its own screen the bar takes the value at once, so it already shows that value on its
  // first frame there.
  if (OnOwnScreen())
    SetValueAnimated(value);
  else
    SetValue(value);
}

std::string ProgressBar::ToStringSpecial() const {
  return "time_to_fill = " + std::to_string(time_to_fill_) +
         "\ngot_max_call_back = " + got_max_call_back_.name() +
         "\nvalue current = " + std::to_string(current_) +
         "\nvalue = " + std::to_string(target_);
}

}  // namespace Controls
