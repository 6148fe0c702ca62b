// Developer diagnostics: the system font, developer mode and the developer
// overlay drawn over a screen while developer mode is on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge_rect.h"

class hgeFont;

extern const char kSystemFontPath[];

// Loads the system font (once per process: a second call is the fatal
// error "Second time init debug."); a font that cannot be loaded is the
// fatal error "not found system font file: " + path.
void DebugInit();
// Destroys the system font.
void DebugShutdown();
// The system font between DebugInit and DebugShutdown, else null.
hgeFont* GetSystemFont();
std::shared_ptr<hgeFont> GetSystemFontShared();

// The enabled and static flags of one control, which developer mode
// overrides so that every control can be picked under the overlay.
struct DeveloperModeFlags {
  bool* enabled;
  bool* is_static;
};
// Gives the flags of every control of the current standard screen; the
// screens code installs it. Without a source only the mode flag changes.
using DeveloperModeControls = std::function<std::vector<DeveloperModeFlags>()>;
void SetDeveloperModeControls(DeveloperModeControls source);

bool IsDeveloperMode();
// On: remembers each control's two flags and makes it enabled and not
// static. Off: gives each control of the current screen its remembered
// flags back.
void SetDeveloperMode(bool on);

// The overlay text for a control: its dump and the mouse position.
std::string DeveloperOverlayText(const std::string& control_text, float x,
                                 float y);
// Top-left corner of the overlay text of the given size for mouse (x, y):
// right of and below the mouse, moved left of it in the right half of the
// screen and above it in the lower half.
void DeveloperOverlayPlace(float x, float y, float text_width,
                           float text_height, float* text_x, float* text_y);
// Draws the overlay for the control under the mouse at (x, y), with the
// control's bounds and dump text. Called by screens at the end of their
// rendering while developer mode is on.
void RenderDeveloperOverlay(float x, float y, const hgeRect& control_bounds,
                            const std::string& control_text);
