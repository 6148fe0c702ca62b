-- Test-only first script for tests/e2e/inventory.sh: the demo's own first
-- script, then the Workshop's location table and the inventory, whose
-- places it logs as "at <what> <x> <y>" so that the test clicks their true
-- positions: the screwdriver and the letter lying in the room, the
-- inventory's first slot, the evidence slot, and the hinge plate of the library door (the
-- glow's centre lies 24, 6 right of and below the door's position).
dofile("assets/data/scripts/system/g_user_data.lua")
g_inventory_loaded = true
dofile("assets/data/scripts/screen_workshop.lua")
local function at(what, x, y)
  hge.log(string.format("at %s %d %d", what, x, y))
end
for _, item in ipairs(g_workshop_screen.interactive_items) do
  at(item.id, item.position[1], item.position[2])
end
for _, item in ipairs(g_workshop_screen.evidence_items) do
  at(item.id, item.position[1], item.position[2])
end
local slot = g_interactive_items_common.position_columns_pairs[1]
at("slot", slot[1] + 32, slot[2] + 32)
slot = g_evidence_items_common.position_columns_pairs[1]
at("letter_slot", slot[1] + 32, slot[2] + 32)
local door = g_workshop_screen.door_items[1]
at("plate", door.position[1] + 24, door.position[2] + 6)
-- The library: the key on the window sill and its slot (the inventory's
-- second), the drawer's front (the glow's centre lies 80, 26 right of and
-- below its corner), the spectacles lying in the drawer, the hatch's latch
-- (130, 30 from the hatch's corner) and the open hatch's ladder (50, 90).
dofile("assets/data/scripts/screen_library.lua")
for _, item in ipairs(g_library_screen.interactive_items) do
  at(item.id, item.position[1], item.position[2])
end
slot = g_interactive_items_common.position_columns_pairs[2]
at("key_slot", slot[1] + 32, slot[2] + 32)
local drawer = g_library_screen.usable_items[1]
at("drawer", drawer.position[1] + 80, drawer.position[2] + 26)
for _, item in ipairs(g_library_screen.search_items) do
  for _, piece in ipairs(item.pieces) do
    if piece.usable_item_id == drawer.id then
      at("in_drawer", piece.position[1], piece.position[2])
    end
  end
end
local hatch = g_library_screen.door_items[1]
at("latch", hatch.position[1] + 130, hatch.position[2] + 30)
at("ladder", hatch.position[1] + 50, hatch.position[2] + 90)
