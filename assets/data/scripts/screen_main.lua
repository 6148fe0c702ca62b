-- The main menu, "g_main_screen". The splash screen builds it from this file
-- when the splash sequence ends; then the game switches to the first screen
-- named in config.ini.

-- The study, a second screen the main menu leads to.
local STUDY_FILE = "assets/data/scripts/screen_study.lua"

g_main_screen = {
  -- The house at dusk.
  background = { sprite = "main_background" },
  on_fade_in = "MainScreen_OnFadeIn",
  on_fade_out = "MainScreen_OnFadeOut",
}

-- Until the menu has buttons, the main menu shows the study once, a little
-- while after it first appears.
local study_shown = false

function MainScreen_OnFadeIn()
  hge.log("screen shown: g_main_screen")
  -- The menu's music; the door effect of the way to the study lowers it
  -- for a moment (see assets/audio/sound/effects.ini).
  if hge.music_get_name() ~= "music_calm" then
    hge.music_play("music_calm")
  end
  if not hge.is_loaded_screen("g_study_screen") then
    hge.load_screen(STUDY_FILE, "g_study_screen", "common_screen")
  end
  if not study_shown then
    study_shown = true
    hge.schedule(1500, "MainScreen_OpenStudy")
  end
end

function MainScreen_OnFadeOut()
  hge.log("screen left: g_main_screen")
end

function MainScreen_OpenStudy()
  hge.effect_play("door")
  -- true remembers the main menu, so that the study can go back to it.
  hge.fade("g_study_screen", true)
end
