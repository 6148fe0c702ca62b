-- The game's mouse cursor: a brass pointer (tip at 2, 2) whose glint sweeps
-- down and back up again once the mouse has rested for three seconds.
function LoadSystemCursor()
  return {
    texture_path = "assets/pictures/cursor_brass.png",
    frames = 6,
    fps = 14,
    width = 32,
    height = 32,
    offset_x = 2,
    offset_y = 2,
    time = 3,
  }
end
