-- The options screen, reached from the main menu. The music, sound and
-- voice sliders and the full-screen check box join the board once the
-- game has slider and check-box controls; for now it holds the title and
-- the Back button, which returns through the previous-screen stack.

g_options_screen = {
  background = {
    -- A teal board in a brass frame on a walnut wall.
    sprite = "options_background",
    parts = {
      -- The title: a text label drawn centred on its plaque.
      { id = "title", sprite = "title_plaque", position = { 512, 134 },
        font = "font_title", text = "Options" },
    },
  },
  on_fade_in = "OptionsScreen_OnFadeIn",
  controls = {
    -- Centred at the foot of the board.
    MenuButton("back", "Back", 512 - MENU_BUTTON_WIDTH / 2, 610,
               "OptionsScreen_OnBack"),
  },
}

function OptionsScreen_OnFadeIn()
  hge.log("screen shown: g_options_screen")
end

function OptionsScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("options: back")
  ReturnToPreviousScreen()
end
