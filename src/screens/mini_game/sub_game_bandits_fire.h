// The fire round: bandits and citizens pop up at the windows and the player
// shoots the bandits with a gun of limited pistols, drawn at the mouse
// while it is over the gun's field. A kill sends a star flying to the
// panel; shooting a citizen, or missing, ends the run of kills that makes
// the bandits quicker. The round never wins by itself: the scripts
// complete it, or its time runs out.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "items/collectible_items.h"
#include "screens/mini_game/sub_game.h"
#include "script/lua_handler.h"

class Bandit;
class hgeAnimation;

class MiniGameScreen::SubGameBanditsFire : public MiniGameScreen::SubGame {
 public:
  enum GunState : int {
    kGunReady = 0,
    kGunFired = 1,
    kGunShooting = 2,
    kGunRecharging = 3,
    kGunAiming = 4,
  };

  // Settings every fire round shares, from the screen's
  // "fire_common_data"; times in milliseconds as the table gives them.
  struct Common {
    int gun_pistols_count = 0;
    int kills_to_max = 0;
    float probability = 0.0f;
    hgeVector wait_time_min{0.0f, 0.0f};
    hgeVector wait_time_max{0.0f, 0.0f};
    hgeVector visible_time_min{0.0f, 0.0f};
    hgeVector visible_time_max{0.0f, 0.0f};
    float hint_offset = 0.0f;
    hgeVector field_offset{0.0f, 0.0f};
    hgeVector gun_recharge_offset{0.0f, 0.0f};
    std::string gun_shoot_effect;
    std::string gun_load_effect;
    std::string gun_reload_effect;
    std::string bandit_kill_effect;
    std::string citizen_kill_effect;
    std::string particle_system;
    std::string hint_particle;
    std::shared_ptr<hgeAnimation> gun_load_anim;
    std::shared_ptr<hgeAnimation> gun_shoot_anim;
    std::shared_ptr<hgeAnimation> gun_recharge_anim;
    LuaHandler on_bandit_kill;
    LuaHandler on_citizen_kill;
    LuaHandler on_gun_update_pistols_count;
  };
  static const Common& common();
  // The stars' settings, from the screen's "star_common_data" (read as a
  // coin's common data).
  static const CollectibleItem::Common& star_common();

  // `owner` may be null (a round read outside a screen): its bandits then
  // get no controls.
  SubGameBanditsFire(MiniGameScreen* owner, int index);
  ~SubGameBanditsFire() override;

  // Reads "fire_common_data" and "star_common_data" from the screen table
  // (the table at `screen_table`); missing ones, and missing gun
  // animations, are fatal. The fire "appear_effect" becomes the bandits'.
  static void LoadCommon(lua_State* L, int screen_table,
                         const std::string& screen_id);

  // Reads the round's table at the top of the stack: "round_time",
  // "appere_time", "show_star", "gun_rect" and "bandits", each bandit with
  // its developer control on the owner's GUI list.
  void LoadFromLua(lua_State* L, const std::string& screen_id) override;
  bool FreeResources(float dt) override;
  bool LoadResources(float dt) override;
  // Fires the gun when it is over its field and ready; a click while it
  // shoots or recharges is swallowed.
  bool OnClick(int control_id, float x, float y) override;
  void RenderLayer(const std::string& value) override;
  void Update(float dt, bool paused) override;
  void SyncWithUserData() override;
  // Started and past the delay before the first bandit.
  bool IsActive() const override;
  // The gun state.
  int GetState() const override;
  void ClearDone() override;
  void Reset() override;
  void Complete() override;
  // "gun_pistols" sets the pistol count (truncated) and tells the scripts.
  void SetParam(const std::string& name, float value) override;
  float GetParam(const std::string& name) const override;

  // The index of a bandit other than `index` whose citizen flag is
  // `citizen`, drawn with the engine's random numbers; after 1000 redraws
  // the last draw is taken whatever it is.
  int ChooseBandit(int index, bool citizen) const;

  const std::vector<std::shared_ptr<Bandit>>& GetBandits() const {
    return bandits_;
  }
  const std::vector<std::shared_ptr<CollectibleItem>>& GetStars() const {
    return stars_;
  }
  int GetPistols() const { return pistols_; }
  int GetKills() const { return kills_; }
  bool IsGunActive() const { return gun_active_; }
  bool IsStarted() const { return started_; }

 private:
  void SetPistols(int count);
  void SetGunActive(bool active);
  bool AnyBanditShown() const;
  // The gun's sight over the bandit's highlight, counted only once it has
  // fully faded in.
  bool IsAimedAt(const Bandit& bandit) const;
  void ShowNextBandits();
  void UpdateGun();
  void Shoot();
  void MakeStar(float x, float y);

  std::vector<std::shared_ptr<Bandit>> bandits_;
  std::vector<std::shared_ptr<CollectibleItem>> stars_;
  float appere_time_ = 0.0f;
  float appear_delay_ = 0.0f;
  bool started_ = false;
  bool show_star_ = true;
  hgeRect gun_rect_{0.0f, 0.0f, 0.0f, 0.0f};
  int gun_state_ = kGunReady;
  int pistols_ = 0;
  int kills_ = 0;
  hgeVector shot_{0.0f, 0.0f};
  hgeVector gun_position_{0.0f, 0.0f};
  bool gun_active_ = false;
  int last_chosen_ = -1;
  // The first appearance after loading never brings a citizen.
  bool last_had_citizen_ = true;
  // Each round plays its own copies of the shared animations.
  std::unique_ptr<hgeAnimation> load_anim_;
  std::unique_ptr<hgeAnimation> shoot_anim_;
  std::unique_ptr<hgeAnimation> recharge_anim_;
};
