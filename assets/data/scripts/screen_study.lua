-- The clockmaker's study: a plain screen reached from the main menu. Its
-- Back button goes back to whatever screen led here, through the
-- previous-screen stack.
--
-- Particle effects (assets/particles/, built from tools/particles/):
-- dust motes drift for ever in the evening light of the window, and a glow
-- trail follows the mouse while it is over the tall clock.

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
    -- The tall clock reports the mouse moving over it.
    {
      id = "clock",
      kind = "area",
      rect = { 660, 60, 200, 620 },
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
    MenuButton("back", "Back", 40, 700, "StudyScreen_OnBack"),
  },
}

function StudyScreen_OnFadeIn()
  hge.control_set_hide("clock_glow", true)
  hge.log("screen shown: g_study_screen")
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
