-- The game's dialogs, shared by the screens: the pause menu of the rooms,
-- the question before quitting, the news of a room completed, why the
-- hint has nothing to show and the Gear train's retry. A screen puts the tables these
-- functions build into its controls (after its other controls, so that a
-- dialog and its dimming cover them); dialogs are controls of one screen,
-- so each screen that needs one has its own copy under the same id.
--
-- A dialog fades in when one of its on_show_event events is fired
-- (hge.fire_event), fades out on one of its on_hide_event events, dims the
-- screen behind it with outside_color and shakes when the player clicks
-- beside it. The picture dialog_panel is the panel's left half; the dialog
-- draws its mirror image as the right half. The first script loads this
-- file once.

DIALOG_WIDTH = 456
DIALOG_BUTTON_GAP = 64

-- A centred dialog of the given height with a title label and buttons
-- (tables made by MenuButton with positions relative to the dialog).
local function Dialog(id, height, title, show_event, hide_event, buttons, extra)
  local dialog = {
    id = id,
    kind = "dialog",
    rect = { 512 - DIALOG_WIDTH / 2, 384 - height / 2, DIALOG_WIDTH, height },
    back_sprite = "dialog_panel",
    on_show_event = { show_event },
    on_hide_event = { hide_event },
    on_show_snd = "click_soft",
    on_shaiking_snd = "click",
    controls = {
      {
        id = id .. "_title",
        kind = "label",
        rect = { 20, 28, DIALOG_WIDTH - 40, 40 },
        font = "font_title",
        text = title,
      },
    },
  }
  for _, button in ipairs(buttons) do
    table.insert(dialog.controls, button)
  end
  for key, value in pairs(extra or {}) do dialog[key] = value end
  return dialog
end

-- A button of a dialog, centred across it, `row` rows below the title.
local function DialogButton(id, caption, row, on_click)
  return MenuButton(id, caption, (DIALOG_WIDTH - MENU_BUTTON_WIDTH) / 2,
                    40 + row * DIALOG_BUTTON_GAP, on_click)
end

-- Two buttons side by side at the foot of a dialog.
local function DialogButtonPair(left_id, left, right_id, right, y, on_left, on_right)
  local margin = (DIALOG_WIDTH - 2 * MENU_BUTTON_WIDTH) / 3
  return MenuButton(left_id, left, margin, y, on_left),
         MenuButton(right_id, right, 2 * margin + MENU_BUTTON_WIDTH, y, on_right)
end

---------------------------------------------------------------------------
-- Quitting: "Leave the house?" with Yes and No. The window's close button
-- and the menu's Quit button both ask the exit handler, which shows it.

local quit_screens = {}

-- The confirm-quit dialog of the screen `screen_id`.
function ConfirmQuitDialog(screen_id)
  quit_screens[screen_id] = true
  local yes, no = DialogButtonPair("quit_yes", "Yes", "quit_no", "No", 110,
                                   "ConfirmQuit_OnYes", "ConfirmQuit_OnNo")
  return Dialog("confirm_quit", 190, "Leave the house?", "SHOW_CONFIRM_QUIT",
                "HIDE_CONFIRM_QUIT", { yes, no },
                { on_appear = "ConfirmQuit_OnAppear" })
end

-- True when the current screen has the dialog and shows it: the caller
-- keeps the game running until the player answers.
function ConfirmQuit_Ask()
  if not quit_screens[hge.get_current_screen_id()] then return false end
  hge.fire_event("SHOW_CONFIRM_QUIT", "")
  return true
end

function ConfirmQuit_OnAppear(id)
  hge.log("dialog shown: " .. id)
end

function ConfirmQuit_OnYes(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("quit: confirmed")
  SaveUserData()
  hge.close_window(true)
end

function ConfirmQuit_OnNo(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("quit: cancelled")
  hge.fire_event("HIDE_CONFIRM_QUIT", "")
end

---------------------------------------------------------------------------
-- The pause menu of a room: Resume, Main menu, Quit. Escape opens it (see
-- PauseKeys below).

function PauseDialog(screen_id)
  return Dialog("pause", 300, "Paused", "SHOW_PAUSE", "HIDE_PAUSE", {
    DialogButton("pause_resume", "Resume", 1, "Pause_OnResume"),
    DialogButton("pause_menu", "Main menu", 2, "Pause_OnMenu"),
    DialogButton("pause_quit", "Quit", 3, "Pause_OnQuit"),
  }, { on_appear = "Pause_OnAppear", on_finish_fadeout = "Pause_OnClosed" })
end

-- The keyboard of a room: an input field out of sight that keeps the focus
-- and hears every key through its key hook; Escape (27) pauses. The room's
-- buttons are static (they never take the focus away from it).
function PauseKeys()
  return {
    id = "pause_keys",
    kind = "input",
    rect = { -200, -200, 0, 0 },
    on_key_click = "PauseKeys_OnKey",
  }
end

function PauseKeys_OnKey(id, value, key)
  if key == 27 then hge.fire_event("SHOW_PAUSE", "") end
  return ""
end

-- Gives the keys back to the room (on entering it, and when the pause
-- menu has closed).
function PauseKeys_Listen()
  hge.control_set_focus("pause_keys")
end

function Pause_OnAppear(id)
  hge.log("dialog shown: " .. id)
end

function Pause_OnClosed(id)
  hge.log("dialog closed: " .. id)
  PauseKeys_Listen()
end

function Pause_OnResume(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.fire_event("HIDE_PAUSE", "")
end

function Pause_OnMenu(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.fire_event("HIDE_PAUSE", "now")
  ReturnToPreviousScreen()
end

-- Quitting from the pause menu asks first, over the pause menu.
function Pause_OnQuit(id, down)
  if not MenuButton_IsClick(id, down) then return end
  ConfirmQuit_Ask()
end

---------------------------------------------------------------------------
-- A room done: "Room complete!", what the player has collected so far, and
-- Continue (stay and look round) or Rooms (back to the episode selector).

function RoomCompleteDialog()
  return Dialog("room_complete", 260, "Room complete!", "SHOW_ROOM_COMPLETE",
                "HIDE_ROOM_COMPLETE", {
    { id = "room_complete_found", kind = "label",
      rect = { 20, 84, DIALOG_WIDTH - 40, 36 }, font = "font_normal",
      text = "" },
    DialogButtonPair("room_complete_stay", "Continue", "room_complete_rooms",
                     "Rooms", 170, "RoomComplete_OnStay",
                     "RoomComplete_OnRooms"),
  }, { on_appear = "RoomComplete_OnAppear" })
end

-- Shows the dialog on the current room.
function RoomComplete_Show()
  local coins = tonumber(g_user_data.coins_founded) or 0
  local marks = tonumber(g_user_data.marks_founded) or 0
  hge.label_set_string("room_complete_found",
                       "Coins " .. coins .. "   Marks " .. marks)
  hge.fire_event("SHOW_ROOM_COMPLETE", "")
end

function RoomComplete_OnAppear(id)
  hge.log("dialog shown: " .. id)
end

function RoomComplete_OnStay(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.fire_event("HIDE_ROOM_COMPLETE", "")
end

function RoomComplete_OnRooms(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("room complete: back to the rooms")
  hge.fire_event("HIDE_ROOM_COMPLETE", "now")
  ReturnToPreviousScreen()
end

---------------------------------------------------------------------------
-- The hint with nothing to point at says why, and costs nothing: the
-- location's rest event names the reason.

local HINT_EXPLANATIONS = {
  SEARCH_ITEM_REST = "The rest lies behind something.\nOpen it first.",
  USABLE_ITEM_REST = "Something here wants an item.\nFind it first.",
  SUBLOCATION_REST = "Look in the rooms beyond\nthis one.",
  NO_ITEM_REST = "Everything here is found.\nTry another room.",
}

function HintExplainDialog()
  return Dialog("hint_explain", 260, "Nothing to point at",
                "SHOW_HINT_EXPLAIN", "HIDE_HINT_EXPLAIN", {
    { id = "hint_explain_text", kind = "label",
      rect = { 20, 80, DIALOG_WIDTH - 40, 72 }, font = "font_normal",
      text = "" },
    DialogButton("hint_explain_ok", "OK", 2, "HintExplain_OnOk"),
  }, { on_appear = "HintExplain_OnAppear",
        on_finish_fadeout = "HintExplain_OnClosed" })
end

-- Shows the dialog on the current room for the rest event `event`.
function HintExplain_Show(event)
  hge.label_set_string("hint_explain_text",
                       HINT_EXPLANATIONS[event] or HINT_EXPLANATIONS.NO_ITEM_REST)
  hge.fire_event("SHOW_HINT_EXPLAIN", "")
end

function HintExplain_OnAppear(id)
  hge.log("dialog shown: " .. id)
end

function HintExplain_OnClosed(id)
  hge.log("dialog closed: " .. id)
end

function HintExplain_OnOk(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.fire_event("HIDE_HINT_EXPLAIN", "")
end

---------------------------------------------------------------------------
-- The Gear train's time ran out: "Out of time!" with Retry (the round
-- again from its full time) and Leave (back to the attic). The round's
-- clock stands while the dialog is open. gear_train.lua handles both.

function GearRetryDialog()
  return Dialog("gear_retry", 220, "Out of time!", "SHOW_GEAR_RETRY",
                "HIDE_GEAR_RETRY", {
    DialogButtonPair("gear_retry_again", "Retry", "gear_retry_leave", "Leave",
                     130, "GearTrain_OnRetry", "GearTrain_OnLeave"),
  }, { on_appear = "RoomComplete_OnAppear" })
end
