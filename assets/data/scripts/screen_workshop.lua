-- The clockmaker's workshop: the first hidden-object location. Twelve
-- objects lie among the clutter; the list at the bottom names them (caption
-- mode) and strikes each out once found. The cogs come in three pieces and
-- the clock hands in two. Found objects are recorded through
-- SaveDataToUserData (g_user_data.lua) and stay found after a restart.
--
-- A screwdriver lies on the bench: clicked, it flies to the inventory at
-- the panel's bottom right; dragged onto the hinge plate of the library's
-- door it opens the door, which leads to the library. A letter lying on
-- the floor goes to the evidence slot beside the inventory.
--
-- Reached through the door in the study. The screen table is also the
-- location table: the engine reads the search items from it. Pictures are
-- named in assets/data/res/static.res (group 8), drawn by
-- tools/make_workshop.sh.

-- One piece: sprite, position of its centre on the field, and optionally a
-- turn (degrees) and a route of points it passes on its way to the list.
dofile("assets/data/scripts/inventory.lua")
dofile("assets/data/scripts/room_helps.lua")
Inventory_Load()

local function piece(id, sprite, x, y, extra)
  local p = { id = id, full_sprite = sprite, position = { x, y } }
  for key, value in pairs(extra or {}) do p[key] = value end
  return p
end

local function entry(id, name, pieces)
  return { id = id, name = name, sprite = pieces[1].full_sprite,
           enable = true, price = 10 * #pieces, pieces = pieces }
end

g_workshop_screen = {
  background = { sprite = "workshop_scene" },
  on_fade_in = "Workshop_OnFadeIn",

  -- The location: a list of names, struck out when found.
  location_mode = "captions",
  location_place = "workshop",
  on_field_click = "Workshop_OnFieldClick",
  -- The Hint button and its meter (room_helps.lua).
  hint_particles = ROOM_HINT_SETTINGS,
  on_all_found = "Workshop_OnAllFound",
  search_items_common_data = {
    peace_particles = "glow_trail",
    peace_effect_start = "pickup",
    peace_effect_finish = "pickup",
    search_item_particles = "sparks",
    -- No piece names a "handler", so each click starts the particle
    -- effect named by its entry's price ("+10", "+20", "+30") at the list.
    search_item_on_screen_position = { 224, 662, 570, 100 },
    search_item_on_screen_position_text_offset = { 0, 4 },
    search_item_on_screen_position_caption_mode_horizontal_step = 142,
    search_item_on_screen_position_caption_mode_vertical_step = 32,
    caption_font = "font_normal",
    caption_found_font = "font_normal",
    search_item_on_screen_position_caption_mode_strike_sprite_line =
      "ws_strike_line",
    search_item_on_screen_position_caption_mode_strike_sprite_line_width = 3,
  },
  -- The cat asleep on the shavings meows when woken, once.
  casual_common_data = { click_effect = "meow", click_event_name = "CAT_WOKEN" },
  casual_items = {
    { id = "workshop_cat", sprite = "sleeping_cat", position = { 470, 622 } },
  },
  search_items = {
    entry("key", "Key", { piece("key", "ws_key", 118, 612, { rotation = 20 }) }),
    entry("watch", "Watch", { piece("watch", "ws_watch", 872, 292,
      { scale = 0.7 }) }),
    entry("spring", "Spring", { piece("spring", "ws_spring", 590, 392) }),
    entry("oil_can", "Oil can", { piece("oil_can", "ws_oil_can", 760, 140) }),
    entry("magnifier", "Magnifier", { piece("magnifier", "ws_magnifier", 250,
      250, { scale = 0.8 }) }),
    entry("hammer", "Hammer", { piece("hammer", "ws_hammer", 930, 600,
      { rotation = -70 }) }),
    entry("scissors", "Scissors", { piece("scissors", "ws_scissors", 480,
      470, { scale = 0.8 }) }),
    entry("candle", "Candle", { piece("candle", "ws_candle", 402, 118,
      { scale = 0.8 }) }),
    -- Three cogs: one on a shelf, one on the bench, one in the shavings;
    -- the last flies past the window on its way to the list.
    entry("cogs", "Cogs", {
      piece("cog_1", "ws_cog_small", 168, 402, { scale = 0.8 }),
      piece("cog_2", "ws_cog_steel", 560, 478),
      piece("cog_3", "ws_cog_large", 690, 626, { scale = 0.7,
        route = { { 530, 180 } } }),
    }),
    entry("hands", "Clock hands", {
      piece("hour_hand", "ws_hour_hand", 470, 400, { rotation = 15 }),
      piece("minute_hand", "ws_minute_hand", 984, 120),
    }),
    entry("bell", "Bell", { piece("bell", "ws_bell", 60, 262,
      { scale = 0.8 }) }),
  },

  -- The inventory: the screwdriver on the bench, the letter on the floor.
  using_interactive_items = true,
  on_interactive_item_click = "Workshop_OnInventoryClick",
  interactive_items_comon_data = {
    particle_system = "glow_trail",
    click_effect = "pickup",
    item_moving_speed = 500,
    finish_moving_event_name = "WORKSHOP_ITEM_COLLECTED",
  },
  interactive_items = {
    { id = "screwdriver", full_sprite = "ws_screwdriver",
      position = { 352, 482 }, rotation = 40 },
  },
  evidence_items_common_data = { particle_system = "glow_trail",
                                 click_effect = "pickup" },
  evidence_items = {
    { id = "letter", full_sprite = "inv_letter_lying", position = { 585, 605 },
      rotation = -15 },
  },
  -- The library's door: the screwdriver takes its hinge plate off.
  door_items_common_data = {
    time_before_next_blink = 20,
    time_for_blink = 1.5,
    is_location_complete = "RoomDoors_IsRoomDone",
    fade_to_location = "RoomDoors_FadeToLocation",
  },
  door_items = {
    { id = "library_door", location = "library", position = { 760, 460 },
      layer = 1, interact_on_id = "screwdriver",
      front_anim = "ws_library_door", highlight = "ws_hinge_plate_glow",
      open_sound_effect = "door" },
  },

  controls = {
    -- The scene's objects, drawn over the background.
    { id = "field", kind = "post_render" },
    -- The search list on the panel.
    { id = "search_list", kind = "search_items_panel",
      rect = { 213, 658, 597, 108 } },
    -- The inventory's line: the items stay on the panel's height.
    { id = "inventory_line", kind = "interactive_items_panel",
      rect = { 812, 700, 212, 64 } },
    -- Clicks on the inventory: numeric id 11 hands them to the location.
    { id = "inventory_clicks", kind = "button", id_in_cpp = 11,
      rect = { 812, 690, 212, 78 }, interact_on_down = true },
    -- Clicks on the room: numeric id 10 hands them to the location, which
    -- judges them right or wrong.
    { id = "field_clicks", kind = "button", id_in_cpp = 10,
      rect = { 0, 0, 1024, 690 }, interact_on_down = true },
    MenuButton("workshop_back", "Back", 10, 708, "Workshop_OnBack"),
    -- The dragged item, above everything before it.
    { id = "dragged_item", kind = "interactive_item_render" },
  },
}
-- The burglar peeks in at the window: shown at once on the first visit
-- and then now and again; a shot chases him off.
RoomHelps_Merge(g_workshop_screen, RoomBurglar({ 482, 240 }))
-- A coin on the chest of drawers and the clockmaker's brass mark on the
-- pegboard (room_helps.lua).
RoomHelps_Merge(g_workshop_screen,
                RoomCollectibles("workshop", { 748, 350 }, { 612, 452 }))
-- The inventory takes the panel's right end: the Hint button stands at the
-- top right, its meter beside it.
for _, control in ipairs(RoomHelpControls("workshop",
                                          { 824, 8, 708, 26 })) do
  table.insert(g_workshop_screen.controls, control)
end

-- What the room's items tell the scripts.
WORKSHOP_LISTENERS = {
  BURGLAR_SHOT = "Workshop_OnBurglarShot",
  CAT_WOKEN = "Workshop_OnCatWoken",
}

function Workshop_OnFadeIn()
  hge.log("screen shown: g_workshop_screen")
  for event, handler in pairs(WORKSHOP_LISTENERS) do
    if not hge.is_event_listener_added(event, handler) then
      hge.add_event_listener(event, handler)
    end
  end
  RoomHelps_OnRoomShown("workshop")
  if not g_user_data.burglar_chased then
    hge.show_bandit("burglar")
    hge.log("workshop: the burglar peeks in")
  end
end

function Workshop_OnCatWoken(event, id)
  hge.log("workshop: the cat meows")
end

-- The first visit's burglar is chased off for good (room_helps.lua logs
-- the shot and refills the hint meter).
function Workshop_OnBurglarShot()
  if not g_user_data.burglar_chased then
    g_user_data.burglar_chased = true
    SaveUserData()
  end
end

function Workshop_OnFieldClick(screen_id, right, x, y, kind)
  RoomHelps_OnFieldClick(right, x, y)
  hge.log("workshop: " .. (right and "right" or "wrong") .. " click at " ..
          x .. ", " .. y)
  if not right then hge.effect_play("wrong") end
end

-- A finished workshop opens the library's card on the episode selector.
function Workshop_OnAllFound(kind)
  hge.log("location complete: g_workshop_screen")
  g_user_data.rooms_done = g_user_data.rooms_done or {}
  if not g_user_data.rooms_done.workshop then
    g_user_data.rooms_done.workshop = true
    SaveUserData()
    RoomComplete_Show()
  end
end

function Workshop_OnInventoryClick(screen_id, taken, x, y, kind)
  hge.log("workshop: inventory click at " .. x .. ", " .. y ..
          (taken and " takes " .. (g_user_data.mouse_selection_id or "")
           or " takes nothing"))
end

function Workshop_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("workshop: back")
  ReturnToPreviousScreen()
end
