function LoadSystemCursor()
  error("no cursor today")
end
