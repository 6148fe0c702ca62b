-- The first script the engine runs (config.ini: [lua] path_to_first_lua_file).
-- It holds the player's progress in g_user_data, defines the global
-- functions the engine calls by name, and loads the rest of the game's
-- scripts.

-- Shared by the menu screens.
dofile("assets/data/scripts/menu_button.lua")
-- The pause menu and the question before quitting.
dofile("assets/data/scripts/dialogs.lua")
-- The player's name, asked on the first start and greeted in the menu.
dofile("assets/data/scripts/player_name.lua")

-- Drawn over the developer console (F12 in developer mode): its keys, in
-- the pane's lower right corner, above the prompt line.
g_console_controls = {
  { id = "console_keys", kind = "label", rect = { 504, 340, 500, 20 },
    font = "font_normal", alignment = "right",
    text = "Tab completes, Up and Down recall, F12 closes" },
}

-- Everything the player has achieved. The engine reads and writes single
-- fields of this table and announces each change as CHANGE_USER_PROPERTY.
g_user_data = {
  money = 0,        -- coins the player holds now
  money_total = 0,  -- coins ever collected; kept by the engine
  game_mode = "adventures",
  episode = "1",
  mouse_selection_type = "",
  mouse_selection_id = "",
  search_item_sequence_index = 1,
  found = {},       -- found records: found[screen][category][object] = value
  -- player_name: set once the player has been asked (player_name.lua)
}

local save_file = dofile("assets/data/scripts/system/save_file.lua")
local SAVE_FILE_NAME = "save.tbl"

-- The folder of the player's files, or nil before the engine offers it.
local function user_folder()
  if not hge.get_path_to_user_data then return nil end
  local folder = hge.get_path_to_user_data()
  if folder == "" then return nil end
  return (folder:gsub("/$", ""))
end

local function log(message)
  if hge.log then hge.log(message) end
end

-- The saved table of a file, or nil and why not ("missing" when there is
-- no file).
local function read_save(path)
  local file = io.open(path, "rb")
  if not file then return nil, "missing" end
  local size = file:seek("end")
  if not size or size > save_file.MAX_TEXT then
    file:close()
    return nil, "the file is too large"
  end
  file:seek("set")
  local text = file:read("*a")
  file:close()
  local data, reason = save_file.parse(text)
  if data == nil then return nil, reason end
  if type(data) ~= "table" then return nil, "not a table" end
  return data
end

-- Called by the engine when the window closes and when a location is
-- freed. The engine writes the file whole and flushed to the disk and
-- keeps the previous save as save.tbl.bak, so neither a crash nor a full
-- disk ever costs the last good save. A save that cannot be written stops
-- the game with a message saying so; the last good save stays.
function SaveUserData()
  if not user_folder() then return end
  local text = "return " .. save_file.serialize(g_user_data, log) .. "\n"
  local ok, reason = hge.write_user_file(SAVE_FILE_NAME, text, true)
  if not ok then
    log("save: could not write " .. SAVE_FILE_NAME .. ": " .. tostring(reason))
    error("Your progress could not be saved (" .. tostring(reason) ..
          "). The previous save is kept.", 0)
  end
end

-- Restores the saved progress over the defaults above. An unreadable save
-- is set aside as save.tbl.broken and the backup taken instead (also when
-- the save is missing), so one damaged file never resets the progress.
function LoadUserData()
  local folder = user_folder()
  if not folder then return end
  local path = folder .. "/" .. SAVE_FILE_NAME
  local saved, reason = read_save(path)
  if not saved then
    if reason ~= "missing" then
      log("save: " .. path .. " is unreadable (" .. reason .. "); kept as " ..
          SAVE_FILE_NAME .. ".broken")
      os.rename(path, path .. ".broken")
    end
    local backup, backup_reason = read_save(path .. ".bak")
    if backup then
      log("save: progress restored from " .. SAVE_FILE_NAME .. ".bak")
      saved = backup
    elseif reason ~= "missing" or backup_reason ~= "missing" then
      log("save: no usable backup (" .. backup_reason ..
          "); starting a new profile")
    end
  end
  if not saved then return end
  for key, value in pairs(saved) do g_user_data[key] = value end
  -- Older saves lack newer fields; the defaults above stay for those.
  if type(g_user_data.found) ~= "table" then g_user_data.found = {} end
end

-- The inventory and the evidence belong to the whole game: their records
-- are kept in one place whichever room found or used the item.
local GAME_WIDE = { interactive_items = true, evidence_items = true }

-- Records that an object was found or used on a screen.
function SaveDataToUserData(screen_id, category, object_id, value)
  if GAME_WIDE[category] then screen_id = "inventory" end
  local screen = g_user_data.found[screen_id] or {}
  g_user_data.found[screen_id] = screen
  local records = screen[category] or {}
  screen[category] = records
  records[object_id] = value or ""
end

-- 1 and the stored value when the object is recorded, else 0 and "".
function IsObjectIdPrecentInUserData(screen_id, category, object_id)
  if GAME_WIDE[category] then screen_id = "inventory" end
  local screen = g_user_data.found[screen_id]
  local records = screen and screen[category]
  local value = records and records[object_id]
  if value == nil then return 0, "" end
  return 1, value
end

-- Asked when the player closes the window: false lets it close (the engine
-- saves first); true keeps it open for the script to handle. Screens with
-- the confirm-quit dialog (dialogs.lua) ask the player first; its Yes sets
-- the quit flag.
function CommonInterface_OnGameWindowClose()
  return ConfirmQuit_Ask()
end

-- Called on every screen switch request with the old and new screen ids.
function OnChangeScreenCallback(old_id, new_id)
end

-- Called when a switch names a screen that is not registered yet: the next
-- episode's screens would be loaded here.
function LoadNextEpisodeScreens(id)
end

-- Called after the graphics device was restored; "true" when windowed.
function ChangeVideoMode(windowed)
end

-- The characters' voice volume, 0..100: the scripts' own setting
-- ([settings] voice_volume in config.ini, written by the options screen);
-- the engine keeps the music and effect volumes itself.
function VoiceVolume()
  local saved = hge.ini_get_string("settings", "voice_volume")
  return tonumber(saved) or 100
end

-- Gives the audio manager the saved voice volume; the main menu calls it
-- when it appears, as the audio manager starts after this script.
function ApplyVoiceVolume()
  hge.set_charecters_volume(VoiceVolume())
end

LoadUserData()
