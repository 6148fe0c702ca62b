/*
 * Builds a text control from a Lua table (font, text, alignment words, typing delays and a list of
 * typing sounds). It draws the text whole, or while typing only its first shown_ characters, each
 * time with a shadow underneath. StartTyping arms a pause; Update counts the pause down, then
 * grows the shown count from elapsed time and speed, playing random sounds between letters. On
 * reaching the full count it finishes and calls the named global script function. SetText skips
 * that cycle and shows the text at once.
 */
#include "controls/label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "controls/text_support.h"
#include "engine/hge_font.h"
#include "events/event.h"
#include "managers/audio_manager.h"
#include "script/lua_support.h"

namespace Controls {

namespace {

const char kLoaderName[] = "Label::LoadLabelFromLua";

std::string Lower(std::string text) {
  // Each char goes through unsigned char so bytes above 127 are valid arguments to std::tolower
  // and std::toupper.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return text;
}

int HorizontalAlignment(const std::string& text) {
  const std::string word = Lower(text);
  if (word == "left") return HGETEXT_LEFT;
  if (word == "right") return HGETEXT_RIGHT;
  // Any other word, the default "center" included, gives centring.
  return HGETEXT_CENTER;
}

int VerticalAlignment(const std::string& text) {
  const std::string word = Lower(text);
  if (word == "middle") return HGETEXT_MIDDLE;
  if (word == "bottom") return HGETEXT_BOTTOM;
  // Unknown words, such as the loader's default "up", give top.
  return HGETEXT_TOP;
}

}  // namespace

Label::Label() : AControlWithShadow("label") {}

Label::~Label() = default;

void Label::LoadFromLuaTableSpecial(lua_State* L,
                                    const std::string& screen_name,
                                    AScreen* screen) {
  AControlWithShadow::LoadFromLuaTableSpecial(L, screen_name, screen);
  font_ = LoadFontField(L, "font", GetName());
  StoreText(lua_get_string(L, "text", ""));
  alignment_ = HorizontalAlignment(lua_get_string(L, "alignment", "center")) |
               VerticalAlignment(lua_get_string(L, "alignment_vert", "up"));

  const hgeVector delay =
      lua_get_vector(L, "typing_delay", hgeVector(0.0f, 0.0f));
  // Milliseconds become seconds; a pair with either end 0 leaves the earlier gaps, so {0, 200}
  // changes nothing.
  if (delay.x != 0.0f && delay.y != 0.0f) {
    typing_delay_min_ = delay.x / 1000.0f;
    typing_delay_max_ = delay.y / 1000.0f;
  }

  lua_getfield(L, -1, "typing_snd");
  if (lua_istable(L, -1)) {
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      if (lua_type(L, -1) != LUA_TSTRING) {
        // Pops the bad entry and the table, so the Lua stack is back where it was before the
        // throw.
        lua_pop(L, 2);
        throw crush_exception(kLoaderName, __LINE__, "Nil value occure");
      }
      typing_sounds_.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
  // Pops the typing_snd field, whether it was a table or not.
  lua_pop(L, 1);
}

void Label::StoreText(const std::string& text) {
  text_ = text;
  // Counted once here so Update can compare the shown count with it every frame.
  character_count_ = CountCharacters(text_);
  if (!IsValidUtf8(text_) && g_hge)
    g_hge->System_Log(
        "label '%s': the text is not valid UTF-8; broken bytes show as '?'.",
        GetName().c_str());
}

void Label::SetText(const std::string& text) {
  state_ = kFinishTyping;
  StoreText(text);
}

void Label::StartTyping(const std::string& text, float delay_ms, float speed,
                        const std::string& on_finish) {
  StoreText(text);
  pause_ = delay_ms / 1000.0f;
  speed_ = speed;
  shown_ = 0;
  state_ = kWaitPause;
  on_finish_ = on_finish;
}

void Label::Update(float dt) {
  if (state_ == kWaitPause) {
    pause_ -= dt;
    if (pause_ <= 0.0f) {
      state_ = kTyping;
      typing_time_ = 0.0f;
    }
  } else if (state_ == kTyping) {
    typing_time_ += dt;
    // Clamped so that a huge speed cannot overflow the count.
    const double shown = std::floor(static_cast<double>(typing_time_) * speed_);
    // Example: at 20 characters a second after 0.37 s, floor(7.4) gives 7 characters shown.
    shown_ = shown >= character_count_ ? character_count_
             : shown > 0.0             ? static_cast<int>(shown)
                                       : 0;
    if (shown_ < character_count_) {
      UpdateTypingSound(dt);
    } else {
      // Reset to 0 together with the finished state; Render then prints the whole text.
      shown_ = 0;
      state_ = kFinishTyping;
      if (!on_finish_.empty())
        call_va(on_finish_.c_str(), "s", GetName().c_str());
    }
  }
  AControlWithShadow::Update(dt);
}

void Label::UpdateTypingSound(float dt) {
  if (typing_sounds_.empty() || !typing_sound_enabled_) return;
  if (sound_playing_) {
    // A fresh random gap is drawn each frame and compared with the time since the last sound, so
    // the wait between sounds varies within the two delays.
    sound_time_ += dt;
    const float gap = g_hge->Random_Float(typing_delay_min_, typing_delay_max_);
    if (gap <= sound_time_) sound_playing_ = false;
    return;
  }
  const int count = static_cast<int>(typing_sounds_.size());
  // The clamp keeps the index inside the vector whatever the random call returns.
  const int index = std::clamp(g_hge->Random_Int(0, count - 1), 0, count - 1);
  g_audio_manager->PlayEffect(typing_sounds_[index]);
  sound_playing_ = true;
  sound_time_ = 0.0f;
}

void Label::Render() {
  if (font_ && !text_.empty()) {
    const float x = rect.x1 + render_offset_.x1;
    const float y = rect.y1 + render_offset_.y1;
    const float w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
    const char* text = text_.c_str();
    const bool whole = state_ == kFinishTyping;
    // The shadow is drawn first so the text prints over it, both with the same box, alignment and
    // count.
    if (whole)
      RenderShadowInBox(x, y, w, h, alignment_, "%s", text);
    else
      RenderShadowInBoxCount(x, y, w, h, alignment_, shown_, "%s", text);
    FontColorScope scope(*font_, TextColor(*font_));
    if (whole)
      font_->PrintInBox(x, y, w, h, alignment_, "%s", text);
    else
      font_->PrintInBoxCount(x, y, w, h, alignment_, shown_, "%s", text);
  }
  AControl::Render();
}

void Label::OnEvent(const Event& event) {
  if (!AcceptEvent(event)) return;
  if (std::optional<std::string> answer = HandlerAnswer<std::string>(event))
    text_ = *answer;
}

std::string Label::ToStringSpecial() const {
  return "alignment = " + std::to_string(alignment_);
}

int Label::AlignmentFromWords(const std::string& words) {
  const std::string text = Upper(words);
  int flags = 0;
  if (text.find("RIGHT") != std::string::npos) flags |= HGETEXT_RIGHT;
  if (text.find("CENTER") != std::string::npos) flags |= HGETEXT_CENTER;
  if (text.find("BOTTOM") != std::string::npos) flags |= HGETEXT_BOTTOM;
  if (text.find("MIDDLE") != std::string::npos) flags |= HGETEXT_MIDDLE;
  return flags;
}

}  // namespace Controls
