function LoadSystemCursor()
  return { texture_path = "missing.png", frames = 4 }
end
