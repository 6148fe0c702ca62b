-- Turns the player's progress into text and back.
--
-- A save file is data, never a program: it is read by the small parser
-- below and not run, so a damaged or hostile file cannot loop, eat memory
-- or reach any function. The text looks like Lua ("return { ... }"), so a
-- person can still read it, and saves written by older versions of the
-- demo still load.
--
--   local save_file = dofile("assets/data/scripts/system/save_file.lua")
--   local text = save_file.serialize(value, warn)  -- warn(message) or nil
--   local value, reason = save_file.parse(text)

local save_file = {}

save_file.MAX_DEPTH = 100         -- nested tables
save_file.MAX_VALUES = 1000000    -- values written into one save
save_file.MAX_TEXT = 16 * 1024 * 1024

---------------------------------------------------------------------------
-- Writing

-- Every number comes back exactly: integers as integers, the rest with 17
-- significant digits, and the values plain Lua has no literal for as
-- divisions the parser knows.
local function number_text(x)
  if x ~= x then return "0/0" end
  if x == math.huge then return "1/0" end
  if x == -math.huge then return "-1/0" end
  if x == math.floor(x) and math.abs(x) < 2^53 then
    return string.format("%d", x)
  end
  return string.format("%.17g", x)
end

local function key_text(key)
  local kind = type(key)
  if kind == "string" then return string.format("%q", key) end
  if kind == "number" then return number_text(key) end
  if kind == "boolean" then return tostring(key) end
  return nil  -- functions, tables and the like cannot be keys of a save
end

-- A stable order keeps save files comparable: numbers, then texts, then
-- booleans, each in its natural order.
local KIND_ORDER = { number = 1, string = 2, boolean = 3 }
local function key_before(a, b)
  local ka, kb = KIND_ORDER[type(a)], KIND_ORDER[type(b)]
  if ka ~= kb then return ka < kb end
  if type(a) == "boolean" then return (not a) and b end
  return a < b
end

function save_file.serialize(value, warn)
  warn = warn or function() end
  local out = {}
  local on_path = {}  -- tables being written, to find cycles
  local written = 0

  local function write(v, indent, where)
    written = written + 1
    if written > save_file.MAX_VALUES then
      error("the progress holds more than " .. save_file.MAX_VALUES ..
            " values", 0)
    end
    local kind = type(v)
    if kind == "table" then
      local depth = #indent / 2
      if on_path[v] then
        warn("save: " .. where .. " refers back to a table that contains it;" ..
             " written as nil")
        out[#out + 1] = "nil"
        return
      end
      if depth >= save_file.MAX_DEPTH then
        warn("save: " .. where .. " is nested deeper than " ..
             save_file.MAX_DEPTH .. " tables; written as nil")
        out[#out + 1] = "nil"
        return
      end
      on_path[v] = true
      local keys = {}
      for key in pairs(v) do
        if key_text(key) then keys[#keys + 1] = key end
      end
      table.sort(keys, key_before)
      out[#out + 1] = "{\n"
      for _, key in ipairs(keys) do
        out[#out + 1] = indent .. "  [" .. key_text(key) .. "] = "
        write(v[key], indent .. "  ", where .. "[" .. key_text(key) .. "]")
        out[#out + 1] = ",\n"
      end
      out[#out + 1] = indent .. "}"
      on_path[v] = nil
    elseif kind == "string" then
      out[#out + 1] = string.format("%q", v)
    elseif kind == "number" then
      out[#out + 1] = number_text(v)
    elseif kind == "boolean" then
      out[#out + 1] = tostring(v)
    else
      out[#out + 1] = "nil"
    end
  end

  write(value, "", "g_user_data")
  return table.concat(out)
end

---------------------------------------------------------------------------
-- Reading

local ESCAPES = {
  a = "\a", b = "\b", f = "\f", n = "\n", r = "\r", t = "\t", v = "\v",
  ["\\"] = "\\", ['"'] = '"', ["'"] = "'", ["\n"] = "\n",
}

function save_file.parse(text)
  if type(text) ~= "string" then return nil, "no text" end
  if #text > save_file.MAX_TEXT then return nil, "the file is too large" end
  if text:sub(1, 1) == "\27" then return nil, "a compiled chunk, not data" end

  local pos = 1
  local function fail(message)
    error({ message = message .. " at byte " .. pos }, 0)
  end
  local function skip_space()
    while true do
      local _, last = text:find("^%s+", pos)
      if last then pos = last + 1 end
      if text:sub(pos, pos + 1) == "--" then
        local line_end = text:find("\n", pos, true)
        pos = line_end and line_end + 1 or #text + 1
      else
        return
      end
    end
  end
  local function accept(literal)
    if text:sub(pos, pos + #literal - 1) == literal then
      pos = pos + #literal
      return true
    end
    return false
  end

  local function read_string()
    local quote = text:sub(pos, pos)
    pos = pos + 1
    local parts = {}
    while true do
      local stop = text:find("[\\\n" .. quote .. "]", pos)
      if not stop then fail("unfinished text") end
      parts[#parts + 1] = text:sub(pos, stop - 1)
      local c = text:sub(stop, stop)
      pos = stop + 1
      if c == quote then break end
      if c == "\n" then fail("line break inside a text") end
      local e = text:sub(pos, pos)
      if ESCAPES[e] then
        parts[#parts + 1] = ESCAPES[e]
        pos = pos + 1
      elseif e == "\r" then  -- "\" before a Windows line end
        parts[#parts + 1] = "\n"
        pos = pos + (text:sub(pos + 1, pos + 1) == "\n" and 2 or 1)
      else
        local digits = text:match("^%d%d?%d?", pos)
        if not digits or tonumber(digits) > 255 then
          fail("unknown escape in a text")
        end
        parts[#parts + 1] = string.char(tonumber(digits))
        pos = pos + #digits
      end
    end
    return table.concat(parts)
  end

  local function read_number()
    local negative = accept("-")
    skip_space()
    -- Spellings older saves used for values without a literal.
    local word = text:match("^%a+", pos)
    if word == "nan" or word == "inf" then
      pos = pos + #word
      if word == "nan" then return 0 / 0 end
      return negative and -math.huge or math.huge
    end
    local literal = text:match("^0[xX]%x+", pos) or
                    text:match("^%d*%.?%d*[eE][-+]?%d+", pos) or
                    text:match("^%d*%.?%d*", pos)
    local x = literal and tonumber(literal)
    if not x then fail("not a number") end
    pos = pos + #literal
    skip_space()
    if accept("/") then  -- 0/0, 1/0: how this file writes nan and infinity
      skip_space()
      local divisor = text:match("^%d+", pos)
      if divisor ~= "0" then fail("a division other than by zero") end
      pos = pos + 1
      x = x / 0
    end
    if negative then x = -x end
    return x
  end

  local read_value

  local function read_table(depth)
    if depth > save_file.MAX_DEPTH then fail("tables nested too deep") end
    pos = pos + 1  -- "{"
    local result = {}
    local next_index = 1
    while true do
      skip_space()
      if accept("}") then return result end
      if pos > #text then fail("unfinished table") end
      local key, value
      if accept("[") then
        skip_space()
        key = read_value(depth)
        skip_space()
        if not accept("]") then fail("']' expected") end
        skip_space()
        if not accept("=") then fail("'=' expected") end
        skip_space()
        value = read_value(depth)
      else
        local name = text:match("^[%a_][%w_]*", pos)
        local after = name and text:match("^%s*=", pos + #name)
        if name and after and name ~= "true" and name ~= "false" and
           name ~= "nil" and name ~= "nan" and name ~= "inf" then
          pos = pos + #name + #after
          skip_space()
          key = name
          value = read_value(depth)
        else
          key = next_index
          next_index = next_index + 1
          value = read_value(depth)
        end
      end
      if key == nil or key ~= key then fail("a key that is nil or nan") end
      if type(key) == "table" then fail("a table as a key") end
      result[key] = value
      skip_space()
      if not (accept(",") or accept(";")) then
        skip_space()
        if not accept("}") then fail("',' or '}' expected") end
        return result
      end
    end
  end

  read_value = function(depth)
    local c = text:sub(pos, pos)
    if c == "{" then return read_table(depth + 1) end
    if c == '"' or c == "'" then return read_string() end
    if accept("true") then return true end
    if accept("false") then return false end
    if accept("nil") then return nil end
    return read_number()
  end

  local ok, result = pcall(function()
    skip_space()
    if not accept("return") then fail("'return' expected") end
    skip_space()
    local value = read_value(0)
    skip_space()
    if pos <= #text then fail("text after the end of the data") end
    return value
  end)
  if not ok then
    if type(result) == "table" then return nil, result.message end
    return nil, tostring(result)
  end
  return result
end

return save_file
