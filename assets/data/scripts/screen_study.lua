-- The clockmaker's study: a plain screen reached from the main menu. Its
-- Back button goes back to whatever screen led here, through the
-- previous-screen stack.

g_study_screen = {
  background = { sprite = "study_background" },
  on_fade_in = "StudyScreen_OnFadeIn",
  controls = {
    -- Bottom left, on the floorboards.
    MenuButton("back", "Back", 40, 700, "StudyScreen_OnBack"),
    -- The projector's film under the shelves, looping while the study shows.
    { id = "projector", kind = "video", rect = { 80, 484, 256, 192 },
      loop = true },
  },
}

function StudyScreen_OnFadeIn()
  hge.video_play("projector", "assets/video/projector.ogv")
  hge.log("screen shown: g_study_screen")
end

function StudyScreen_OnBack(id, down)
  if not MenuButton_IsClick(id, down) then return end
  hge.log("study: back")
  ReturnToPreviousScreen()
end
