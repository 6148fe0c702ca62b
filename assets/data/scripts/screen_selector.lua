-- The episode selector, "g_selector_screen", reached from the main menu's
-- Play: a card per room of the house with the room's name under it. A
-- locked room's card carries a padlock and answers a click with the log
-- line "room locked: <name>" and a shake; an open room's card loads the
-- room behind the loading screen (screen_loading.lua). Back returns to the
-- menu.

dofile("assets/data/scripts/screen_loading.lua")

-- The rooms, left to right. A room opens once the room named by
-- `unlocked_by` is done (g_user_data.rooms_done[name] = true, set when
-- its last object is found), or, with `unlocked_by_door` = { screen id,
-- door id }, once that door is open (the location records it under
-- "founded_door_items"): the attic is reached through the library's
-- hatch, and its card opens once the player has opened it. A room with
-- neither is always open. The
-- room's screen is named here only. Group 14 holds what every room shares
-- (the burglar, coins, marks, the error mark).
ROOMS = {
  { name = "study", caption = "Study", card = "card_study",
    screen_file = "assets/data/scripts/screen_study.lua",
    screen_id = "g_study_screen" },
  { name = "workshop", caption = "Workshop", card = "card_workshop",
    screen_file = "assets/data/scripts/screen_workshop.lua",
    screen_id = "g_workshop_screen", kind = "location", groups = { 11, 14 } },
  { name = "library", caption = "Library", card = "card_library",
    unlocked_by = "workshop",
    screen_file = "assets/data/scripts/screen_library.lua",
    screen_id = "g_library_screen", kind = "location", groups = { 12, 14 } },
  { name = "attic", caption = "Attic", card = "card_attic",
    unlocked_by_door = { "g_library_screen", "attic_hatch" },
    screen_file = "assets/data/scripts/screen_attic.lua",
    screen_id = "g_attic_screen", kind = "location", groups = { 13, 14 } },
}

-- The sheet's 240 x 300 card pictures, drawn smaller so that four fit.
local CARD_WIDTH = 200
local CARD_HEIGHT = 250
local CARD_GAP = 30
local CARD_TOP = 210
local PADLOCK_WIDTH = 96
local PADLOCK_HEIGHT = 120

local function card_left(index)
  local row = #ROOMS * CARD_WIDTH + (#ROOMS - 1) * CARD_GAP
  return (1024 - row) / 2 + (index - 1) * (CARD_WIDTH + CARD_GAP)
end

local function room_by_name(name)
  for index, room in ipairs(ROOMS) do
    if room.name == name then return room, index end
  end
  return nil
end

function RoomIsOpen(room)
  if room.unlocked_by_door then
    local screen, door = room.unlocked_by_door[1], room.unlocked_by_door[2]
    return IsObjectIdPrecentInUserData(screen, "founded_door_items", door) == 1
  end
  if room.unlocked_by == nil then return true end
  local done = g_user_data.rooms_done
  return type(done) == "table" and done[room.unlocked_by] == true
end

local controls = {}
for index, room in ipairs(ROOMS) do
  local x = card_left(index)
  controls[#controls + 1] = {
    id = "card_" .. room.name, kind = "image",
    rect = { x, CARD_TOP, CARD_WIDTH, CARD_HEIGHT }, sprite = room.card }
  controls[#controls + 1] = {
    id = "card_" .. room.name .. "_name", kind = "label",
    rect = { x, CARD_TOP + CARD_HEIGHT + 12, CARD_WIDTH, 40 },
    font = "font_title", text = room.caption }
  -- Shown on locked cards only (SelectorScreen_OnFadeIn).
  controls[#controls + 1] = {
    id = "padlock_" .. room.name, kind = "image",
    rect = { x + (CARD_WIDTH - PADLOCK_WIDTH) / 2,
             CARD_TOP + (CARD_HEIGHT - PADLOCK_HEIGHT) / 2,
             PADLOCK_WIDTH, PADLOCK_HEIGHT },
    sprite = "card_padlock" }
  -- The whole card reacts; the room's name comes back as the area's state.
  controls[#controls + 1] = {
    id = "area_" .. room.name, kind = "area",
    rect = { x, CARD_TOP, CARD_WIDTH, CARD_HEIGHT }, state = room.name,
    on_mouse_l_button = "SelectorScreen_OnCard",
    on_mouse_over = "MenuButton_OnMouseOver" }
end
controls[#controls + 1] = MenuButton("back", "Back",
                                     512 - MENU_BUTTON_WIDTH / 2, 640,
                                     "SelectorScreen_OnBack")

g_selector_screen = {
  background = {
    sprite = "main_background",
    parts = {
      { id = "title", sprite = "title_plaque", position = { 512, 110 },
        font = "font_title", text = "Choose a room" },
    },
  },
  on_fade_in = "SelectorScreen_OnFadeIn",
  controls = controls,
}

function SelectorScreen_OnFadeIn()
  hge.log("screen shown: g_selector_screen")
  for _, room in ipairs(ROOMS) do
    hge.control_set_visible("padlock_" .. room.name, not RoomIsOpen(room))
  end
end

-- A locked card shakes with its padlock: both step aside and back a few
-- times around their places.
local SHAKE = { 8, -8, 6, -6, 3, 0 }

-- Steps one after another (each schedules the next), 40 ms apart.
function SelectorScreen_ShakeStep(name, step)
  local _, index = room_by_name(name)
  local x = card_left(index) + SHAKE[step]
  hge.control_set_position("card_" .. name, x, CARD_TOP)
  hge.control_set_position("padlock_" .. name,
                           x + (CARD_WIDTH - PADLOCK_WIDTH) / 2,
                           CARD_TOP + (CARD_HEIGHT - PADLOCK_HEIGHT) / 2)
  if step < #SHAKE then
    hge.schedule(40, "SelectorScreen_ShakeStep", name, step + 1)
  end
end

function SelectorScreen_OnCard(id, down, name)
  if down then return end
  local room = room_by_name(name)
  if not room then return end
  if not RoomIsOpen(room) then
    hge.log("room locked: " .. room.name)
    hge.effect_play("click")
    SelectorScreen_ShakeStep(room.name, 1)
    return
  end
  hge.log("selector: " .. room.name)
  hge.effect_play("door")
  LoadingScreen_Open(room)
end

function SelectorScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  ReturnToPreviousScreen()
end
