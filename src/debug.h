// Developer diagnostics: developer mode and the system font.
#pragma once

// Developer mode: off at start, switched by scripts (hge.set_developer_mode).
bool IsDeveloperMode();
void SetDeveloperMode(bool on);
