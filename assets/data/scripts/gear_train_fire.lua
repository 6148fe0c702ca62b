-- The Gear train's second round: burglars look in at the two round
-- windows of the clock tower and the player shoots them with a pistol of
-- six shots, which reloads by itself once empty; the clockmaker's
-- apprentice climbs up behind the clock face now and then and must be
-- spared. Each burglar shot leaves a brass star that flies to the bar
-- below the works. gear_train.lua puts GEAR_TRAIN_FIRE into its sub_games
-- and the two common tables into its screen table. The round never ends by
-- itself: gear_train.lua completes it after enough burglars
-- (GearTrain_OnBanditKill), or its time runs out.
--
-- Pictures and sounds: the bandit atlas (tools/make_bandit.sh, group 14 of
-- dynamic.res) and tools/make_sounds.sh.

-- The fire sub-game's own table.
GEAR_TRAIN_FIRE = {
  game_type = "fire",
  round_time = 40,
  -- Seconds before the first burglar.
  appere_time = 1,
  show_star = true,
  -- The gun is drawn, in place of the cursor, while the mouse is over the
  -- windows, the clock and the works.
  gun_rect = { 130, 20, 900, 620 },
  -- Each figure stands on its middle: the burglars look in over the lower
  -- rims of the windows, the apprentice over the clock's lower edge.
  bandits = {
    { id = "burglar_left", sprite = "burglar", highlight = "burglar_highlight",
      position = { 220, 150 } },
    { id = "burglar_right", sprite = "burglar",
      highlight = "burglar_highlight", position = { 804, 150 } },
    { id = "apprentice", sprite = "apprentice",
      highlight = "apprentice_highlight", position = { 512, 190 },
      is_citizen = true },
  },
}

-- What the fire rounds of the screen share. Times in milliseconds: each
-- {a, b} is the range a time is drawn from; the _min ranges hold at the
-- start, the _max ones after kills_to_max burglars shot in a row.
GEAR_TRAIN_FIRE_COMMON = {
  gun_pistols_count = 6,
  kills_to_max = 5,
  -- The apprentice comes along with every other burglar at most, when a
  -- draw in [0, 1] is at most 1 - probability.
  probability = 0.6,
  wait_time_min = { 1500, 2500 },
  wait_time_max = { 600, 1200 },
  visible_time_min = { 2500, 3500 },
  visible_time_max = { 1200, 1800 },
  field_offset = { 0, 0 },
  -- The cylinder turns beside the sight's place, clear of the target.
  gun_recharge_offset = { 28, 28 },
  gun_shoot_effect = "shot",
  gun_load_effect = "tick",
  gun_reload_effect = "reload",
  appear_effect = "tick",
  bandit_kill_effect = "door",
  citizen_kill_effect = "wrong",
  particle_system = "sparks",
  hint_particle = "",
  hint_offset = 20,
  gun_load_anim = "gun_sight",
  gun_shoot_anim = "gun_shot",
  gun_recharge_anim = "gun_reload",
  on_bandit_kill = "GearTrain_OnBanditKill",
  on_citizen_kill = "GearTrain_OnCitizenKill",
  on_gun_update_pistols_count = "GearTrain_OnPistols",
}

-- The stars that fly from a shot burglar to the bar below the works, read
-- as coins are: the n-th star of the round takes place n mod 5 of the
-- list, so that the first lands on the left and each next one beside it;
-- there it stays as a brass star.
GEAR_TRAIN_STARS = {
  particle_system = "glow_trail",
  coin_fly_animation = "star_spin",
  on_panel_found_spr = "star_place_found",
  destenation_position = { { 904, 712 }, { 712, 712 }, { 760, 712 },
                           { 808, 712 }, { 856, 712 } },
  moving_speed = 600,
  finish_moving_effect = "coin",
}
