-- The helps every room shares, the cost of clicking wildly, and where the
-- rooms' doors lead.
--
-- A Hint button at the right of the panel, with a brass meter above it
-- that refills in HINT_RECHARGE seconds. A full meter lets the button
-- point at an object to find (the location's hint makes it glow) and
-- empties the meter. When there is nothing to point at, the location
-- fires a rest event: a dialog says why, and the hint is not spent.
--
-- Three wrong clicks within WILD_SECONDS put a red cross on the field for a
-- second and take ERROR_COST seconds off the meter. Shooting a burglar
-- refills it at once (RoomHelps_Refill).
--
-- A room adds RoomHelpControls(prefix) to its controls and its hint
-- settings (ROOM_HINT_SETTINGS) to its table, may hide a coin and a mark
-- (RoomCollectibles) and a burglar (RoomBurglar), and calls
-- RoomHelps_OnRoomShown(prefix) when it appears and
-- RoomHelps_OnFieldClick(right, x, y) from its "on_field_click".

HINT_RECHARGE = 30
local ERROR_COST = 5
local WILD_CLICKS = 3
local WILD_SECONDS = 2
local STEP_MS = 250

-- The location's hint settings: the glow comes from FireParticlesForPiece.
ROOM_HINT_SETTINGS = { particles_magic = "hint_glow", time_emission = 2 }

-- The meter is the player's, whichever room: 0 empty .. 1 full.
-- `clock` counts the seconds of the meter's ticks, the game's own time.
-- Every room's file runs this one: the state is made once.
RoomHelps = RoomHelps or { charge = 1, prefix = nil, wrong_times = {},
                           ticking = false, clock = 0 }

-- The button sits at the panel's right end with the meter above it, or
-- where `place` says ({ button x, button y, meter x, meter y }), as in a
-- room whose inventory takes the panel's right end.
function RoomHelpControls(prefix, place)
  place = place or { 824, 708, 828, 677 }
  return {
    { id = prefix .. "_hint_meter", kind = "progress",
      rect = { place[3], place[4], 104, 12 }, middle_sprite = "loading_fill",
      time_to_fill = 200 },
    MenuButton(prefix .. "_hint", "Hint", place[1], place[2],
               "RoomHelps_OnHint"),
    -- Last, so that they cover the room (dialogs.lua).
    RoomCompleteDialog(),
    HintExplainDialog(),
  }
end

local function show_charge(instant)
  local prefix = RoomHelps.prefix
  if not prefix then return end
  hge.progress_set_value(prefix .. "_hint_meter", RoomHelps.charge, instant)
  hge.control_set_enable(prefix .. "_hint", RoomHelps.charge >= 1)
end

local function set_charge(value)
  RoomHelps.charge = math.max(0, math.min(1, value))
  show_charge(false)
end

function RoomHelps_OnRoomShown(prefix)
  RoomHelps.prefix = prefix
  RoomHelps.wrong_times = {}
  show_charge(true)
  for event, handler in pairs({ SEARCH_ITEM_REST = "RoomHelps_OnRest",
                                 USABLE_ITEM_REST = "RoomHelps_OnRest",
                                 SUBLOCATION_REST = "RoomHelps_OnRest",
                                 NO_ITEM_REST = "RoomHelps_OnRest",
                                 COIN_FOUND = "RoomHelps_OnCoinFound",
                                 MARK_FOUND = "RoomHelps_OnMarkFound",
                                 BURGLAR_SHOT = "RoomHelps_OnBurglarShot" }) do
    if not hge.is_event_listener_added(event, handler) then
      hge.add_event_listener(event, handler)
    end
  end
  -- Rooms without a burglar have no bandits to enable.
  hge.bandits_enable(true)
  if not RoomHelps.ticking then
    RoomHelps.ticking = true
    hge.schedule(STEP_MS, "RoomHelps_Tick")
  end
end

-- The meter refills while a room is shown.
function RoomHelps_Tick()
  RoomHelps.clock = RoomHelps.clock + STEP_MS / 1000
  if RoomHelps.charge < 1 then
    set_charge(RoomHelps.charge + STEP_MS / 1000 / HINT_RECHARGE)
  end
  hge.schedule(STEP_MS, "RoomHelps_Tick")
end

function RoomHelps_OnHint(id, down)
  if not MenuButton_IsClick(id, down) then return end
  if RoomHelps.charge < 1 then return end
  RoomHelps.hint_rest = nil
  hge.location_show_hint()
  if RoomHelps.hint_rest then
    hge.log("hint: nothing to show (" .. RoomHelps.hint_rest .. ")")
    HintExplain_Show(RoomHelps.hint_rest)
    return
  end
  hge.log("hint: shown")
  set_charge(0)
end

-- The location's hint glows round the piece it points at.
function FireParticlesForPiece(name, x, y)
  hge.log(string.format("hint: points at %d %d", x, y))
  hge.fire_particles_magic(name, x, y)
end

function RoomHelps_OnRest(event, param)
  RoomHelps.hint_rest = event
end

function RoomHelps_Refill()
  hge.log("hint: refilled")
  set_charge(1)
end

-- Counts the wrong clicks of the last WILD_SECONDS.
function RoomHelps_OnFieldClick(right, x, y)
  if right then return end
  local now = RoomHelps.clock
  local recent = {}
  for _, t in ipairs(RoomHelps.wrong_times) do
    if now - t < WILD_SECONDS then recent[#recent + 1] = t end
  end
  recent[#recent + 1] = now
  RoomHelps.wrong_times = recent
  if #recent < WILD_CLICKS then return end
  RoomHelps.wrong_times = {}
  hge.log("hint: wild clicking costs " .. ERROR_COST .. " s")
  hge.location_add_error_click(1000, { id = "error_mark",
                                       sprite = "error_cross",
                                       position = { x, y } })
  set_charge(RoomHelps.charge - ERROR_COST / HINT_RECHARGE)
end

-- A coin and a brass mark hidden in a room (`coin_at`, `mark_at`): each
-- flies to its place at the right of the panel, beside the meter, and is
-- counted in the player's data (the menu shows the counts). Merge the
-- result into the room's table.
function RoomCollectibles(room, coin_at, mark_at)
  local function common(kind, place, animation, event)
    local data = {
      particle_system = "glow_trail",
      click_effect = "coin_ring",
      finish_moving_effect = "pickup",
      destenation_position = { place },
      on_panel_found_spr = kind .. "_place_found",
      on_panel_not_found_spr = kind .. "_place",
    }
    data[kind .. "_fly_animation"] = animation
    data["fire_event_on_" .. kind .. "_clicked"] = event
    return data
  end
  return {
    coin_common_data = common("coin", { 956, 684 }, "coin_spin", "COIN_FOUND"),
    coins = { { id = room .. "_coin", sprite = "coin", position = coin_at,
                enable = true } },
    mark_common_data = common("mark", { 996, 684 }, "mark_turn", "MARK_FOUND"),
    marks = { { id = room .. "_mark", sprite = "brass_mark",
                position = mark_at } },
  }
end

function RoomHelps_Merge(into, fields)
  for key, value in pairs(fields) do into[key] = value end
end

function RoomHelps_OnCoinFound(event, id)
  hge.log((RoomHelps.prefix or "room") .. ": coin found, " ..
          tostring(g_user_data.coins_founded) .. " in all")
end

function RoomHelps_OnMarkFound(event, id)
  hge.log((RoomHelps.prefix or "room") .. ": brass mark found, " ..
          tostring(g_user_data.marks_founded) .. " in all")
end

-- The burglar who peeks in at a room's window (`at`) now and again; a shot
-- chases him off and refills the hint meter. Merge the result into the
-- room's table; RoomHelps_OnRoomShown lets him come.
function RoomBurglar(at)
  return {
    bandit_common_data = {
      gun_load_anim = "gun_sight",
      gun_shoot_anim = "gun_shot",
      particle_system = "sparks",
      fire_event_on_bandit_kill = "BURGLAR_SHOT",
      click_effect = "door",
      miss_effect = "wrong",
      appear_effect = "tick",
      wait_time = { 15000, 30000 },
      appear_time = 600,
      visible_time = { 2500, 4000 },
    },
    bandits = {
      { id = "burglar", sprite = "burglar", highlight = "burglar_highlight",
        position = at },
    },
  }
end

function RoomHelps_OnBurglarShot(event, param)
  hge.log((RoomHelps.prefix or "room") .. ": the burglar is chased off")
  RoomHelps_Refill()
end

-- The rooms' doors (their door_items_common_data names these two): a door
-- counts its room as done once the player has finished it, and an open
-- door leads where the episode selector's card does, behind the loading
-- screen; to the selector when no room has that name.
function RoomDoors_IsRoomDone(location)
  return (g_user_data.rooms_done or {})[location] == true
end

function RoomDoors_FadeToLocation(location)
  hge.log("door opened: " .. location)
  SaveUserData()
  if not hge.is_loaded_screen("g_selector_screen") then
    hge.load_screen("assets/data/scripts/screen_selector.lua",
                    "g_selector_screen", "common_screen")
  end
  for _, room in ipairs(ROOMS) do
    if room.name == location then
      LoadingScreen_Open(room)
      return
    end
  end
  hge.log("no room " .. location)
  hge.fade("g_selector_screen")
end
