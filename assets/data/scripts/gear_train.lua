-- The Gear train: the mini-game of the great clock, reached from the Attic
-- (its "Gear train" button). Two timed rounds on one mini-game screen:
--   1. the search: three gears wait in the panel on the left; the player
--      drags each onto its axle of the clock's works before the time runs
--      out (the gears are evidence items bound to this round by their
--      sub_game = 1, inventory.lua; the axles are the round's usable
--      items);
--   2. the fire round (gear_train_fire.lua): burglars look in at the
--      windows; enough shots win.
-- Winning starts the great clock: its gears and hand turn (a complex
-- animation) and the music changes. Losing a round (its time runs out)
-- offers a retry (dialogs.lua). A finished Gear train stays finished: the
-- save keeps g_user_data.gear_train_done, and the used gears as "deleted".
--
-- The screen calls the six On... functions below by the names its table
-- gives (on_subgame_appeared, on_subgame_finish, ...). Pictures are group
-- 15 of static.res, drawn by tools/make_gear_train.sh.

dofile("assets/data/scripts/inventory.lua")
dofile("assets/data/scripts/gear_train_fire.lua")
-- The gears are game-wide evidence items: loaded with the first room
-- that needs them, here when the attic was the first.
Inventory_Load()

GEAR_TRAIN_ROUND_TIME = 40
-- Burglars to shoot in the fire round.
GEAR_TRAIN_KILLS_TO_WIN = 3

-- An axle of the works: the usable item the gear `gear` goes on. Its
-- picture is the gear's placing animation, empty until the gear is there;
-- the highlight (a disc round the axle) is where a dropped gear counts.
local function Axle(id, gear, animation, x, y)
  return { id = id, position = { x, y }, interact_on_id = gear,
           front_anim = animation, highlight = "gt_axle_highlight",
           highlight_pos = { -64, -64 }, sound_effect = "click" }
end

-- The finished works, shown once the gears are in: each gear turns about
-- its axle, the hand about the face's middle.
local CLOCKWORK = {
  { id = "small", sprite = "gt_gear_small_whole", position = { 430, 430 } },
  { id = "medium", sprite = "gt_gear_medium_whole", position = { 600, 350 } },
  { id = "large", sprite = "gt_gear_large_whole", position = { 790, 440 } },
  { id = "hand", sprite = "gt_clock_hand", position = { 512, 140 } },
}

g_gear_train_screen = {
  background = { sprite = "gt_scene" },
  on_fade_in = "GearTrain_OnFadeIn",

  -- What the rounds share: the axles' blink and the step between their
  -- layers; the fire round's settings.
  usable_items_common_data = { time_before_next_blink = 6, time_for_blink = 2,
                               layer_step = 1 },
  fire_common_data = GEAR_TRAIN_FIRE_COMMON,
  star_common_data = GEAR_TRAIN_STARS,

  sub_games = {
    { game_type = "search", round_time = GEAR_TRAIN_ROUND_TIME,
      usable_items = {
        Axle("axle_small", "gear_small", "gt_place_small", 430, 430),
        Axle("axle_medium", "gear_medium", "gt_place_medium", 600, 350),
        Axle("axle_large", "gear_large", "gt_place_large", 790, 440),
      } },
    GEAR_TRAIN_FIRE,
  },

  -- The round's callbacks (each gets the round's number and its type).
  on_subgame_appeared = "GearTrain_OnAppeared",
  on_subgame_finish = "GearTrain_OnWon",
  on_subgame_time_end = "GearTrain_OnTimeEnd",
  on_sub_game_time_update = "GearTrain_OnTime",
  on_subgame_change = "GearTrain_OnChange",

  complex_animations = {
    { id = "great_clock",
      animations = {
        { id = "turning", next_animation = "turning",
          select_event = "GREAT_CLOCK_START",
          stages = { { start_time = 0, callback = "GearTrain_ClockTurn" },
                     { start_time = 4, callback = "GearTrain_ClockRested" } } },
      } },
  },

  controls = {
    { id = "gt_clockwork", kind = "area", rect = { 0, 0, 0, 0 },
      graphics_entities = CLOCKWORK },
    -- The current round: the gears in their panel, the axles, a gear in
    -- hand (or the burglars and the gun).
    { id = "gt_field", kind = "post_render" },
    { id = "gt_time", kind = "label", rect = { 360, 672, 300, 80 },
      font = "font_title", text = "" },
    -- Clicks on the works (numeric id 10) and on the gear panel (13) go
    -- to the current round.
    { id = "gt_field_clicks", kind = "button", id_in_cpp = 10,
      rect = { 140, 0, 884, 658 }, interact_on_down = true },
    { id = "gt_panel_clicks", kind = "button", id_in_cpp = 13,
      rect = { 20, 250, 112, 330 }, interact_on_down = true },
    MenuButton("gt_back", "Back", 10, 708, "GearTrain_OnBack"),
    GearRetryDialog(),
  },
}

local kills = 0
local shown_seconds = nil

local function done() return g_user_data.gear_train_done == true end

-- Starts round `part`: the round is chosen, its clock set to the full
-- time, and it starts to appear (for the search: the gears become usable
-- at once, so the round and its clock run).
local function StartRound(part)
  hge.set_current_game_part_index(part)
  hge.start_current_subgame()
  hge.start_current_subgame_appeare()
end

function GearTrain_OnFadeIn()
  hge.log("screen shown: g_gear_train_screen")
  hge.music_play("music_tense")
  shown_seconds = nil
  kills = 0
  if done() then
    hge.control_set_visible("gt_clockwork", true)
    hge.label_set_string("gt_time", "Done")
    -- The clock stands still with every round complete.
    hge.set_current_game_part_index(2)
    hge.complete_mini_game_part()
    hge.music_play("music_calm")
    -- The great clock turns once the screen is in.
    hge.schedule(0.5, "GearTrain_PlayClock")
    return
  end
  hge.control_set_visible("gt_clockwork", false)
  StartRound(1)
  hge.mini_game_set_property("timeleft", GEAR_TRAIN_ROUND_TIME)
end

function GearTrain_OnChange(index, kind, previous, previous_kind)
  hge.log("gear train: round " .. index .. " (" .. kind .. ") after " ..
          previous .. " (" .. previous_kind .. ")")
end

function GearTrain_OnAppeared(index, kind)
  hge.log("gear train: round " .. index .. " (" .. kind .. ") appears")
end

-- The time left, in whole seconds; told once a second, and 0 at the end.
function GearTrain_OnTime(seconds)
  if done() then return end
  hge.label_set_string("gt_time", "Time " .. seconds)
  if seconds ~= shown_seconds then
    shown_seconds = seconds
    hge.log("gear train: time " .. seconds)
  end
end

function GearTrain_OnWon(index, kind)
  hge.log("gear train: round " .. index .. " won")
  -- The gears used are kept.
  SaveUserData()
  if index == 1 then
    -- The gears stay in the works while the burglars come.
    hge.control_set_visible("gt_clockwork", true)
    StartRound(2)
  end
end

function GearTrain_OnTimeEnd(index, kind)
  hge.log("gear train: time out in round " .. index)
  hge.fire_event("SHOW_GEAR_RETRY", "")
end

function GearTrain_OnRetry(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("gear train: retry")
  hge.fire_event("HIDE_GEAR_RETRY", "")
  shown_seconds = nil
  kills = 0
  hge.reload_mini_game_part()
  hge.start_current_subgame()
  hge.start_current_subgame_appeare()
end

function GearTrain_OnLeave(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.fire_event("HIDE_GEAR_RETRY", "now")
  GearTrain_OnBack(id, false)
end

function GearTrain_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("gear train: back")
  SaveUserData()
  ReturnToPreviousScreen()
end

-- The fire round's handlers (gear_train_fire.lua names them).
function GearTrain_OnBanditKill(id, x, y)
  kills = kills + 1
  hge.log("gear train: " .. id .. " shot (" .. kills .. ")")
  if kills >= GEAR_TRAIN_KILLS_TO_WIN then
    -- Completed by the script: the screen reports no finish of its own.
    hge.complete_mini_game_part()
    GearTrain_Win()
  end
end

function GearTrain_OnCitizenKill(id, x, y)
  hge.log("gear train: the apprentice was shot")
  kills = 0
end

function GearTrain_OnPistols(count)
  hge.log("gear train: " .. count .. " shots left")
end

-- The whole Gear train is won: kept in the save, and the great clock
-- starts (its complex animation, selected by its event) with the calm
-- music.
function GearTrain_Win()
  hge.log("gear train: won")
  g_user_data.gear_train_done = true
  SaveUserData()
  hge.label_set_string("gt_time", "Done")
  hge.control_set_visible("gt_clockwork", true)
  hge.music_play("music_calm")
  hge.fire_event("GREAT_CLOCK_START", "")
end

-- The great clock's stages: the gears turn (neighbours the other way) and
-- the hand goes once round; they run only once the Gear train is won.
function GearTrain_ClockTurn()
  if not done() then return end
  hge.log("great clock: the gears turn")
  for _, turn in ipairs({ { "small", 360 }, { "medium", -300 },
                          { "large", 240 }, { "hand", 360 } }) do
    hge.control_ge_remove_transform("gt_clockwork", turn[1])
    hge.control_ge_rotate_to{
      control_id = "gt_clockwork", entity_id = turn[1],
      time_line = { { 0, 0 }, { 4, turn[2] } },
    }
  end
  hge.effect_play("tick")
end

function GearTrain_ClockRested() end

-- The complex animations' hooks are shared by every screen: the great
-- clock's are answered here and the others handed on (menu_clock.lua).
if not GearTrain_HooksInstalled then
  GearTrain_HooksInstalled = true
  local other_get, other_set = GetScreenAnimation, SetScreenAnimation
  function GetScreenAnimation(screen_id, id)
    if screen_id == "g_gear_train_screen" then return "" end
    return other_get(screen_id, id)
  end
  function SetScreenAnimation(screen_id, id, name)
    if screen_id ~= "g_gear_train_screen" then
      return other_set(screen_id, id, name)
    end
    hge.log("great clock: " .. name)
    -- Chosen (on loading, on winning, after each turn): it plays on the
    -- next frame, once the Gear train is won.
    if done() then hge.schedule(0, "GearTrain_PlayClock") end
  end
end

function GearTrain_PlayClock()
  if hge.get_current_screen_id() == "g_gear_train_screen" then
    hge.screen_complex_anim_play()
  end
end
