-- The player's inventory and evidence, game-wide: loaded once, when the
-- first room that uses them is loaded (Inventory_Load). The inventory's
-- slots lie at the bottom right of the rooms' panel, the evidence's own
-- slot beside them. What is found or used is kept in the save under the
-- game-wide records (g_user_data.lua maps them to one place).

g_interactive_items_common = {
  position_columns_pairs = { { 826, 700 }, { 892, 700 } },
  position_vertical_step = 64,
  back_sprite = "inv_slot",
  hilight_sprite = "inv_hilight",
  speed_move_to_panel = 600,
  bad_click_effect = "wrong",
  empty_click_effect = "click",
  select_click_effect = "pickup",
  visibility_rect = { 0, 0, 1024, 768 },
}

g_interactive_items = {
  { id = "screwdriver", contur_sprite = "inv_screwdriver_outline",
    founded_sprite = "inv_screwdriver", with_mouse_sprite = "inv_screwdriver",
    good_click_eff = "pickup", finish_moving_eff = "pickup" },
  -- Only of use in the library, so only shown there ("check").
  { id = "attic_key", contur_sprite = "inv_attic_key_outline",
    founded_sprite = "inv_attic_key", with_mouse_sprite = "inv_attic_key",
    good_click_eff = "pickup", finish_moving_eff = "pickup",
    loc_id = "g_library_screen", check = true },
}

-- The evidence slots: the rooms' one beside the inventory, then the three
-- of the Gear train's gear panel (gear_train.lua), one gear each.
g_evidence_items_common = {
  position_columns_pairs = { { 958, 700 }, { 40, 270 }, { 40, 370 },
                             { 40, 470 } },
  back_sprite = "inv_slot",
  hilight_sprite = "inv_hilight",
}

g_evidence_items = {
  { id = "letter", contur_sprite = "inv_letter_outline",
    founded_sprite = "inv_letter", with_mouse_sprite = "inv_letter",
    finish_moving_eff = "pickup" },
  -- The Gear train's gears: sub_game = 1 binds each to the mini-game's
  -- first round (the search), and loc_id with check keeps them off the
  -- rooms' panel. A gear put on its axle is used up ("deleted" in the
  -- save), so it is not created again after a restart.
  { id = "gear_small", contur_sprite = "gt_gear_small_outline",
    founded_sprite = "gt_gear_small", with_mouse_sprite = "gt_gear_small",
    loc_id = "g_gear_train_screen", check = true, sub_game = 1,
    finish_moving_eff = "click_soft" },
  { id = "gear_medium", contur_sprite = "gt_gear_medium_outline",
    founded_sprite = "gt_gear_medium", with_mouse_sprite = "gt_gear_medium",
    loc_id = "g_gear_train_screen", check = true, sub_game = 1,
    finish_moving_eff = "click_soft" },
  { id = "gear_large", contur_sprite = "gt_gear_large_outline",
    founded_sprite = "gt_gear_large", with_mouse_sprite = "gt_gear_large",
    loc_id = "g_gear_train_screen", check = true, sub_game = 1,
    finish_moving_eff = "click_soft" },
}

function Inventory_Load()
  if g_inventory_loaded then return end
  g_inventory_loaded = true
  hge.load_interactive_items_common(g_interactive_items_common)
  hge.load_interactive_items(g_interactive_items)
  hge.load_evidence_items_common(g_evidence_items_common)
  hge.load_evidence_items(g_evidence_items)
end
