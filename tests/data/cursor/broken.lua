function LoadSystemCursor(
