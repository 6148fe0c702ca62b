-- The rooms' loading screen, "g_loading_screen": the splash's loading
-- picture with a progress bar control that fills while the room's
-- resource groups and then its screen load, one step every tenth of a
-- second. When the bar is full the game fades to the room. Screens open
-- a room with LoadingScreen_Open (the episode selector does).
--
-- Neither the loading screen nor its opener is remembered on the
-- previous-screen stack: a room's Back (and the pause menu's Main menu)
-- returns to the main menu.

local LOADING_FILE = "assets/data/scripts/screen_loading.lua"
local STEP_MS = 100

g_loading_screen = {
  background = { sprite = "loading_background" },
  on_fade_in = "LoadingScreen_OnFadeIn",
  controls = {
    { id = "loading_text", kind = "label", rect = { 312, 570, 400, 40 },
      font = "font_normal", text = "Please wait. Loading...",
      color = "0xFFF3D27A" },
    -- Over the brass frame of the picture; each step moves it on.
    { id = "loading_bar", kind = "progress", rect = { 320, 630, 384, 46 },
      middle_sprite = "loading_fill", time_to_fill = 400,
      got_max_call_back = "LoadingScreen_OnFull" },
  },
}

-- The room being loaded ({ screen_file, screen_id, kind, groups }), its steps
-- and how many are done. Global, because loading the screen runs this file
-- again after LoadingScreen_Open has filled it.
LoadingScreenState = LoadingScreenState or { steps = {}, done = 0 }
local state = LoadingScreenState

-- Loads the room (its groups of dynamic.res, then its screen) behind the
-- loading screen and shows it. Called from a screen the player leaves.
function LoadingScreen_Open(target)
  local steps = {}
  for _, group in ipairs(target.groups or {}) do
    steps[#steps + 1] = function() hge.load_res_group(group) end
  end
  steps[#steps + 1] = function()
    if not hge.is_loaded_screen(target.screen_id) then
      hge.load_screen(target.screen_file, target.screen_id,
                      target.kind or "common_screen")
    end
  end
  state.room, state.steps, state.done = target, steps, 0
  if not hge.is_loaded_screen("g_loading_screen") then
    hge.load_screen(LOADING_FILE, "g_loading_screen", "common_screen")
  end
  hge.fade("g_loading_screen")
end

function LoadingScreen_OnFadeIn()
  hge.log("screen shown: g_loading_screen")
  hge.progress_set_value("loading_bar", 0)
  hge.schedule(STEP_MS, "LoadingScreen_Step")
end

function LoadingScreen_Step()
  local steps = state.steps
  state.done = state.done + 1
  steps[state.done]()
  hge.log("loading: step " .. state.done .. " of " .. #steps)
  hge.progress_set_value("loading_bar", state.done / #steps, true)
  if state.done < #steps then hge.schedule(STEP_MS, "LoadingScreen_Step") end
end

-- The bar is full: the room replaces the loading screen.
function LoadingScreen_OnFull()
  hge.log("loading: done")
  hge.fade(state.room.screen_id)
end
