cursor_name = "default"
