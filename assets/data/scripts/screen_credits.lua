-- The credits screen, reached from the main menu's Credits button: a line
-- typed letter by letter under the title, the list of who and what made
-- the game (the mouse wheel scrolls it), and the Back button, which
-- returns through the previous-screen stack.

local BOARD_X = 300      -- the board's inner left edge (options_background)
local BOARD_WIDTH = 424

local CREDITS = {
  "Game and engine: the house's own team",
  "Pictures: drawn as SVG, rendered by librsvg",
  "Fonts: DejaVu Sans (Bitstream Vera licence)",
  "Sounds: made with SoX",
  "Scripting: Lua 5.1",
  "Windows and input: SDL2",
  "Drawing: OpenGL 3.3 through libepoxy",
  "Pictures on disk: stb_image",
  "Packs: libzip",
  "Music and video: Ogg, Vorbis, Theora",
  "Score server: SFML network",
  "Tests: GoogleTest",
  "",
  "Thanks for playing!",
}
-- The list draws its scroll bar on its left edge: the rows keep clear.
for i, line in ipairs(CREDITS) do CREDITS[i] = "  " .. line end

g_credits_screen = {
  background = {
    -- The options screen's board, with its own title.
    sprite = "options_background",
    parts = {
      { id = "title", sprite = "title_plaque", position = { 512, 134 },
        font = "font_title", text = "Credits" },
    },
  },
  on_fade_in = "CreditsScreen_OnFadeIn",
  controls = {
    -- Typed when the screen appears, with a soft tick every few letters.
    { id = "credits_intro", kind = "label",
      rect = { BOARD_X, 204, BOARD_WIDTH, 40 },
      font = "font_normal", text = "", alignment = "left",
      typing_snd = { "click_soft" }, typing_delay = { 80, 160 } },
    { id = "credits_list", kind = "list",
      rect = { BOARD_X, 256, BOARD_WIDTH, 300 }, -- 12 rows
      font = "font_normal", items = CREDITS,
      -- The board shows through; no row is selected or lit.
      back_color = "0x00000000", text_color = "0xFFF3D27A",
      selected_color = "0xFFF3D27A", mouse_over_color = "0x00000000" },
    MenuButton("back", "Back", 512 - MENU_BUTTON_WIDTH / 2, 610,
               "CreditsScreen_OnBack"),
  },
}

function CreditsScreen_OnFadeIn()
  hge.log("screen shown: g_credits_screen")
  hge.list_set_top("credits_list", 1)
  -- 0.3 s after the fade-in starts, 30 letters a second.
  hge.label_start_typing("credits_intro",
                         "This house was built with:", 300, 30,
                         "CreditsScreen_OnTyped")
end

function CreditsScreen_OnTyped()
  hge.log("credits: typed")
end

function CreditsScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  ReturnToPreviousScreen()
end
