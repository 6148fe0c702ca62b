-- The library: the second hidden-object location, in image mode. The list
-- at the bottom shows six slots with the pictures of the objects to find;
-- a found object's slot shrinks away, the others slide left and the next
-- waiting object comes in at the end. Only the objects in the slots can be
-- taken. The candlesticks, the chessmen and the torn map come in two
-- pieces.
--
-- Reached from the episode selector's Library card once the workshop is
-- done, or through the workshop's library door. Pictures are group 12 of
-- assets/data/res/dynamic.res, drawn by tools/make_library.sh. The camera
-- on the desk photographs some of the objects to find (the location's
-- photo effect).
--
-- The desk's drawer is stuck, not locked: a click pulls it open (the
-- location tells the scripts of a click on a hot spot with nothing in
-- hand), and the spectacles lying in it can only be taken once it is open.
-- The key on the window sill goes to the inventory; dragged onto the latch
-- of the hatch in the ceiling it opens the hatch, whose ladder leads up to
-- the attic. The open hatch is also what opens the Attic's card on the
-- episode selector (screen_selector.lua).

-- One piece: sprite, position of its centre on the field, and optionally a
-- turn (degrees) and a scale.
local function piece(id, sprite, x, y, extra)
  local p = { id = id, full_sprite = sprite, position = { x, y },
              handler = "Library_OnPrice" }
  for key, value in pairs(extra or {}) do p[key] = value end
  return p
end

-- The slot shows `sprite`, or the first piece's picture.
local function entry(id, name, pieces, sprite)
  return { id = id, name = name, sprite = sprite or pieces[1].full_sprite,
           enable = true, price = 10 * #pieces, pieces = pieces }
end

dofile("assets/data/scripts/inventory.lua")
dofile("assets/data/scripts/room_helps.lua")
Inventory_Load()

g_library_screen = {
  background = { sprite = "library_scene" },
  on_fade_in = "Library_OnFadeIn",

  location_mode = "images",
  location_place = "library",
  on_field_click = "Library_OnFieldClick",
  -- The Hint button and its meter (room_helps.lua).
  hint_particles = ROOM_HINT_SETTINGS,
  on_all_found = "Library_OnAllFound",
  on_search_added_on_panel = "Library_OnSlotFilled",
  search_items_common_data = {
    peace_particles = "glow_trail",
    peace_effect_start = "pickup",
    peace_effect_finish = "pickup",
    search_item_particles = "sparks",
    -- Six slots of 64 px pictures, 20 px apart, their centres on a row
    -- from (300, 716); each on a brass-framed slot.
    search_item_on_screen_position = { 300, 716, 520, 90 },
    search_item_free_space = { 20, 0 },
    search_item_render_count = 6,
    search_item_time_to_shift = 0.5,
    search_item_back_sprite = "lb_slot",
    -- "x2" on an object still in two pieces, at the slot's lower right.
    search_item_on_screen_position_image_mode_text_offset = { 10, 8 },
    caption_font = "font_normal",
    caption_found_font = "font_normal",
  },
  search_items = {
    entry("quill", "Quill", { piece("quill", "lb_quill", 404, 490,
      { rotation = -20 }) }),
    entry("inkwell", "Inkwell", { piece("inkwell", "lb_inkwell", 470, 500,
      { scale = 0.8 }) }),
    -- In the drawer, under it (layer 0) until it is pulled open.
    entry("spectacles", "Spectacles", { piece("spectacles", "lb_spectacles",
      515, 584, { scale = 0.55, usable_item_id = "library_drawer" }) }),
    entry("hourglass", "Hourglass", { piece("hourglass", "lb_hourglass", 850,
      160, { scale = 0.8 }) }),
    entry("letter", "Letter", { piece("letter", "lb_letter", 250, 636,
      { rotation = 12 }) }),
    entry("teacup", "Teacup", { piece("teacup", "lb_teacup", 940, 468,
      { scale = 0.7 }) }),
    entry("candlesticks", "Candlesticks", {
      piece("candlestick_1", "lb_candlestick", 62, 134, { scale = 0.8 }),
      piece("candlestick_2", "lb_candlestick", 930, 264, { scale = 0.8 }),
    }),
    entry("scroll", "Scroll", { piece("scroll", "lb_scroll", 560, 318,
      { scale = 0.8 }) }),
    entry("chessmen", "Chessmen", {
      piece("knight", "lb_knight", 110, 434, { scale = 0.8 }),
      piece("rook", "lb_rook", 884, 362, { scale = 0.8 }),
    }),
    entry("pipe", "Pipe", { piece("pipe", "lb_pipe", 960, 636,
      { rotation = -15 }) }),
    entry("map", "Torn map", {
      piece("map_left", "lb_map_left", 272, 232, { scale = 0.8,
        rotation = -10 }),
      piece("map_right", "lb_map_right", 770, 636, { scale = 0.9,
        rotation = 25 }),
    }, "lb_map"),
  },

  -- The old box camera on the desk: one click and its flash shows three of
  -- the objects in the slots as photos, each one found by clicking it.
  casual_common_data = { click_effect = "click",
                         click_event_name = "CAMERA_CLICKED" },
  casual_items = {
    { id = "library_camera", sprite = "desk_camera", position = { 522, 506 } },
  },

  -- The inventory: the key on the window sill.
  using_interactive_items = true,
  on_interactive_item_click = "Library_OnInventoryClick",
  interactive_items_comon_data = {
    particle_system = "glow_trail",
    click_effect = "pickup",
    item_moving_speed = 500,
  },
  interactive_items = {
    { id = "attic_key", full_sprite = "inv_attic_key_lying",
      position = { 612, 322 }, rotation = 10 },
  },
  -- The desk's drawer, opened by a click (Library_OnEmptyUse). Its front
  -- animation is an extended one with a single sequence, pulled out once.
  usable_items_common_data = {
    time_before_next_blink = 20,
    time_for_blink = 1.5,
  },
  usable_items = {
    { id = "library_drawer", position = { 435, 560 }, layer = 1,
      front_anim_ex = { name = "drawer_pull",
                        sequences = { { name = "open", hge_anim = "lb_drawer" } } },
      highlight = "lb_drawer_glow",
      sound_effect = "door" },
  },
  -- The attic hatch: the key turns its latch. Its pull cord sways behind
  -- it (a back animation on the layer under the hatch's).
  door_items_common_data = {
    time_before_next_blink = 20,
    time_for_blink = 1.5,
    is_location_complete = "RoomDoors_IsRoomDone",
    fade_to_location = "RoomDoors_FadeToLocation",
  },
  door_items = {
    { id = "attic_hatch", location = "attic", position = { 840, 0 },
      layer = 1, interact_on_id = "attic_key", front_anim = "lb_attic_hatch",
      highlight = "lb_hatch_latch_glow", highlight_opened = "lb_hatch_open_glow",
      back_anim = "lb_hatch_cord", back_layer = 0, open_sound_effect = "door" },
  },

  controls = {
    -- The scene's objects, drawn over the background.
    { id = "field", kind = "post_render" },
    -- The slots on the panel. In image mode the panel holds the pictures
    -- on its top line: its y is the row's centre line.
    { id = "search_list", kind = "search_items_panel",
      rect = { 246, 716, 532, 48 } },
    -- The inventory's line: the items stay on the panel's height.
    { id = "inventory_line", kind = "interactive_items_panel",
      rect = { 812, 700, 212, 64 } },
    -- Clicks on the inventory: numeric id 11 hands them to the location.
    { id = "inventory_clicks", kind = "button", id_in_cpp = 11,
      rect = { 812, 690, 212, 78 }, interact_on_down = true },
    -- Clicks on the room: numeric id 10 hands them to the location.
    { id = "field_clicks", kind = "button", id_in_cpp = 10,
      rect = { 0, 0, 1024, 668 }, interact_on_down = true },
    MenuButton("library_back", "Back", 10, 708, "Library_OnBack"),
    -- The dragged item, above everything before it.
    { id = "dragged_item", kind = "interactive_item_render" },
  },
}
-- A coin and a brass mark hide here too (room_helps.lua).
RoomHelps_Merge(g_library_screen,
                RoomCollectibles("library", { 455, 336 }, { 360, 604 }))
-- The inventory takes the panel's right end and the hatch the ceiling's
-- right corner: the Hint button stands at the top left, its meter beside it.
for _, control in ipairs(RoomHelpControls("library", { 16, 8, 216, 26 })) do
  table.insert(g_library_screen.controls, control)
end

-- Whether the last field click pulled the drawer open: that click found
-- something and is not a wrong one.
LibraryState = LibraryState or { drawer_pulled = false }

function Library_OnFadeIn()
  hge.log("screen shown: g_library_screen")
  RoomHelps_OnRoomShown("library")
  for event, handler in pairs({ CAMERA_CLICKED = "Library_OnCamera",
                                 LOC_EMPTY_USABLEITEM_CLICK =
                                   "Library_OnEmptyUse" }) do
    if not hge.is_event_listener_added(event, handler) then
      hge.add_event_listener(event, handler)
    end
  end
end

-- A hot spot clicked with nothing in hand: the drawer (a usable item, no
-- parameter) comes open; the hatch (a door, its id) needs its key.
function Library_OnEmptyUse(event, param)
  if hge.get_current_screen_id() ~= "g_library_screen" or param ~= "" then
    return
  end
  if hge.usable_item_get_state("library_drawer") ~= 0 then return end
  hge.log("library: the drawer opens")
  LibraryState.drawer_pulled = true
  hge.location_open_usable_item("library_drawer")
end

-- The flash fades in a second; the photos stay four seconds, then fade.
function Library_OnCamera(event, id)
  hge.log("library: the camera flashes")
  hge.location_photo_effect({
    magic_particles = "sparks", part_x = 522, part_y = 500,
    sound = "chime", color = "FFFFFFFF",
    full_screen_flash_spr = "camera_flash",
    full_screen_flash_spr_x = 0, full_screen_flash_spr_y = 0,
    time_to_fade = 1, time_to_fade_photos_delay = 4,
    show_search_item_count = 3,
    photo_sprite = "photo_frame", photo_hotspot_x = 48, photo_hotspot_y = 43,
    scale_min = 0.9, scale_max = 1.1, rotation_min = -12, rotation_max = 12,
  })
end

function Library_OnFieldClick(screen_id, right, x, y, kind)
  right = right or LibraryState.drawer_pulled
  LibraryState.drawer_pulled = false
  RoomHelps_OnFieldClick(right, x, y)
  hge.log("library: " .. (right and "right" or "wrong") .. " click at " ..
          x .. ", " .. y)
  if not right then hge.effect_play("wrong") end
end

function Library_OnPrice(piece_id, price_text, x, y, from_x, from_y, price)
  hge.log("library: found " .. piece_id .. " " .. price_text)
end

-- A waiting object has slid into the last slot.
function Library_OnSlotFilled(screen_id, item_id, leaving)
  hge.log("library: slot for " .. item_id)
end

-- A finished library opens the attic's card on the episode selector.
function Library_OnAllFound(kind)
  hge.log("location complete: g_library_screen")
  g_user_data.rooms_done = g_user_data.rooms_done or {}
  if not g_user_data.rooms_done.library then
    g_user_data.rooms_done.library = true
    SaveUserData()
    RoomComplete_Show()
  end
end

function Library_OnInventoryClick(screen_id, taken, x, y, kind)
  hge.log("library: inventory click at " .. x .. ", " .. y ..
          (taken and " takes " .. (g_user_data.mouse_selection_id or "")
           or " takes nothing"))
end

function Library_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("library: back")
  ReturnToPreviousScreen()
end
