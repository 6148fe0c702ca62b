-- Test-only first script for the Workshop's end-to-end tests: the demo's
-- own first script, then the Workshop's location table, whose pieces it
-- logs as "piece <id> <x> <y>" and whose other items as "<kind> <id> <x>
-- <y>" (bandit, coin, mark, casual), so that the tests click their true
-- positions.
dofile("assets/data/scripts/system/g_user_data.lua")
-- The inventory loads with the room, not at this early point.
g_inventory_loaded = true
dofile("assets/data/scripts/screen_workshop.lua")
local function log_at(kind, item)
  hge.log(string.format("%s %s %d %d", kind, item.id, item.position[1],
                        item.position[2]))
end
for _, item in ipairs(g_workshop_screen.search_items) do
  for _, piece in ipairs(item.pieces) do log_at("piece", piece) end
end
for kind, list in pairs({ bandit = "bandits", coin = "coins", mark = "marks",
                          casual = "casual_items" }) do
  for _, item in ipairs(g_workshop_screen[list] or {}) do log_at(kind, item) end
end
