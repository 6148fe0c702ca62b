-- The attic: the third hidden-object location, under the roof. It is dark
-- up here; a band of moonlight from the round window sweeps slowly across
-- the room and back (a light_render control whose picture is the band), so
-- the objects in the shade are harder to make out. Eight objects are
-- listed by name (caption mode) and struck out once found; the pendulum's
-- weights come in two pieces.
--
-- Reached through the library's hatch, and from the episode selector's
-- Attic card once that hatch is open.
-- Pictures are group 13 of assets/data/res/dynamic.res, drawn by
-- tools/make_attic.sh.

local function piece(id, sprite, x, y, extra)
  local p = { id = id, full_sprite = sprite, position = { x, y },
              handler = "Attic_OnPrice" }
  for key, value in pairs(extra or {}) do p[key] = value end
  return p
end

local function entry(id, name, pieces)
  return { id = id, name = name, sprite = pieces[1].full_sprite,
           enable = true, price = 10 * #pieces, pieces = pieces }
end

dofile("assets/data/scripts/room_helps.lua")

g_attic_screen = {
  background = { sprite = "attic_scene" },
  on_fade_in = "Attic_OnFadeIn",

  location_mode = "captions",
  location_place = "attic",
  on_field_click = "Attic_OnFieldClick",
  -- The Hint button and its meter (room_helps.lua).
  hint_particles = ROOM_HINT_SETTINGS,
  on_all_found = "Attic_OnAllFound",
  search_items_common_data = {
    peace_particles = "glow_trail",
    peace_effect_start = "pickup",
    peace_effect_finish = "pickup",
    search_item_particles = "sparks",
    -- Three columns of up to three names on the panel.
    search_item_on_screen_position = { 250, 668, 540, 96 },
    search_item_on_screen_position_text_offset = { 0, 4 },
    search_item_on_screen_position_caption_mode_horizontal_step = 190,
    search_item_on_screen_position_caption_mode_vertical_step = 30,
    caption_font = "font_normal",
    caption_found_font = "font_normal",
    search_item_on_screen_position_caption_mode_strike_sprite_line =
      "at_strike_line",
    search_item_on_screen_position_caption_mode_strike_sprite_line_width = 3,
  },
  search_items = {
    entry("lantern", "Lantern", { piece("lantern", "at_lantern", 226, 398,
      { scale = 0.8 }) }),
    entry("clock", "Mantel clock", { piece("clock", "at_clock", 660, 412,
      { scale = 0.7 }) }),
    entry("umbrella", "Umbrella", { piece("umbrella", "at_umbrella", 786,
      540) }),
    entry("boot", "Old boot", { piece("boot", "at_boot", 392, 612,
      { scale = 0.8, rotation = -10 }) }),
    entry("soldier", "Tin soldier", { piece("soldier", "at_soldier", 110,
      612, { scale = 0.7 }) }),
    entry("birdcage", "Bird cage", { piece("birdcage", "at_birdcage", 290,
      250, { scale = 0.9 }) }),
    entry("weights", "Weights", {
      piece("weight_1", "at_weight", 875, 470, { scale = 0.8 }),
      piece("weight_2", "at_weight", 982, 606, { scale = 0.7,
        rotation = 80 }),
    }),
    entry("pendulum", "Pendulum", { piece("pendulum", "at_pendulum", 540,
      470, { scale = 0.8, rotation = 20 }) }),
  },

  controls = {
    -- The scene's objects, drawn over the background.
    { id = "field", kind = "post_render" },
    -- The shade over the field with its band of light, sweeping from the
    -- left wall to the right one and back in 7 s each way. Its colour's
    -- alpha is the shade's, the same as the band picture's edges.
    { id = "light_band", kind = "light_render", rect = { 0, 0, 1024, 658 },
      sprite = "attic_light", color = "0x99FFFFFF",
      sweep_from = { 110, 329 }, sweep_to = { 914, 329 }, sweep_time = 7 },
    -- The list of names on the panel.
    { id = "search_list", kind = "search_items_panel",
      rect = { 213, 662, 597, 102 } },
    -- Clicks on the room: numeric id 10 hands them to the location.
    { id = "field_clicks", kind = "button", id_in_cpp = 10,
      rect = { 0, 0, 1024, 658 }, interact_on_down = true },
    MenuButton("attic_back", "Back", 10, 708, "Attic_OnBack"),
    -- The way to the Gear train (gear_train.lua), open once the attic is
    -- done.
    MenuButton("attic_gear_train", "Gear train", 822, 10,
               "Attic_OnGearTrain"),
  },
}
-- A coin and a brass mark hide here too, and a burglar comes by
-- (room_helps.lua).
RoomHelps_Merge(g_attic_screen,
                RoomCollectibles("attic", { 96, 446 }, { 700, 232 }))
-- The burglar peeks in at the round window.
RoomHelps_Merge(g_attic_screen, RoomBurglar({ 512, 186 }))
for _, control in ipairs(RoomHelpControls("attic")) do
  table.insert(g_attic_screen.controls, control)
end

function Attic_OnFadeIn()
  hge.log("screen shown: g_attic_screen")
  local done = g_user_data.rooms_done
  hge.control_set_visible("attic_gear_train",
                          type(done) == "table" and done.attic == true)
  RoomHelps_OnRoomShown("attic")
end

function Attic_OnFieldClick(screen_id, right, x, y, kind)
  RoomHelps_OnFieldClick(right, x, y)
  hge.log("attic: " .. (right and "right" or "wrong") .. " click at " ..
          x .. ", " .. y)
  if not right then hge.effect_play("wrong") end
end

function Attic_OnPrice(piece_id, price_text, x, y, from_x, from_y, price)
  hge.log("attic: found " .. piece_id .. " " .. price_text)
end

function Attic_OnAllFound(kind)
  hge.log("location complete: g_attic_screen")
  g_user_data.rooms_done = g_user_data.rooms_done or {}
  if not g_user_data.rooms_done.attic then
    g_user_data.rooms_done.attic = true
    SaveUserData()
    RoomComplete_Show()
  end
end

function Attic_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("attic: back")
  ReturnToPreviousScreen()
end

-- The mini-game is built the first time the player goes there; true keeps
-- the attic on the previous-screen stack for its Back button.
function Attic_OnGearTrain(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("attic: to the gear train")
  if not hge.is_loaded_screen("g_gear_train_screen") then
    hge.load_screen("assets/data/scripts/gear_train.lua",
                    "g_gear_train_screen", "minigame")
  end
  hge.fade("g_gear_train_screen", true)
end
