-- The clockmaker's study: a plain screen reached from the main menu. It
-- goes back to whatever screen led here, through the previous-screen stack.

g_study_screen = {
  background = { sprite = "study_background" },
  on_fade_in = "StudyScreen_OnFadeIn",
}

function StudyScreen_OnFadeIn()
  hge.log("screen shown: g_study_screen")
  -- Scheduled calls count down only while the study is shown.
  hge.schedule(1500, "StudyScreen_Back")
end

function StudyScreen_Back()
  local previous = hge.pop_prev_screen_id()
  if previous ~= "" then hge.fade(previous) end
end
