-- The clockmaker's study: a plain screen reached from the main menu. Its
-- Back button goes back to whatever screen led here, through the
-- previous-screen stack.
--
-- Things move here: the clock's pendulum swings, its minute hand steps in
-- time with the ticking, a moth flies its round through the room, and a
-- click on the clock calls the cuckoo out. Pictures and sounds are named in
-- assets/data/res/static.res.
--
-- Escape pauses: the pause menu (dialogs.lua) resumes, goes back to the
-- main menu or quits after asking.
--
-- Particle effects (assets/particles/, built from tools/particles/): dust
-- motes drift for ever in the evening light of the window, and a glow trail
-- follows the mouse while it is over the tall clock's case.

-- The clock (painted on the background) has its dial centred on (760, 200)
-- and the pendulum hangs from (760, 300).
local CLOCK_X, CLOCK_Y = 660, 0
local PIVOT_X, PIVOT_Y = 760, 300
local PENDULUM_LENGTH = 220 -- from the pivot to the centre of the bob
local SWING = 12            -- degrees either side
local SWING_TIME = 2        -- seconds for a swing there and back

-- The moth's round, a smooth curve through these points, back to where it
-- started so that the next round follows on.
local MOTH_ROUND = {
  { 120, 600 }, { 300, 500 }, { 520, 580 }, { 580, 380 },
  { 420, 250 }, { 230, 330 }, { 120, 600 },
}
local MOTH_SPEED = 140 -- pixels per second

g_study_screen = {
  background = { sprite = "study_background" },
  on_fade_in = "StudyScreen_OnFadeIn",
  controls = {
    -- The window and its beam of light. The dust is a graphic entity that
    -- shows a particle effect; "_loop" in the emitter's name keeps it
    -- going, and its timeline starts 6 s in, so the beam is already full.
    {
      id = "window",
      kind = "image",
      rect = { 360, 60, 280, 630 },
      sprite = "study_window",
      graphics_entities = {
        -- In the middle of the beam, relative to the window's corner.
        { id = "dust", magic_particles = "dust_loop", position = { 146, 420 } },
      },
    },
    -- The tall clock's case, below its face, reports the mouse moving over
    -- it.
    {
      id = "clock_case",
      kind = "area",
      rect = { 660, 290, 200, 390 },
      on_mouse_over = "StudyScreen_OnClockOver",
      on_mouse_move = "StudyScreen_OnClockMove",
    },
    -- The glow follows the mouse: moving the control moves its entity, and
    -- without move_particles the glows already out stay behind as a trail.
    -- It has no size, so the mouse never hits it, and stays hidden (not
    -- even updated) while the mouse is elsewhere.
    {
      id = "clock_glow",
      kind = "image",
      rect = { 760, 200, 0, 0 },
      graphics_entities = {
        { id = "glow", magic_particles = "glow_trail", move_particles = false },
      },
    },
    -- Bottom left, on the floorboards.
    -- Static: a click leaves the keyboard with the pause keys.
    (function()
      local back = MenuButton("back", "Back", 40, 700, "StudyScreen_OnBack")
      back.static = true
      return back
    end)(),
    -- The pendulum: a rod turned about its top and a bob carried round the
    -- same point. Entity positions are relative to the control.
    {
      id = "pendulum",
      kind = "area",
      rect = { PIVOT_X - 80, PIVOT_Y, 160, 0 },
      graphics_entities = {
        { id = "rod", sprite = "pendulum_rod", position = { 80, 0 } },
        { id = "bob", sprite = "pendulum_bob", position = { 80, PENDULUM_LENGTH } },
      },
    },
    -- The clock's face and the cuckoo's house on top: a click calls the
    -- cuckoo. The minute hand is a "sync" entity: its animation advances
    -- with the sound it is tied to, not with the frame time.
    {
      id = "clock",
      kind = "area",
      rect = { CLOCK_X, CLOCK_Y, 200, 290 },
      on_mouse_l_button = "StudyScreen_OnClockClick",
      graphics_entities = {
        { id = "minute_hand", animation = "clock_hand", sync = true,
          position = { 100, 200 } },
        {
          id = "cuckoo",
          position = { 100, 62 },
          -- An extended animation: named sequences, the next chosen by
          -- StudyScreen_OnCuckooSequenceEnd, and the event "CUCKOO_CALL"
          -- switching to the call.
          animation_ex = {
            name = "cuckoo",
            on_finish_sequence = "StudyScreen_OnCuckooSequenceEnd",
            on_event = {
              event_names = { "CUCKOO_CALL" },
              handler = "StudyScreen_OnCuckooEvent",
              check_location = true,
            },
            sequences = {
              { name = "idle", hge_anim = "cuckoo_idle" },
              { name = "call", hge_anim = "cuckoo_call" },
            },
          },
        },
      },
    },
    {
      id = "moth_flight",
      kind = "area",
      rect = { 0, 0, 0, 0 },
      graphics_entities = {
        { id = "moth", animation = "moth_flutter", position = MOTH_ROUND[1] },
      },
    },
    -- The trinkets on the lower shelf (its plank's top is at y = 440) are
    -- held by an entity holder that tells which of them the mouse is over:
    -- that one lifts a little and comes to the front. Positions in the
    -- table are relative to the holder's corner (the entities' own
    -- positions are the screen's); each trinket stands on its hot spot.
    {
      id = "shelf",
      kind = "reach_entity_holder",
      rect = { 150, 360, 290, 80 },
      on_mouse_ge_over = "StudyScreen_OnTrinketOver",
      graphics_entities = {
        { id = "watch", sprite = "trinket_watch", position = { 35, 80 } },
        { id = "bell", sprite = "trinket_bell", position = { 80, 80 } },
        { id = "hourglass", sprite = "trinket_hourglass", position = { 240, 80 } },
      },
    },
    -- The door to the workshop, in the right wall beside the tall clock.
    {
      id = "workshop_door",
      kind = "area",
      rect = { 880, 300, 130, 380 },
      on_mouse_l_button = "StudyScreen_OnWorkshopDoor",
    },
    -- The projector's film under the shelves, looping while the study shows.
    { id = "projector", kind = "video", rect = { 80, 484, 256, 192 },
      loop = true },
    -- Escape opens the pause menu (dialogs.lua); its Quit asks first, over
    -- it, so the question comes last.
    PauseKeys(),
    PauseDialog("g_study_screen"),
    ConfirmQuitDialog("g_study_screen"),
  },
}

function StudyScreen_OnFadeIn()
  hge.control_set_hide("clock_glow", true)
  hge.video_play("projector", "assets/video/projector.ogv")
  hge.log("screen shown: g_study_screen")
  PauseKeys_Listen()
  StudyScreen_Swing()
  StudyScreen_Fly()
  -- Starting again drops what is left of the last visit's ticking.
  hge.control_ge_sync_with_sound("clock", "minute_hand", "clock_ticking",
                                 "StudyScreen_OnTicked")
end

-- A time line of the swing: {seconds, degrees} pairs following a cosine,
-- `turn` degrees added to every angle.
local function SwingTimeLine(turn)
  local keys = {}
  local steps = 16
  for i = 0, steps do
    local t = SWING_TIME * i / steps
    keys[#keys + 1] = { t, turn + SWING * math.cos(2 * math.pi * t / SWING_TIME) }
  end
  return keys
end

-- One swing there and back; the rod's finish starts the next one. The rod
-- turns about its hot spot; the bob moves on the circle about the pivot,
-- where angle 0 is straight above it, so its angles are the rod's plus 180.
function StudyScreen_Swing()
  hge.control_ge_remove_transform("pendulum", "rod")
  hge.control_ge_remove_transform("pendulum", "bob")
  hge.control_ge_rotate_to{
    control_id = "pendulum", entity_id = "rod",
    time_line = SwingTimeLine(0),
    on_finish = "StudyScreen_OnSwung",
  }
  hge.control_ge_rotate_ex_to{
    control_id = "pendulum", entity_id = "bob",
    anchor = { PIVOT_X, PIVOT_Y }, radius = PENDULUM_LENGTH,
    time_line = SwingTimeLine(180),
  }
end

function StudyScreen_OnSwung(control_id, entity_id)
  StudyScreen_Swing()
end

-- One round of the moth along the curve; its finish starts the next.
function StudyScreen_Fly()
  hge.control_ge_remove_transform("moth_flight", "moth")
  hge.control_ge_move_to{
    control_id = "moth_flight", entity_id = "moth",
    type_of_motion = "curve",
    points = MOTH_ROUND,
    speed = MOTH_SPEED,
    on_finish = "StudyScreen_OnFlown",
  }
end

function StudyScreen_OnFlown(control_id, entity_id)
  StudyScreen_Fly()
end

-- The twelve seconds of ticking have ended: tick on.
function StudyScreen_OnTicked(control_id, entity_id)
  hge.control_ge_sync_with_sound("clock", "minute_hand", "clock_ticking",
                                 "StudyScreen_OnTicked")
end

-- A trinket under the mouse rises by TRINKET_LIFT pixels and sinks back
-- when the mouse leaves it, from wherever it is at that moment.
local TRINKET_LIFT = 14
local TRINKET_SPEED = 120 -- pixels per second
local SHELF_TOP = 440     -- the plank's top on the screen

function StudyScreen_OnTrinketOver(holder_id, trinket_id, over)
  local x, y = hge.control_ge_get_position(holder_id, trinket_id)
  local goal = over and SHELF_TOP - TRINKET_LIFT or SHELF_TOP
  if over then hge.entity_holder_ge_move_on_top(holder_id, trinket_id) end
  hge.control_ge_remove_transform(holder_id, trinket_id)
  hge.control_ge_move_to{
    control_id = holder_id, entity_id = trinket_id,
    points = { { x, y }, { x, goal } }, speed = TRINKET_SPEED,
  }
  hge.log("study: trinket " .. trinket_id .. (over and " lifted" or " set down"))
end

function StudyScreen_OnClockClick(id, down)
  if not down then return end
  hge.log("study: cuckoo called")
  hge.fire_event("CUCKOO_CALL", "")
end

-- The answer picks what the cuckoo does next: a sequence name plays it,
-- "pause" (or "stop") keeps the last picture.
function StudyScreen_OnCuckooEvent(event, text)
  return "call"
end

function StudyScreen_OnCuckooSequenceEnd(animation, sequence)
  if sequence == "call" then
    hge.log("study: cuckoo back in")
    return "idle"
  end
  return "pause"
end

local function glow_to_mouse()
  local x, y = hge.cursor_get_pos()
  hge.control_set_position("clock_glow", x, y)
end

function StudyScreen_OnClockOver(id, over)
  if over then glow_to_mouse() end
  hge.control_set_hide("clock_glow", not over)
end

function StudyScreen_OnClockMove(id, x, y)
  glow_to_mouse()
end

function StudyScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("study: back")
  ReturnToPreviousScreen()
end

-- The workshop is built the first time the player goes there; true keeps
-- the study on the previous-screen stack for the workshop's Back button.
function StudyScreen_OnWorkshopDoor(id, down)
  if down then return end
  hge.log("study: to the workshop")
  hge.effect_play("door")
  if not hge.is_loaded_screen("g_workshop_screen") then
    hge.load_screen("assets/data/scripts/screen_workshop.lua",
                    "g_workshop_screen", "location")
  end
  hge.fade("g_workshop_screen", true)
end
