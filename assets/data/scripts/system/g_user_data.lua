-- The first script the engine runs (config.ini: [lua] path_to_first_lua_file).
-- It holds the player's progress in g_user_data, defines the global
-- functions the engine calls by name, and loads the rest of the game's
-- scripts.

-- Shared by the menu screens.
dofile("assets/data/scripts/menu_button.lua")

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
}

local SAVE_FILE_NAME = "save.tbl"

-- The folder of the player's files, or nil before the engine offers it.
local function user_folder()
  if not hge.get_path_to_user_data then return nil end
  local folder = hge.get_path_to_user_data()
  if folder == "" then return nil end
  return (folder:gsub("/$", ""))
end

-- Writes a value as Lua source: tables, texts, numbers and booleans.
local function serialize(value, indent, out)
  local kind = type(value)
  if kind == "table" then
    out[#out + 1] = "{\n"
    local keys = {}
    for key in pairs(value) do keys[#keys + 1] = key end
    -- A stable order keeps save files comparable.
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    for _, key in ipairs(keys) do
      local key_kind = type(key)
      if key_kind == "string" or key_kind == "number" then
        out[#out + 1] = indent .. "  [" .. string.format("%q", key) .. "] = "
        serialize(value[key], indent .. "  ", out)
        out[#out + 1] = ",\n"
      end
    end
    out[#out + 1] = indent .. "}"
  elseif kind == "string" then
    out[#out + 1] = string.format("%q", value)
  elseif kind == "number" or kind == "boolean" then
    out[#out + 1] = tostring(value)
  else
    out[#out + 1] = "nil"
  end
end

-- Reads a save file: it holds only data, so it runs with an empty
-- environment and cannot reach any function.
local function load_save(path)
  local chunk = loadfile(path)
  if not chunk then return nil end
  setfenv(chunk, {})
  local ok, data = pcall(chunk)
  if ok and type(data) == "table" then return data end
  return nil
end

-- Called by the engine when the window closes and when a location is
-- freed. Writes a temporary file first and renames it over the save, so a
-- crash while writing never leaves a half-written save behind.
function SaveUserData()
  local folder = user_folder()
  if not folder then return end
  local path = folder .. "/" .. SAVE_FILE_NAME
  local temporary = path .. ".tmp"
  local out = { "return " }
  serialize(g_user_data, "", out)
  out[#out + 1] = "\n"
  local file = assert(io.open(temporary, "wb"))
  file:write(table.concat(out))
  file:close()
  assert(os.rename(temporary, path))
end

-- Restores the saved progress over the defaults above.
function LoadUserData()
  local folder = user_folder()
  if not folder then return end
  local saved = load_save(folder .. "/" .. SAVE_FILE_NAME)
  if not saved then return end
  for key, value in pairs(saved) do g_user_data[key] = value end
end

-- Records that an object was found or used on a screen.
function SaveDataToUserData(screen_id, category, object_id, value)
  local screen = g_user_data.found[screen_id] or {}
  g_user_data.found[screen_id] = screen
  local records = screen[category] or {}
  screen[category] = records
  records[object_id] = value or ""
end

-- 1 and the stored value when the object is recorded, else 0 and "".
function IsObjectIdPrecentInUserData(screen_id, category, object_id)
  local screen = g_user_data.found[screen_id]
  local records = screen and screen[category]
  local value = records and records[object_id]
  if value == nil then return 0, "" end
  return 1, value
end

-- Asked when the player closes the window: false lets it close (the engine
-- saves first); true keeps it open for the script to handle, for example
-- with a confirmation dialog that later sets the quit flag.
function CommonInterface_OnGameWindowClose()
  return false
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

LoadUserData()
