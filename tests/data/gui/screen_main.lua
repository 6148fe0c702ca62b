-- Stands in for the demo's main menu in the GUI end-to-end test: two menu
-- buttons; clicking the first logs the click and turns developer mode on.

g_main_screen = {
  background = { sprite = "main_background" },
  on_fade_in = "GuiTest_OnFadeIn",
  controls = {
    MenuButton("first", "First", 400, 400, "GuiTest_OnClick"),
    MenuButton("second", "Second", 400, 470, "GuiTest_OnClick"),
  },
}

function GuiTest_OnFadeIn()
  hge.log("screen shown: g_main_screen")
end

function GuiTest_OnClick(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("clicked: " .. id)
  hge.set_developer_mode(true)
end
