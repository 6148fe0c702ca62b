-- The Gear train's second round: burglars look in at the two windows and
-- the player shoots them with a pistol of six shots; the clockmaker's
-- apprentice looks in too and must be spared. gear_train.lua puts
-- GEAR_TRAIN_FIRE into its sub_games and the two common tables into its
-- screen table. The round never ends by itself: gear_train.lua completes
-- it after enough burglars (GearTrain_OnBanditKill), or its time runs out.

-- The fire sub-game's own table.
GEAR_TRAIN_FIRE = {
  game_type = "fire",
  round_time = 40,
  -- Seconds before the first burglar.
  appere_time = 1,
  show_star = true,
  -- The gun is drawn while the mouse is over the works and the windows.
  gun_rect = { 130, 20, 900, 620 },
  bandits = {
    { id = "burglar_left", sprite = "burglar", highlight = "burglar_highlight",
      position = { 220, 150 } },
    { id = "burglar_right", sprite = "burglar",
      highlight = "burglar_highlight", position = { 804, 150 } },
    { id = "apprentice", sprite = "burglar", highlight = "burglar_highlight",
      position = { 804, 150 }, is_citizen = true },
  },
}

-- What the fire rounds of the screen share (the bandits' settings).
GEAR_TRAIN_FIRE_COMMON = {
  gun_pistols_count = 6,
  kills_to_max = 5,
  probability = 0.8,
  wait_time_min = { 1500, 2500 },
  wait_time_max = { 600, 1200 },
  visible_time_min = { 2500, 3500 },
  visible_time_max = { 1200, 1800 },
  hint_offset = 20,
  field_offset = { 0, 0 },
  gun_recharge_offset = { 0, 0 },
  gun_shoot_effect = "click",
  gun_load_effect = "tick",
  gun_reload_effect = "click_soft",
  appear_effect = "tick",
  bandit_kill_effect = "door",
  citizen_kill_effect = "wrong",
  particle_system = "sparks",
  hint_particle = "",
  gun_load_anim = "gun_sight",
  gun_shoot_anim = "gun_shot",
  gun_recharge_anim = "gun_sight",
  on_bandit_kill = "GearTrain_OnBanditKill",
  on_citizen_kill = "GearTrain_OnCitizenKill",
  on_gun_update_pistols_count = "GearTrain_OnPistols",
}

-- The stars that fly from a shot burglar to the coins' place.
GEAR_TRAIN_STARS = {
}
