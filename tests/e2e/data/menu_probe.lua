-- First script of the menu test: the demo's own first script, plus log
-- lines and steps that only the test needs. It hides and shows the
-- Options button on the menu's first appearance, writes control dumps to
-- the log, answers the exit handler "keep running" once, then "close",
-- and logs each save.
dofile("assets/data/scripts/system/g_user_data.lua")

local PROBE_HIDE_MS, PROBE_SHOW_MS = 1000, 2000

local exit_answers = { true, false }
function CommonInterface_OnGameWindowClose()
  local takes_over = table.remove(exit_answers, 1) or false
  hge.log("probe: exit handler " .. tostring(takes_over))
  return takes_over
end

local demo_save = SaveUserData
function SaveUserData()
  hge.log("probe: SaveUserData")
  demo_save()
end

local function dump(id)
  hge.log("probe: control " .. id .. "\n" .. hge.control_to_string(id))
end

-- The buttons have slid into their places by now.
function Probe_HideOptions()
  dump("play")
  hge.control_set_hide("options", true)
  dump("options")
end

function Probe_ShowOptions()
  hge.control_set_hide("options", false)
  hge.log("probe: options at " ..
          table.concat({ hge.control_get_rect("options") }, " "))
end

-- The main menu's script runs before the first switch to it: wrap its
-- fade-in then.
local wrapped = false
function OnChangeScreenCallback(old_id, new_id)
  if new_id ~= "g_main_screen" or wrapped then return end
  wrapped = true
  local demo_fade_in = MainScreen_OnFadeIn
  local first = true
  function MainScreen_OnFadeIn()
    demo_fade_in()
    if not first then return end
    first = false
    hge.schedule(PROBE_HIDE_MS, "Probe_HideOptions")
    hge.schedule(PROBE_SHOW_MS, "Probe_ShowOptions")
  end
end
