-- Test-only first script for the Library's end-to-end tests: the demo's own first
-- script, then the Library's location table, whose pieces it logs as
-- "piece <id> <x> <y>" in the list's order (and its casual items as
-- "casual <id> <x> <y>", the drawer's front, whose glow's centre lies 80,
-- 26 right of and below its corner, as "drawer <x> <y>") so that the tests
-- click their true positions. The inventory is not loaded, as its
-- pictures are not loaded yet.
dofile("assets/data/scripts/system/g_user_data.lua")
g_inventory_loaded = true
dofile("assets/data/scripts/screen_library.lua")
for _, item in ipairs(g_library_screen.search_items) do
  for _, piece in ipairs(item.pieces) do
    hge.log(string.format("piece %s %d %d", piece.id, piece.position[1],
                          piece.position[2]))
  end
end
for _, item in ipairs(g_library_screen.casual_items or {}) do
  hge.log(string.format("casual %s %d %d", item.id, item.position[1],
                        item.position[2]))
end
for _, item in ipairs(g_library_screen.usable_items or {}) do
  hge.log(string.format("drawer %d %d", item.position[1] + 80,
                        item.position[2] + 26))
end
