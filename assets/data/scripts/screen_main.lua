-- The main menu, "g_main_screen". The splash screen builds it from this file
-- when the splash sequence ends; then the game switches to the first screen
-- named in config.ini. MenuButton comes from menu_button.lua.

local SELECTOR_FILE = "assets/data/scripts/screen_selector.lua"
local OPTIONS_FILE = "assets/data/scripts/screen_options.lua"
local CREDITS_FILE = "assets/data/scripts/screen_credits.lua"

-- The clock in the gable strikes now and then, or when clicked.
dofile("assets/data/scripts/menu_clock.lua")

-- The column of buttons on the left, over the evening sky.
local LEFT = 80
local TOP = 320
local STEP = 70

-- The buttons slide in from the left edge one after another when the menu
-- appears, and back out when the player leaves it. Each starts farther out
-- than the one above it, so at one speed (pixels per second) they arrive
-- one after another. The points are offsets from the button's place.
local SLIDE_SPEED = 3000
local function Sliding(button, order)
  local out = -(LEFT + MENU_BUTTON_WIDTH) - 60 * order
  button.enter_animation = { points = { { out, 0 }, { 0, 0 } }, speed = SLIDE_SPEED }
  button.leave_animation = { points = { { 0, 0 }, { out, 0 } }, speed = SLIDE_SPEED }
  return button
end

-- A tooltip to the right of a menu button at row `order`, shown once the
-- mouse has rested on the button for a second. Its place is on the screen
-- (a hint is not moved with its button); its text is a child label.
local function Tip(button, order, text)
  button.controls = {
    {
      id = button.id .. "_tip",
      kind = "hint",
      rect = { LEFT + MENU_BUTTON_WIDTH + 16, TOP + STEP * order + 6, 240, 36 },
      back_sprite = "tooltip",
      controls = {
        { id = button.id .. "_tip_text", kind = "label",
          rect = { 0, 0, 240, 36 }, font = "font_normal", text = text,
          alignment_vert = "middle" },
      },
    },
  }
  return button
end

g_main_screen = {
  -- The house at dusk.
  background = { sprite = "main_background" },
  on_fade_in = "MainScreen_OnFadeIn",
  on_fade_out = "MainScreen_OnFadeOut",
  complex_animations = { MenuClockAnimation() },
  controls = {
    MenuClockControl(),
    MenuBirdsControl(),
    Tip(Sliding(MenuButton("play", "Play", LEFT, TOP, "MainScreen_OnPlay"), 0),
        0, "Choose a room of the house"),
    Tip(Sliding(MenuButton("options", "Options", LEFT, TOP + STEP,
                           "MainScreen_OnOptions"), 1),
        1, "Sound and screen settings"),
    Tip(Sliding(MenuButton("credits", "Credits", LEFT, TOP + 2 * STEP,
                           "MainScreen_OnCredits"), 2),
        2, "Who made the house"),
    Tip(Sliding(MenuButton("quit", "Quit", LEFT, TOP + 3 * STEP,
                           "MainScreen_OnQuit"), 3),
        3, "Leave the house"),
    -- "Welcome, <name>" over the buttons; the name is asked on the first
    -- start (player_name.lua).
    WelcomeLabel(LEFT, TOP - 60),
    PlayerNameDialog(),
    -- What the player has collected in the rooms, shown once there is
    -- something: the coins and the clockmaker's brass marks count up to
    -- the saved totals each time the menu appears.
    { id = "coins_text", kind = "label", rect = { LEFT, 700, 70, 36 },
      font = "font_normal", text = "Coins", alignment = "left",
      alignment_vert = "middle" },
    { id = "coins", kind = "number", rect = { LEFT + 70, 700, 50, 36 },
      font = "font_normal", align_horz = 0 },
    { id = "marks_text", kind = "label", rect = { LEFT + 130, 700, 70, 36 },
      font = "font_normal", text = "Marks", alignment = "left",
      alignment_vert = "middle" },
    { id = "marks", kind = "number", rect = { LEFT + 200, 700, 50, 36 },
      font = "font_normal", align_horz = 0 },
    -- Quit and the window's close button ask first (dialogs.lua).
    ConfirmQuitDialog("g_main_screen"),
  },
}

function MainScreen_OnFadeIn()
  hge.log("screen shown: g_main_screen")
  ApplyVoiceVolume()
  -- The menu's music; the door effect of the way to the study lowers it
  -- for a moment (see assets/audio/sound/effects.ini).
  if hge.music_get_name() ~= "music_calm" then
    hge.music_play("music_calm")
  end
  PlayerName_OnMenuShown()
  MainScreen_ShowCollected()
  MenuClock_Play()
end

function MainScreen_ShowCollected()
  local coins = tonumber(g_user_data.coins_founded) or 0
  local marks = tonumber(g_user_data.marks_founded) or 0
  local any = coins + marks > 0
  for _, id in ipairs({ "coins_text", "coins", "marks_text", "marks" }) do
    hge.control_set_visible(id, any)
  end
  if any then
    hge.number_set_value("coins", coins)
    hge.number_set_value("marks", marks)
    hge.log("menu: " .. coins .. " coins, " .. marks .. " marks")
  end
end

function MainScreen_OnFadeOut()
  hge.log("screen left: g_main_screen")
end

-- Screens are built the first time the player goes there.
local function open(file, id)
  if not hge.is_loaded_screen(id) then
    hge.load_screen(file, id, "common_screen")
  end
  -- true remembers the main menu, so that the screen's Back button can
  -- return to it.
  hge.fade(id, true)
end

function MainScreen_OnPlay(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("menu: play")
  open(SELECTOR_FILE, "g_selector_screen")
end

function MainScreen_OnOptions(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("menu: options")
  open(OPTIONS_FILE, "g_options_screen")
end

function MainScreen_OnCredits(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("menu: credits")
  open(CREDITS_FILE, "g_credits_screen")
end

-- Quitting asks the same handler as closing the window: false lets the
-- game end, after saving the player's progress; the demo's handler shows
-- the confirm-quit dialog and answers true.
function MainScreen_OnQuit(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("menu: quit")
  if not CommonInterface_OnGameWindowClose() then
    SaveUserData()
    hge.close_window(true)
  end
end

-- "Submit trophies": sends the player's trophies to the score server that
-- config.ini names (trophies/server_host and server_path). Without a
-- server the button is left out. The reply is polled every half second;
-- a page the server names opens in the browser (system_launch takes only
-- web addresses).
local TROPHY_HOST = hge.ini_get_string("trophies", "server_host")
local TROPHY_PATH = hge.ini_get_string("trophies", "server_path")
if TROPHY_PATH == "" then TROPHY_PATH = "/" end

if TROPHY_HOST ~= "" then
  table.insert(g_main_screen.controls,
               Sliding(MenuButton("submit_trophies", "Trophies", LEFT,
                                  TOP + 4 * STEP, "MainScreen_OnTrophies"), 4))
end

function MainScreen_OnTrophies(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("menu: submit trophies")
  hge.hall_of_fame_data_clear()
  hge.hall_of_fame_data_init_login("player", "", "clockmakers_house", "")
  hge.hall_of_fame_data_add_trophy("menu_visited", "", "", "", "1", "")
  hge.async_send_data_to_server(TROPHY_HOST, TROPHY_PATH)
  hge.schedule(500, "MainScreen_PollTrophies")
end

function MainScreen_PollTrophies()
  local done, result, url = hge.is_server_respond()
  if not done then
    hge.schedule(500, "MainScreen_PollTrophies")
    return
  end
  hge.log("trophies: " .. result)
  if url ~= "" then hge.system_launch(url) end
end
