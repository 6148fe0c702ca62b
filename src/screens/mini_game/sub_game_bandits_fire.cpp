/*
 * Plays the fire round: bandits and citizens pop up on the field, a gun follows the mouse while it
 * is inside gun_rect, and clicks shoot. LoadCommon reads the settings that every fire round shares
 * into function-local statics. LoadFromLua gives each round its own copies of the gun animations,
 * and the last round destroyed resets the statics. Each Update first waits out the appear delay,
 * then runs the animations, cursor, stars, bandit waves and the gun's state machine. OnClick only
 * records a shot; Shoot resolves it on the next Update.
 */
#include "screens/mini_game/sub_game_bandits_fire.h"

#include <algorithm>
#include <cmath>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/hge_animation.h"
#include "items/bandit.h"
#include "items/location_support.h"
#include "managers/icursor_manager.h"
#include "platform/hge.h"
#include "screens/mini_game/bandit_control.h"
#include "script/stack_guard.h"
#include "script/table_readers.h"

namespace {

// When this many redraws in ChooseBandit still miss, the last draw is kept even though it does not
// fit.
constexpr int kMaxRedraws = 1000;
// Only a bandit drawn in exactly this color counts as aimed at, so one that is tinted or fading
// does not.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Built on first use and shared by every fire round; LoadCommon overwrites it and the last round's
// destructor resets it.
MiniGameScreen::SubGameBanditsFire::Common& fire_settings() {
  static MiniGameScreen::SubGameBanditsFire::Common settings;
  return settings;
}

CollectibleItem::Common& star_settings() {
  static CollectibleItem::Common settings;
  return settings;
}

// A star is made with its flight animation as its picture.
std::string& star_animation_name() {
  static std::string name;
  return name;
}

// The shared settings hold animations of the resource manager: they go
// with the last fire round, before the managers.
int live_rounds = 0;

// Each round plays its own copy, so its frames never move the shared animation; a null animation
// stays null.
std::unique_ptr<hgeAnimation> copy_of(
    const std::shared_ptr<hgeAnimation>& animation) {
  return animation ? std::make_unique<hgeAnimation>(*animation) : nullptr;
}

// A missing animation counts as finished, so gun states that wait for it move on at once.
bool on_last_frame(const hgeAnimation* animation) {
  return !animation || animation->GetFrame() >= animation->GetFrames() - 1;
}

std::shared_ptr<hgeAnimation> required_anim(lua_State* L, const char* key) {
  std::shared_ptr<hgeAnimation> animation = lua_get_anim(L, key);
  if (!animation)
    CRUSH(std::string("Can't load '") + key +
          "' for Bandits. Look at fire_common_data.");
  return animation;
}

float lerp(float a, float b, float r) { return a + (b - a) * r; }

// Without the engine the low bound is returned, so ChooseBandit then always draws index 0.
float random_float(float low, float high) {
  return g_hge ? g_hge->Random_Float(low, high) : low;
}

int random_int(int low, int high) {
  return g_hge ? g_hge->Random_Int(low, high) : low;
}

}  // namespace

using Fire = MiniGameScreen::SubGameBanditsFire;

const Fire::Common& Fire::common() { return fire_settings(); }

const CollectibleItem::Common& Fire::star_common() { return star_settings(); }

Fire::SubGameBanditsFire(MiniGameScreen* owner, int index)
    : SubGame(owner, index, "fire") {
  ++live_rounds;
}

Fire::~SubGameBanditsFire() {
  // A round destroyed while the gun is active gives the cursor back.
  if (gun_active_) g_cursor_manager->SetHidden(false, false);
  // The shared settings go back to their defaults only when no fire round is left.
  if (--live_rounds == 0) {
    fire_settings() = Common();
    star_settings() = CollectibleItem::Common();
    star_animation_name().clear();
  }
}

void Fire::LoadCommon(lua_State* L, int screen_table,
                      const std::string& /*screen_id*/) {
  // The guard restores the stack on return, dropping the fire table left pushed below.
  script::StackGuard guard(L);
  // A negative index is made absolute because the pushes below would shift it; with 5 values on
  // the stack, -2 becomes 4. Pseudo-indices at or below the registry stay as they are.
  if (screen_table < 0 && screen_table > LUA_REGISTRYINDEX)
    screen_table = lua_gettop(L) + screen_table + 1;
  lua_getfield(L, screen_table, "fire_common_data");
  if (!lua_istable(L, -1)) CRUSH("Can't load 'fire_common_data' for bandits.");
  // fire_common_data now sits at -2 and star_common_data at the top; the star table is read and
  // popped, leaving the fire table at the top for every read that follows.
  lua_getfield(L, screen_table, "star_common_data");
  if (!lua_istable(L, -1)) CRUSH("Can't load 'star_common_data' for bandits.");
  CollectibleItem::Common stars;
  CollectibleItem::LoadCommon(L, CoinItem::kKind, &stars);
  const std::string star_animation =
      lua_get_string(L, CoinItem::kKind.fly_animation_key, "");
  lua_pop(L, 1);

  // Everything is gathered in locals and stored at the end, so nothing reaches the shared settings
  // unless every read gets there.
  Common c;
  c.gun_pistols_count = lua_get_int(L, "gun_pistols_count", 0);
  c.kills_to_max = lua_get_int(L, "kills_to_max", 0);
  c.probability = lua_get_float(L, "probability", 0.0f);
  c.wait_time_min = lua_get_vector(L, "wait_time_min", hgeVector(0, 0));
  c.wait_time_max = lua_get_vector(L, "wait_time_max", hgeVector(0, 0));
  c.visible_time_min = lua_get_vector(L, "visible_time_min", hgeVector(0, 0));
  c.visible_time_max = lua_get_vector(L, "visible_time_max", hgeVector(0, 0));
  c.hint_offset = lua_get_float(L, "hint_offset", 0.0f);
  c.field_offset = lua_get_vector(L, "field_offset", hgeVector(0, 0));
  c.gun_recharge_offset =
      lua_get_vector(L, "gun_recharge_offset", hgeVector(0, 0));
  c.gun_shoot_effect = lua_get_string(L, "gun_shoot_effect", "");
  c.gun_load_effect = lua_get_string(L, "gun_load_effect", "");
  c.gun_reload_effect = lua_get_string(L, "gun_reload_effect", "");
  c.bandit_kill_effect = lua_get_string(L, "bandit_kill_effect", "");
  c.citizen_kill_effect = lua_get_string(L, "citizen_kill_effect", "");
  c.particle_system = lua_get_string(L, "particle_system", "");
  c.hint_particle = lua_get_string(L, "hint_particle", "");
  c.gun_load_anim = required_anim(L, "gun_load_anim");
  c.gun_shoot_anim = required_anim(L, "gun_shoot_anim");
  c.gun_recharge_anim = required_anim(L, "gun_recharge_anim");
  c.on_bandit_kill.Load(L, "on_bandit_kill", false);
  c.on_citizen_kill.Load(L, "on_citizen_kill", false);
  c.on_gun_update_pistols_count.Load(L, "on_gun_update_pistols_count", false);
  const std::string appear_effect = lua_get_string(L, "appear_effect", "");

  fire_settings() = std::move(c);
  star_settings() = std::move(stars);
  star_animation_name() = star_animation;
  Bandit::SetAppearEffect(appear_effect);
}

// Reads the sub-game table at the top of the stack. It takes the pistol count and gun animations
// from the shared settings, so LoadCommon must have run first; otherwise the animations stay null.
void Fire::LoadFromLua(lua_State* L, const std::string& screen_id) {
  SubGame::LoadFromLua(L, screen_id);
  appere_time_ = lua_get_float(L, "appere_time", 0.0f);
  // The round stays inactive until this delay drops below 0 in Update.
  appear_delay_ = appere_time_;
  show_star_ = lua_get_bool(L, "show_star", true);
  gun_rect_ = lua_get_rect(L, "gun_rect", hgeRect(0, 0, 0, 0));
  const Common& c = common();
  pistols_ = c.gun_pistols_count;
  load_anim_ = copy_of(c.gun_load_anim);
  shoot_anim_ = copy_of(c.gun_shoot_anim);
  recharge_anim_ = copy_of(c.gun_recharge_anim);

  script::StackGuard guard(L);
  lua_getfield(L, -1, "bandits");
  // Without a "bandits" table the round has no bandits, and Update never shows a wave.
  if (!lua_istable(L, -1)) return;
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    // Pops each entry at the end of its iteration, including the skipped ones.
    script::StackGuard entry_guard(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1)) {
      log_line("WARNING: bandits element " + std::to_string(i) +
               " of fire sub-game " + std::to_string(GetIndex()) +
               " on screen " + screen_id + " is not a table; skipped");
      continue;
    }
    auto bandit = std::make_shared<Bandit>(false, false);
    bandit->Load(L, screen_id);
    // Bandit positions in the table are relative to the field; field_offset moves them onto the
    // screen.
    const hgeVector at = bandit->GetPosition() + c.field_offset;
    bandit->SetPosition(at.x, at.y);
    bandits_.push_back(bandit);
    if (!owner_) continue;
    auto control = std::make_shared<BanditControl>();
    control->SetName(bandit->GetName() + "_bandit_control");
    // Bind at once replaces this rectangle with one over the bandit's picture.
    control->SetRect(hgeRect(0, 0, 128, 32));
    control->Bind(bandit);
    owner_->GetGui()->AddCtrl(control);
    // Hidden and disabled, so only developer mode, which enables every control, makes it usable.
    control->bEnabled = false;
    control->bVisible = false;
  }
}

bool Fire::LoadResources(float) { return true; }

bool Fire::FreeResources(float) {
  // Leaving the screen gives the cursor back, refills the pistols (telling the scripts) and hides
  // every bandit.
  SetGunActive(false);
  SetPistols(common().gun_pistols_count);
  for (const auto& bandit : bandits_) bandit->SetState(Bandit::kHidden);
  return true;
}

void Fire::SyncWithUserData() {}

// Only ClearDone and Reset set started_, so a freshly loaded round stays inactive until one of
// them runs.
bool Fire::IsActive() const { return started_ && appear_delay_ < 0.0f; }

int Fire::GetState() const { return gun_state_; }

void Fire::ClearDone() {
  SubGame::ClearDone();
  // The appear delay starts over, so bandits return only after appere_time again.
  appear_delay_ = appere_time_;
  started_ = true;
}

void Fire::Reset() {
  SubGame::Reset();
  started_ = true;
  appear_delay_ = appere_time_;
  SetPistols(common().gun_pistols_count);
  // Bandits go to waiting rather than hidden; star flights in progress are dropped.
  for (const auto& bandit : bandits_) bandit->SetState(Bandit::kWaiting);
  gun_state_ = kGunReady;
  if (load_anim_) load_anim_->Stop();
  if (shoot_anim_) shoot_anim_->Stop();
  if (recharge_anim_) recharge_anim_->Stop();
  stars_.clear();
}

void Fire::Complete() {
  done_ = true;
  for (const auto& bandit : bandits_) bandit->SetState(Bandit::kHidden);
}

void Fire::SetParam(const std::string& name, float value) {
  // The value is truncated toward zero; the name is passed on as well so the base sees every call.
  if (name == "gun_pistols") SetPistols(static_cast<int>(value));
  SubGame::SetParam(name, value);
}

float Fire::GetParam(const std::string& name) const {
  if (name == "gun_pistols") return static_cast<float>(pistols_);
  return SubGame::GetParam(name);
}

void Fire::SetPistols(int count) {
  pistols_ = count;
  // Every change, refills included, reports the new count to the scripts.
  fire_settings().on_gun_update_pistols_count.Call("i", pistols_);
}

void Fire::SetGunActive(bool active) {
  // The cursor is hidden or shown again only on a real change.
  if (active == gun_active_) return;
  gun_active_ = active;
  g_cursor_manager->SetHidden(active, false);
}

bool Fire::OnClick(int /*control_id*/, float x, float y) {
  if (!gun_active_ || done_) return false;
  // While the gun is shooting or recharging the click is taken but fires nothing.
  if (gun_state_ != kGunReady && gun_state_ != kGunAiming) return true;
  const Common& c = common();
  if (shoot_anim_) shoot_anim_->Play();
  play_location_sound(c.gun_shoot_effect);
  fire_location_effect(c.particle_system, x, y);
  // The shot is resolved by Shoot on the next UpdateGun, not here.
  shot_ = hgeVector(x, y);
  gun_state_ = kGunFired;
  return true;
}

// Draws at random an index whose citizen flag matches `citizen` and that differs from `index`; -1
// for an empty list. With [bandit, citizen, bandit], index 0 and citizen false, draws repeat until
// 2 comes up.
int Fire::ChooseBandit(int index, bool citizen) const {
  const int n = static_cast<int>(bandits_.size());
  if (n == 0) return -1;
  const auto wrong = [&](int i) {
    return i < 0 || i >= n || i == index ||
           bandits_[static_cast<size_t>(i)]->IsCitizen() != citizen;
  };
  int chosen = random_int(0, n - 1);
  for (int redraw = 0; redraw < kMaxRedraws && wrong(chosen); ++redraw)
    chosen = random_int(0, n - 1);
  // An engine drawing outside the range must not index past the list.
  return std::clamp(chosen, 0, n - 1);
}

bool Fire::AnyBanditShown() const {
  return std::any_of(bandits_.begin(), bandits_.end(), [](const auto& b) {
    return b->GetState() != Bandit::kHidden;
  });
}

bool Fire::IsAimedAt(const Bandit& bandit) const {
  return bandit.GetColor() == kOpaqueWhite &&
         bandit.TestPoint(gun_position_.x, gun_position_.y);
}

// The base clock runs first; during the appear delay IsActive is false, so it does not run then.
void Fire::Update(float dt, bool paused) {
  SubGame::Update(dt, paused);
  if (!started_) return;
  if (!IsActive()) {
    appear_delay_ -= dt;
    return;
  }
  for (hgeAnimation* animation :
       {load_anim_.get(), shoot_anim_.get(), recharge_anim_.get()})
    if (animation) animation->Update(dt);
  if (g_hge) g_hge->Input_GetMousePos(&gun_position_.x, &gun_position_.y);
  // The gun is live only over gun_rect, and never while paused or done.
  SetGunActive(!paused && !done_ &&
               gun_rect_.TestPoint(gun_position_.x, gun_position_.y));
  for (const auto& star : stars_) star->Update(dt);

  if (paused) {
    // A pause hides every bandit on each frame; a fresh wave follows once the pause ends.
    for (const auto& bandit : bandits_) bandit->SetState(Bandit::kHidden);
    return;
  }
  if (!AnyBanditShown()) {
    // A new wave starts only when every bandit is hidden.
    if (!done_ && !bandits_.empty()) ShowNextBandits();
  } else {
    for (const auto& bandit : bandits_)
      if (bandit->GetState() != Bandit::kHidden) bandit->Update(dt);
  }
  UpdateGun();
}

void Fire::ShowNextBandits() {
  const Common& c = common();
  // Difficulty grows with the kill streak: r is kills over kills_to_max, capped at 1, and is 1
  // when kills_to_max is 0.
  const float r =
      c.kills_to_max > 0
          ? std::min(1.0f, static_cast<float>(kills_) / c.kills_to_max)
          : 1.0f;
  // The x and y of wait_time_min are the low and high bounds at no kills, and those of
  // wait_time_max the bounds at kills_to_max. With min (2000, 3000), max (500, 1000) and r 0.5,
  // the wait is drawn from 1250 to 2000 ms, that is 1.25 to 2 s.
  const float wait =
      random_float(lerp(c.wait_time_min.x, c.wait_time_max.x, r),
                   lerp(c.wait_time_min.y, c.wait_time_max.y, r)) /
      1000.0f;
  const float visible =
      random_float(lerp(c.visible_time_min.x, c.visible_time_max.x, r),
                   lerp(c.visible_time_min.y, c.visible_time_max.y, r)) /
      1000.0f;
  std::vector<int> chosen;
  last_chosen_ = ChooseBandit(last_chosen_, false);
  chosen.push_back(last_chosen_);
  // A citizen joins with chance 1 - probability (0.3 for 0.7), and never in two waves running.
  const bool with_citizen =
      random_float(0.0f, 1.0f) <= 1.0f - c.probability && !last_had_citizen_;
  // The citizen is drawn excluding the bandit just chosen.
  if (with_citizen) chosen.push_back(ChooseBandit(last_chosen_, true));
  last_had_citizen_ = with_citizen;
  const float appear = Bandit::common().appear_time / 1000.0f;
  for (int i : chosen) {
    Bandit& bandit = *bandits_[static_cast<size_t>(i)];
    bandit.SetTimes(wait, appear, visible);
    bandit.SetStay(false);
    bandit.SetState(Bandit::kWaiting);
    // A zero-time update puts each new state in force at once.
    bandit.Update(0.0f);
  }
}

void Fire::UpdateGun() {
  const Common& c = common();
  switch (gun_state_) {
    case kGunReady:
      for (const auto& bandit : bandits_) {
        if (bandit->GetState() == Bandit::kHidden || !IsAimedAt(*bandit))
          continue;
        gun_state_ = kGunAiming;
        // A gone bandit under the gun still switches to aiming, but without the load animation and
        // sound.
        if (bandit->GetState() != Bandit::kGone) {
          if (load_anim_) load_anim_->Play();
          play_location_sound(c.gun_load_effect);
        }
        break;
      }
      break;
    case kGunFired:
      Shoot();
      break;
    case kGunShooting:
      // Shooting lasts until the shoot animation reaches its last frame; then the gun is ready
      // again while pistols remain, else it recharges.
      if (!on_last_frame(shoot_anim_.get())) break;
      if (pistols_ > 0) {
        gun_state_ = kGunReady;
        break;
      }
      gun_state_ = kGunRecharging;
      if (recharge_anim_) recharge_anim_->Play();
      play_location_sound(c.gun_reload_effect);
      break;
    case kGunRecharging:
      if (!on_last_frame(recharge_anim_.get())) break;
      gun_state_ = kGunReady;
      // A finished recharge refills the pistols to the shared count.
      SetPistols(c.gun_pistols_count);
      break;
    case kGunAiming: {
      const bool aimed =
          std::any_of(bandits_.begin(), bandits_.end(), [&](const auto& b) {
            return b->GetState() != Bandit::kHidden && IsAimedAt(*b);
          });
      // The gun drops back to ready once no shown bandit is under it.
      if (!aimed) gun_state_ = kGunReady;
      break;
    }
    default:
      break;
  }
}

void Fire::Shoot() {
  const Common& c = common();
  const float sx = shot_.x, sy = shot_.y;
  // The hint particle bursts a little right of and hint_offset above the shot.
  fire_location_effect(c.hint_particle, sx + 5.0f, sy - c.hint_offset);
  std::shared_ptr<Bandit> hit;
  // Later bandits are drawn over earlier ones, so the list is searched from the end to hit the
  // topmost first.
  for (auto it = bandits_.rbegin(); it != bandits_.rend(); ++it) {
    if ((*it)->GetState() == Bandit::kHidden) continue;
    if ((*it)->OnClick(sx, sy, true)) {
      hit = *it;
      break;
    }
  }
  if (!hit) {
    // A miss or a citizen hit breaks the kill streak that drives ShowNextBandits' difficulty.
    kills_ = 0;
  } else {
    const bool citizen = hit->IsCitizen();
    if (citizen) {
      kills_ = 0;
      play_location_sound(c.citizen_kill_effect);
    } else {
      ++kills_;
      play_location_sound(c.bandit_kill_effect);
      if (show_star_) MakeStar(sx, sy);
    }
    LuaHandler handler = citizen ? c.on_citizen_kill : c.on_bandit_kill;
    // The script gets the hit one's name and the shot position truncated to whole pixels.
    handler.Call("sii", hit->GetName().c_str(), static_cast<int>(sx),
                 static_cast<int>(sy));
    // A hit ends the wave: every other shown bandit that is not shot is hidden.
    for (const auto& bandit : bandits_)
      if (bandit->GetState() != Bandit::kHidden &&
          bandit->GetState() != Bandit::kShot)
        bandit->SetState(Bandit::kHidden);
  }
  // Each shot spends a pistol, hit or miss.
  SetPistols(pistols_ - 1);
  gun_state_ = kGunShooting;
}

void Fire::MakeStar(float x, float y) {
  lua_State* L = g_lua_state;
  // Needs a Lua state and star settings that LoadCommon filled in.
  if (!L || !star_common().loaded) return;
  std::shared_ptr<CollectibleItem> star;
  {
    script::StackGuard guard(L);
    // A temporary table gives the star the id "starN", N counting from 1 within the round until
    // Reset clears the stars, and the star flight animation as its picture.
    lua_newtable(L);
    const int number = static_cast<int>(stars_.size()) + 1;
    lua_pushstring(L, ("star" + std::to_string(number)).c_str());
    lua_setfield(L, -2, "id");
    lua_pushstring(L, star_animation_name().c_str());
    lua_setfield(L, -2, "animation");
    star = std::make_shared<CollectibleItem>(L, CoinItem::kKind, star_common(),
                                             nullptr, number);
  }
  star->SetPosition(x, y);
  stars_.push_back(star);
  // A click from code: the flight starts where the star lies.
  star->OnClick(-1.0f, -1.0f, true);
}

// Bandits, then stars, then the gun at the mouse position on top, the gun only while it is active.
void Fire::RenderLayer(const std::string& /*value*/) {
  for (const auto& bandit : bandits_)
    if (bandit->GetState() != Bandit::kHidden) bandit->Render();
  for (const auto& star : stars_) star->Render();
  if (!gun_active_) return;
  const float x = gun_position_.x, y = gun_position_.y;
  switch (gun_state_) {
    case kGunReady:
    case kGunAiming:
      if (load_anim_) load_anim_->Draw(x, y);
      break;
    case kGunFired:
    case kGunShooting:
      if (shoot_anim_) shoot_anim_->Draw(x, y);
      break;
    case kGunRecharging:
      if (recharge_anim_)
        recharge_anim_->Draw(x + common().gun_recharge_offset.x,
                             y + common().gun_recharge_offset.y);
      break;
    default:
      break;
  }
}
