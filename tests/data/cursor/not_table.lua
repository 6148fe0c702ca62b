function LoadSystemCursor()
  return "cursor.png"
end
