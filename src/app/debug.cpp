/*
 * Holds the debug layer's process-wide state: the system font loaded once by DebugInit, the
 * developer-mode flag with a source of control flags it overrides, and the developer overlay drawn
 * at the mouse. Turning developer mode on remembers each control's enabled and static flags and
 * forces them to enabled and not static. Turning it off restores the remembered values and then
 * forgets them.
 */
#include "app/debug.h"

#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "engine/fill_rect.h"
#include "engine/hge_font.h"

const char kSystemFontPath[] = "assets/system/font/font.fnt";

namespace {

const float kScreenWidth = 1024.0f;
const float kScreenHeight = 768.0f;
const uint32_t kOverlayBackColor = 0xAF000000;
const uint32_t kOverlayTextColor = 0xFF00FF00;

int g_init_count = 0;
std::shared_ptr<hgeFont> g_system_font;
bool g_developer_mode = false;
DeveloperModeControls g_controls_source;
// Remembered (enabled, static) flags by the address of the enabled flag.
std::map<bool*, std::pair<bool, bool>> g_remembered_flags;

std::string number_text(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void fill_rect(float x1, float y1, float x2, float y2, uint32_t color) {
  RenderFilledRect(g_hge, hgeRect(x1, y1, x2, y2), color);
}

}  // namespace

void DebugInit() {
  // A second call is fatal even after DebugShutdown, since the count is never reset.
  if (g_init_count++ >= 1) CRUSH("Second time init debug.");
  auto font = std::make_unique<hgeFont>(kSystemFontPath);
  // An empty code table is taken as a font file that failed to load.
  if (font->GetCodes().empty())
    CRUSH(std::string("not found system font file: ") + kSystemFontPath);
  font->SetColor(0xFF000000);
  g_system_font = std::move(font);
}

void DebugShutdown() { g_system_font.reset(); }

hgeFont* GetSystemFont() { return g_system_font.get(); }

std::shared_ptr<hgeFont> GetSystemFontShared() { return g_system_font; }

void SetDeveloperModeControls(DeveloperModeControls source) {
  g_controls_source = std::move(source);
}

bool IsDeveloperMode() { return g_developer_mode; }

void SetDeveloperMode(bool on) {
  g_developer_mode = on;
  // Without a control source, only the flag changes.
  if (!g_controls_source) return;
  for (const DeveloperModeFlags& flags : g_controls_source()) {
    if (on) {
      // A second "on" keeps the flags remembered first.
      g_remembered_flags.emplace(
          flags.enabled, std::make_pair(*flags.enabled, *flags.is_static));
      *flags.enabled = true;
      *flags.is_static = false;
    } else {
      auto it = g_remembered_flags.find(flags.enabled);
      // A control that appeared after developer mode was switched on has nothing remembered and
      // keeps its current flags.
      if (it == g_remembered_flags.end()) continue;
      *flags.enabled = it->second.first;
      *flags.is_static = it->second.second;
    }
  }
  // Forgetting the values after turning off lets the next turn on remember fresh ones.
  if (!on) g_remembered_flags.clear();
}

std::string DeveloperOverlayText(const std::string& control_text, float x,
                                 float y) {
  return control_text + "\nmouse pos: {" + number_text(x) + ", " +
         number_text(y) + "}";
}

// Places the text 32 pixels right of the pointer, or ending at the pointer when it is in the right
// half of a 1024 x 768 screen, and above the pointer in the lower half; for example, x 700 and
// width 200 give text_x = 732 - 232 = 500.
void DeveloperOverlayPlace(float x, float y, float text_width,
                           float text_height, float* text_x, float* text_y) {
  *text_x = x + 32.0f;
  *text_y = y;
  if (x >= kScreenWidth / 2) *text_x -= text_width + 32.0f;
  if (y >= kScreenHeight / 2) *text_y -= text_height;
}

void RenderDeveloperOverlay(float x, float y, const hgeRect& control_bounds,
                            const std::string& control_text) {
  hgeFont* font = g_system_font.get();
  if (!g_hge || !font) return;
  fill_rect(control_bounds.x1, control_bounds.y1, control_bounds.x2,
            control_bounds.y2, kOverlayBackColor);

  std::string text = DeveloperOverlayText(control_text, x, y);
  // The line count is one plus the line feeds; the height multiplies it by the font's line height,
  // spacing and scale.
  int lines = 1;
  for (char c : text) lines += c == '\n';
  float width = font->MeasureText(text.c_str(), true);
  float height = static_cast<float>(lines) * font->GetHeight() *
                 font->GetSpacing() * font->GetScale();
  float text_x = 0;
  float text_y = 0;
  DeveloperOverlayPlace(x, y, width, height, &text_x, &text_y);
  // The backing box starts one pixel left of the text.
  fill_rect(text_x - 1.0f, text_y, text_x - 1.0f + width, text_y + height,
            kOverlayBackColor);
  uint32_t previous = font->GetColor();
  font->SetColor(kOverlayTextColor);
  font->Print(text_x, text_y, HGETEXT_LEFT, text.c_str());
  font->SetColor(previous);
}
