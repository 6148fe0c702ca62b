-- The main menu's striking clock: the clock in the gable of the house
-- strikes the hour. Its hands turn (the minute hand once round, the hour
-- hand on by an hour), a chime rings and birds fly up from the roof. A
-- complex animation of the menu times it: "rest" waits half a minute and
-- hands over to "strike", which goes back to "rest"; a click on the clock
-- selects "strike" at once (its select event). screen_main.lua puts the
-- tables made here into the menu's controls and complex animations.

local CLOCK_X, CLOCK_Y = 512, 270  -- the face's middle (main_background.svg)
local CLOCK_RADIUS = 40
local REST_SECONDS = 30
local HOUR_DEGREES = 30

-- Where the birds start (the roof beside the chimney) and where they fly.
local BIRDS = {
  { from = { 470, 200 }, to = { 1120, -60 } },
  { from = { 500, 190 }, to = { 1080, -90 } },
  { from = { 540, 205 }, to = { 1150, -30 } },
}
local BIRD_SPEED = 320
local BIRD_AWAY = { -100, -100 }

local hour_angle = 120  -- four o'clock

-- The clock's face: a click strikes; the hands turn about the middle.
function MenuClockControl()
  return {
    id = "menu_clock",
    kind = "area",
    rect = { CLOCK_X - CLOCK_RADIUS, CLOCK_Y - CLOCK_RADIUS,
             2 * CLOCK_RADIUS, 2 * CLOCK_RADIUS },
    on_mouse_l_button = "MenuClock_OnClick",
    graphics_entities = {
      { id = "hour_hand", sprite = "menu_hour_hand",
        position = { CLOCK_RADIUS, CLOCK_RADIUS }, rotation = hour_angle },
      { id = "minute_hand", sprite = "menu_minute_hand",
        position = { CLOCK_RADIUS, CLOCK_RADIUS } },
    },
  }
end

-- The birds, out of sight until the clock strikes.
function MenuBirdsControl()
  local entities = {}
  for i = 1, #BIRDS do
    entities[i] = { id = "bird" .. i, animation = "menu_bird",
                    position = BIRD_AWAY }
  end
  return { id = "menu_birds", kind = "area", rect = { 0, 0, 0, 0 },
           graphics_entities = entities }
end

function MenuClockAnimation()
  return {
    id = "menu_clock",
    animations = {
      { id = "rest", next_animation = "strike",
        stages = { { start_time = REST_SECONDS, callback = "MenuClock_Rested" } } },
      { id = "strike", next_animation = "rest",
        select_event = "MENU_CLOCK_STRIKE",
        stages = {
          { start_time = 0, callback = "MenuClock_TurnHands" },
          { start_time = 1, callback = "MenuClock_Chime" },
          { start_time = 1.2, callback = "MenuClock_Birds" },
        } },
    },
  }
end

-- The hooks of the complex animations (the engine calls them by name for
-- every screen): the menu's clock starts at rest; every choice plays on
-- the next frame, once the animation that chose has finished its stage.
function GetScreenAnimation(screen_id, id)
  return ""
end

function SetScreenAnimation(screen_id, id, name)
  if screen_id ~= "g_main_screen" or id ~= "menu_clock" then return end
  hge.log("menu clock: " .. name)
  hge.schedule(0, "MenuClock_Play")
end

function MenuClock_Play()
  if hge.get_current_screen_id() == "g_main_screen" then
    hge.screen_complex_anim_play()
  end
end

function MenuClock_OnClick(id, down)
  if not down then return end
  hge.fire_event("MENU_CLOCK_STRIKE", "")
end

function MenuClock_Rested() end

function MenuClock_TurnHands()
  local from = hour_angle
  hour_angle = (hour_angle + HOUR_DEGREES) % 360
  hge.control_ge_remove_transform("menu_clock", "hour_hand")
  hge.control_ge_remove_transform("menu_clock", "minute_hand")
  hge.control_ge_rotate_to{
    control_id = "menu_clock", entity_id = "minute_hand",
    time_line = { { 0, 0 }, { 1, 360 } },
  }
  hge.control_ge_rotate_to{
    control_id = "menu_clock", entity_id = "hour_hand",
    time_line = { { 0, from }, { 1, from + HOUR_DEGREES } },
  }
end

function MenuClock_Chime()
  hge.effect_play("chime")
  hge.log("menu clock: chime")
end

function MenuClock_Birds()
  for i, bird in ipairs(BIRDS) do
    hge.control_ge_remove_transform("menu_birds", "bird" .. i)
    hge.control_ge_move_to{
      control_id = "menu_birds", entity_id = "bird" .. i,
      type_of_motion = "curve",
      points = { bird.from, { (bird.from[1] + bird.to[1]) / 2, bird.from[2] - 120 },
                 bird.to },
      speed = BIRD_SPEED,
    }
  end
end
