-- Test-only first script for tests/e2e/attic.sh: the demo's own first
-- script, then the Attic's location table, whose pieces it logs as
-- "piece <id> <x> <y>" in the list's order so that the test clicks their
-- true positions.
dofile("assets/data/scripts/system/g_user_data.lua")
dofile("assets/data/scripts/screen_attic.lua")
for _, item in ipairs(g_attic_screen.search_items) do
  for _, piece in ipairs(item.pieces) do
    hge.log(string.format("piece %s %d %d", piece.id, piece.position[1],
                          piece.position[2]))
  end
end
