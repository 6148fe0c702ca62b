-- The player's name: asked once, on the main menu of the first start, in a
-- small dialog with an input field, kept in the save as
-- g_user_data.player_name and greeted on the menu ("Welcome, <name>").
-- A save without the field asks; an empty name (the player pressed OK on
-- an empty field) counts as answered, so the question never comes back,
-- and the greeting stays hidden. The first script loads this file once.

local DIALOG_WIDTH = 456
local DIALOG_HEIGHT = 230
local INPUT_ID = "player_name_input"

-- The dialog of the main menu; put after the menu's other controls.
function PlayerNameDialog()
  return {
    id = "player_name",
    kind = "dialog",
    rect = { 512 - DIALOG_WIDTH / 2, 384 - DIALOG_HEIGHT / 2,
             DIALOG_WIDTH, DIALOG_HEIGHT },
    back_sprite = "dialog_panel",
    on_show_event = { "SHOW_PLAYER_NAME" },
    on_hide_event = { "HIDE_PLAYER_NAME" },
    on_show_snd = "click_soft",
    on_shaiking_snd = "click",
    on_appear = "PlayerName_OnAppear",
    controls = {
      { id = "player_name_title", kind = "label",
        rect = { 20, 28, DIALOG_WIDTH - 40, 40 },
        font = "font_title", text = "What is your name?" },
      -- The field's frame is a picture behind it, so that the text keeps
      -- clear of the frame's rounded ends.
      { id = "player_name_frame", kind = "image",
        rect = { 40, 84, DIALOG_WIDTH - 80, 40 }, sprite = "tooltip" },
      { id = INPUT_ID, kind = "input",
        rect = { 60, 91, DIALOG_WIDTH - 120, 28 },
        font = "font_normal", size_max = 24,
        on_key_click = "PlayerName_OnKey", on_key_click_snd = "click_soft" },
      MenuButton("player_name_ok", "OK",
                 (DIALOG_WIDTH - MENU_BUTTON_WIDTH) / 2, 150,
                 "PlayerName_OnOk"),
    },
  }
end

-- The greeting label of the main menu at x, y.
function WelcomeLabel(x, y)
  return { id = "welcome", kind = "label", rect = { x, y, 480, 40 },
           font = "font_title", text = "", alignment = "left" }
end

-- The saved name, or nil while the player has not been asked.
function PlayerName()
  local name = g_user_data.player_name
  if type(name) ~= "string" then return nil end
  return name
end

-- Called as the main menu appears: greets a known player, asks a new one.
function PlayerName_OnMenuShown()
  local name = PlayerName()
  if name == nil then
    hge.fire_event("SHOW_PLAYER_NAME", "")
    return
  end
  hge.log("player name: " .. name)
  if name ~= "" then
    hge.label_set_string("welcome", "Welcome, " .. name)
  else
    hge.label_set_string("welcome", "")
  end
end

function PlayerName_OnAppear(id)
  hge.log("dialog shown: " .. id)
  hge.control_set_focus(INPUT_ID)
end

local function trimmed(text)
  return (text:gsub("^%s+", ""):gsub("%s+$", ""))
end

local function confirm()
  g_user_data.player_name = trimmed(hge.input_get_string(INPUT_ID))
  SaveUserData()
  hge.fire_event("HIDE_PLAYER_NAME", "")
  PlayerName_OnMenuShown()
end

-- Enter confirms, as the OK button does.
function PlayerName_OnKey(id, value, key)
  if key == 13 then confirm() end
  return value
end

function PlayerName_OnOk(id, down)
  if not MenuButton_IsClick(id, down) then return end
  confirm()
end
