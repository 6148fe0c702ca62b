-- Test-only first script for tests/e2e/workshop.sh: the demo's own first
-- script, then the Workshop's location table, whose pieces it logs as
-- "piece <id> <x> <y>" (and its bandits as "bandit <id> <x> <y>") so that
-- the test clicks their true positions.
dofile("assets/data/scripts/system/g_user_data.lua")
-- The inventory loads with the room, not at this early point.
g_inventory_loaded = true
dofile("assets/data/scripts/screen_workshop.lua")
for _, item in ipairs(g_workshop_screen.search_items) do
  for _, piece in ipairs(item.pieces) do
    hge.log(string.format("piece %s %d %d", piece.id, piece.position[1],
                          piece.position[2]))
  end
end
for _, bandit in ipairs(g_workshop_screen.bandits or {}) do
  hge.log(string.format("bandit %s %d %d", bandit.id, bandit.position[1],
                        bandit.position[2]))
end
