-- What the menu screens share: the brass menu button and the way back.
-- The first script loads this file once; screens build their buttons with
-- MenuButton.
--
-- A button stretches the picture of its state over its rectangle: normal,
-- hover, pressed and disabled (state 3, set with hge.button_set_state).
-- The hit mask makes the rounded corners miss. The caption is drawn in the
-- title font, centred on the button.

MENU_BUTTON_WIDTH = 192
MENU_BUTTON_HEIGHT = 48

-- id: the control id; caption: its text; x, y: its top-left corner;
-- on_click: the name of a global function called as on_click(id, down) for
-- a press (down true) and for the release (down false).
function MenuButton(id, caption, x, y, on_click)
  return {
    id = id,
    kind = "button",
    rect = { x, y, MENU_BUTTON_WIDTH, MENU_BUTTON_HEIGHT },
    sprites = {
      up = "button_normal",
      over = "button_hover",
      down = "button_pressed",
      disable = "button_disabled",
      hit = "button_hit",
    },
    font = "font_title",
    text = caption,
    -- A soft tick when the mouse comes over the button.
    on_mouse_over_snd = "click_soft",
    -- The hand cursor while the mouse is over the button.
    on_mouse_over = "MenuButton_OnMouseOver",
    on_mouse_l_button = on_click,
    -- The release, not the press, reports the button to the screen as
    -- clicked; a release away from the button reports and calls nothing.
    interact_on_up = true,
  }
end

-- True for the release that completes a click. The button calls its click
-- function for the press too, while the player may still move away; the
-- press gets the click sound, and a release away from the button calls
-- nothing. The press also throws sparks where the mouse is (a
-- free-running particle effect, assets/particles/sparks.ptc): they fly
-- while the button is held, stand still while the screen fades out (a
-- screen moves its effects only while it is current) and are gone on the
-- next screen.
function MenuButton_IsClick(id, down)
  if down then
    hge.effect_play("click")
    local x, y = hge.cursor_get_pos()
    hge.fire_particles_magic("sparks", x, y)
    return false
  end
  return true
end

local hand_added = false
function MenuButton_OnMouseOver(id, over)
  if not over then
    hge.cursor_select("default")
    return
  end
  if not hand_added then
    -- The animation is a resource, so the cursor is made once the loading
    -- screen has loaded them. A replay time of 0 taps on every click.
    hge.cursor_add("hand", "cursor_hand", 0)
    hand_added = true
  end
  hge.cursor_select("hand")
end

-- Back buttons return to the screen that led here: screens opened with
-- hge.fade(id, true) remembered it on the previous-screen stack.
function ReturnToPreviousScreen()
  local previous = hge.pop_prev_screen_id()
  if previous ~= "" then hge.fade(previous) end
end
