-- The options screen, reached from the main menu: sliders for the music,
-- the sound effects and the characters' voices, a full-screen check box and
-- the Back button, which returns through the previous-screen stack.
--
-- A slider changes its volume while it is dragged, so the player hears the
-- change at once; the release keeps the new volume in config.ini
-- ([settings]: stream_volume and effect_volume, which the engine reads at
-- start-up, and voice_volume, which ApplyVoiceVolume reads). The engine
-- keeps volumes as whole numbers 0..100, the sliders as 0..1.

local LABEL_X = 300      -- the captions' left edge
local SLIDER_X = 440     -- the sliders' left edge
local SLIDER_WIDTH = 280 -- the groove's picture is as wide
local KNOB_ROOM = 12     -- half the knob: it never sticks out of the groove

-- A caption in the title font on the board, left-aligned.
local function Caption(id, text, y, width)
  return { id = id, kind = "label", rect = { LABEL_X, y, width or 130, 40 },
           font = "font_title", text = text, alignment = "left" }
end

-- A volume slider whose functions are OptionsScreen_On<name>Move (called
-- with the value while dragged) and OptionsScreen_On<name>Button (called
-- with the value and whether the button went down).
local function VolumeSlider(id, name, y)
  return {
    id = id,
    kind = "slider",
    rect = { SLIDER_X, y, SLIDER_WIDTH, 32 },
    padding = KNOB_ROOM,
    back_sprite = "options_slider_track",
    curret_sprite = "options_slider_knob", -- the key is spelled so
    on_move = "OptionsScreen_On" .. name .. "Move",
    on_mouse_l_button = "OptionsScreen_On" .. name .. "Button",
  }
end

g_options_screen = {
  background = {
    -- A teal board in a brass frame on a walnut wall.
    sprite = "options_background",
    parts = {
      -- The title: a text label drawn centred on its plaque.
      { id = "title", sprite = "title_plaque", position = { 512, 134 },
        font = "font_title", text = "Options" },
    },
  },
  on_fade_in = "OptionsScreen_OnFadeIn",
  controls = {
    Caption("music_caption", "Music", 214),
    VolumeSlider("music", "Music", 220),
    Caption("sound_caption", "Sound", 294),
    VolumeSlider("sound", "Sound", 300),
    Caption("voice_caption", "Voice", 374),
    VolumeSlider("voice", "Voice", 380),
    Caption("full_screen_caption", "Full screen", 454, 360),
    -- At the right end of the row, under the sliders' ends.
    {
      id = "full_screen",
      kind = "check",
      rect = { SLIDER_X + SLIDER_WIDTH - 40, 452, 40, 40 },
      -- The box's opaque pixels are what a click must hit.
      back_sprite = "options_check_box",
      pin_sprite = "options_check_mark",
      on_click = "OptionsScreen_OnFullScreen",
    },
    -- Centred at the foot of the board.
    MenuButton("back", "Back", 512 - MENU_BUTTON_WIDTH / 2, 610,
               "OptionsScreen_OnBack"),
  },
}

local function Percent(value)
  return math.floor(value * 100 + 0.5)
end

-- Keeps a setting in config.ini, where the next start finds it.
local function SaveSetting(key, value)
  hge.ini_set_string("settings", key, tostring(value))
end

local function IsFullScreen()
  return hge.is_fullscreen()
end

function OptionsScreen_OnFadeIn()
  hge.log("screen shown: g_options_screen")
  hge.slider_set_value("music", hge.get_stream_volume() / 100)
  hge.slider_set_value("sound", hge.get_sound_volume() / 100)
  hge.slider_set_value("voice", VoiceVolume() / 100)
  hge.check_set_value("full_screen", IsFullScreen())
end

-- The music plays as a stream: its volume slides to the new one.
function OptionsScreen_OnMusicMove(value)
  hge.set_stream_volume(Percent(value))
end

function OptionsScreen_OnMusicButton(value, down)
  OptionsScreen_OnMusicMove(value)
  if down then return end
  local volume = Percent(value)
  SaveSetting("stream_volume", volume)
  hge.log("options: music volume " .. volume .. " (mixer " ..
          hge.get_stream_volume() .. ")")
end

function OptionsScreen_OnSoundMove(value)
  hge.set_sound_volume(Percent(value))
end

-- The release plays a click at the new volume.
function OptionsScreen_OnSoundButton(value, down)
  OptionsScreen_OnSoundMove(value)
  if down then return end
  local volume = Percent(value)
  hge.effect_play("click")
  SaveSetting("effect_volume", volume)
  hge.log("options: sound volume " .. volume .. " (mixer " ..
          hge.get_sound_volume() .. ")")
end

function OptionsScreen_OnVoiceMove(value)
  hge.set_charecters_volume(Percent(value))
end

-- The release says a word at the new volume: the pick-up chime stands in
-- for a character's line until the game has voices.
function OptionsScreen_OnVoiceButton(value, down)
  OptionsScreen_OnVoiceMove(value)
  if down then return end
  local volume = Percent(value)
  hge.effect_play_replic("pickup")
  SaveSetting("voice_volume", volume)
  hge.log("options: voice volume " .. volume)
end

-- The window mode changes at once and is kept for the next start.
function OptionsScreen_OnFullScreen(checked)
  hge.set_fullscreen(checked)
  SaveSetting("full_screen", checked)
  hge.log("options: full screen " .. tostring(checked) .. " (engine " ..
          tostring(IsFullScreen()) .. ")")
end

function OptionsScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("options: back")
  ReturnToPreviousScreen()
end

-- "Open save folder": shows the player's folder (config.ini, the log and
-- the saves) in the desktop's file manager. Above the Back button.
table.insert(g_options_screen.controls,
             MenuButton("open_save_folder", "Save folder",
                        512 - MENU_BUTTON_WIDTH / 2, 540,
                        "OptionsScreen_OnOpenSaveFolder"))

function OptionsScreen_OnOpenSaveFolder(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("options: open save folder")
  hge.system_launch(hge.get_path_to_user_data())
end
