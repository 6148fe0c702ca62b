/*
 * Implements the text field, whose text is kept as UTF-8 in value_. CharInput sends character
 * events to TypeCharacter and a Control+V key-down to Paste, and both end by calling the script
 * hook, whose string answer replaces the text. Update runs a one-second caret cycle, and Render
 * draws the back or focus sprite, then the shadow, then the text.
 */
#include "controls/input.h"

#include "app/debug.h"
#include "app/globals.h"
#include "controls/text_support.h"
#include "engine/hge_font.h"
#include "engine/hge_sprite.h"
#include "events/event.h"
#include "managers/audio_manager.h"
#include "platform/utf8.h"
#include "script/call_results.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
// The character code Control+V types.
constexpr int kPasteCode = 22;
// The caret shows for the first half of each one-second cycle.
constexpr float kCaretShownTime = 0.5f;

}  // namespace

Input::Input() : AControlWithShadow("input") {
  bStatic = false;
  bEnabled = true;
}

Input::~Input() = default;

void Input::LoadFromLuaTableSpecial(lua_State* L,
                                    const std::string& screen_name,
                                    AScreen* screen) {
  AControlWithShadow::LoadFromLuaTableSpecial(L, screen_name, screen);
  back_ = lua_get_sprite(L, "back_sprite", true);
  focus_sprite_ = lua_get_sprite(L, "focus_sprite", true);
  font_ = LoadFontField(L, "font", GetName());
  value_ = lua_get_string(L, "value", "");
  is_password_ = lua_get_bool(L, "is_password", false);
  size_max_ = lua_get_int(L, "size_max", 64);
  on_key_click_.LoadFromField(L, "on_key_click");
  on_key_click_snd_ = lua_get_string(L, "on_key_click_snd", "");
}

void Input::Update(float dt) {
  AControlWithShadow::Update(dt);
  caret_time_ += dt;
  // The cycle restarts at zero rather than carrying the overshoot on to the next cycle.
  if (caret_time_ >= 1.0f) caret_time_ = 0.0f;
}

void Input::Focus(bool focused) { focused_ = focused; }

std::string Input::ShownText() const {
  // A star per byte: the length of a password shows, its letters do not.
  std::string shown = is_password_ ? std::string(value_.size(), '*') : value_;
  if (focused_ && caret_time_ <= kCaretShownTime) shown += "|";
  return shown;
}

void Input::Render() {
  const hgeRect& offset = render_offset_;
  hgeSprite* back =
      focused_ && focus_sprite_ ? focus_sprite_.get() : back_.get();
  if (back) {
    back->SetVertexColor(color);
    back->DrawStretched(rect.x1 + offset.x1, rect.y1 + offset.y1,
                        rect.x2 + offset.x2, rect.y2 + offset.y2);
  }
  if (font_) {
    const std::string shown = ShownText();
    const float x = rect.x1 + offset.x1, y = rect.y1 + offset.y1;
    // The shadow is drawn first so that the text lies on top of it.
    RenderShadow(x, y, HGETEXT_LEFT, shown.c_str());
    FontColorScope scope(*font_, TextColor(*font_));
    font_->Print(x, y, HGETEXT_LEFT, shown.c_str());
  }
  AControl::Render();
}

void Input::CharInput(const hgeInputEvent& event) {
  if (event.type == INPUT_CHAR) {
    TypeCharacter(event.chr);
  } else if (event.type == INPUT_KEYDOWN && event.key == HGEK_V &&
             (event.flags & HGEINP_CTRL) != 0 &&
             (event.flags & HGEINP_ALT) == 0) {
    Paste();
  }
}

void Input::TypeCharacter(int key) {
  if (IsDeveloperMode()) return;
  // Backspace on empty text plays no sound, but the hook still runs.
  if (key == kBackspace) {
    if (!value_.empty()) {
      RemoveLastCharacter(value_);
      PlayKeySound();
    }
  } else if (key != kTab && key != kEnter && key != kEscape) {
    // The limit counts characters, not bytes. A held Control key types nothing, so Control+V's
    // character code 22 is never appended; code 0 is ignored.
    if (CountCharacters(value_) < size_max_ && key != 0 &&
        !g_hge->Input_GetKeyState(HGEK_CTRL)) {
      // Negative codes and codes that AppendCharacter turns down are only logged.
      if (key > 0 && AppendCharacter(value_, static_cast<char32_t>(key)))
        PlayKeySound();
      else
        g_hge->System_Log("input '%s': ignored the character code %d.",
                          GetName().c_str(), key);
    }
  }
  // The hook runs for every key outside developer mode, even for keys that changed nothing, such
  // as tab or a key past the limit.
  CallKeyHook(key);
}

void Input::Paste() {
  if (IsDeveloperMode()) return;
  std::u32string pasted;
  platform::Utf8Decode(g_hge->System_GetClipboard(),
                       platform::Utf8Mode::kLenient, &pasted);
  // Room is counted in characters: with size_max_ 64 and 60 characters typed, at most 4 pasted
  // codes are appended.
  int room = size_max_ - CountCharacters(value_);
  bool changed = false;
  for (char32_t code : pasted) {
    if (room <= 0) break;
    // Control characters and DEL are skipped without using up room.
    if (code < 0x20 || code == 0x7F) continue;
    if (AppendCharacter(value_, code)) {
      --room;
      changed = true;
    }
  }
  if (changed) PlayKeySound();
  // The hook runs even when nothing was pasted.
  CallKeyHook(kPasteCode);
}

void Input::PlayKeySound() const {
  if (!on_key_click_snd_.empty())
    g_audio_manager->PlayEffect(on_key_click_snd_);
}

void Input::CallKeyHook(int key) {
  // The hook gets the name, the text and the key code; with no string answer, the text stays as it
  // is.
  if (std::optional<std::string> answer = script::call<std::string>(
          on_key_click_, "ssi>s", GetName(), value_, key))
    value_ = *answer;
}

void Input::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  if (std::optional<std::string> answer = HandlerAnswer<std::string>(event))
    value_ = *answer;
}

std::string Input::ToStringSpecial() const {
  return std::string("is_password = ") + (is_password_ ? "1" : "0") +
         "\nsize_max = " + std::to_string(size_max_) + "\n" +
         on_key_click_.name();
}

}  // namespace Controls
