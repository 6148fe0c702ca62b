// Input fields: typing, backspace, the length limit, Control, the key hook
// and its sound, UTF-8 text, password stars, the caret, paste and events.
#include "controls/input.h"

#include <gtest/gtest.h>

#include "app/debug.h"
#include "engine/hge_font.h"
#include "events/event.h"
#include "text_control_fixture.h"

namespace {

using Controls::Input;

class InputTest : public TextControlTest {
 protected:
  std::shared_ptr<Input> Field(const std::string& extra = "") {
    return Load<Input>(
        "{id = 'name', kind = 'input', rect = {10, 20, 200, 20},"
        " font = 'caption'" +
        extra + "}");
  }
  // Each code point is sent as an INPUT_CHAR event with only chr set, as typed text arrives.
  static void Type(Input& input, const std::u32string& keys) {
    for (char32_t key : keys) {
      hgeInputEvent event{};
      event.type = INPUT_CHAR;
      event.chr = static_cast<int>(key);
      input.CharInput(event);
    }
  }
};

TEST_F(InputTest, IsAFocusableEnabledControl) {
  auto input = Field();
  EXPECT_FALSE(input->bStatic);
  EXPECT_TRUE(input->bEnabled);
  EXPECT_FALSE(input->KeyClick(HGEK_A, 'a'));
  // The defaults are shown as is_password 0 and a limit of 64.
  EXPECT_EQ("is_password = 0\nsize_max = 64\n", input->ToStringSpecial());
}

TEST_F(InputTest, EditingCases) {
  struct Case {
    const char* start;
    int size_max;
    std::u32string keys;
    const char* value;
  };
  const Case cases[] = {
      {"", 64, U"Ab", "Ab"},
      {"abc", 3, U"d", "abc"},
      {"abc", 3, U"d\b", "ab"},
      {"", 64, U"\b\b", ""},
      {"a", 64, U"\t\r\x1b", "a"},
      {"", 64, U"\u0416\u00e9", "\u0416\u00e9"},
      {"\u0416\u00e9", 64, U"\b", "\u0416"},
      {"\u0416", 2, U"\U0001F600x", "\u0416\U0001F600"},
      // Broken bytes go one at a time.
      {"a\xD0", 64, U"\b", "a"},
      // Not characters: nothing appended.
      {"", 64, U"\xD800", ""},
  };
  for (const Case& c : cases) {
    auto input = Field(", size_max = " + std::to_string(c.size_max));
    input->SetValue(c.start);
    Type(*input, c.keys);
    EXPECT_EQ(c.value, input->GetValue()) << c.start;
  }
}

TEST_F(InputTest, HookRunsAfterEveryKeyAndItsAnswerBecomesTheText) {
  Run("function hook(name, value, key) record(name, value, key)"
      " if key == 33 then return 'X' end return value end");
  auto input = Field(", size_max = 1, on_key_click = 'hook'");
  // The limit of 1 blocks 'b', but the hook still runs for 'b' and for Tab. For '!' (33) the hook
  // returns 'X', and that becomes the text.
  Type(*input, U"ab\t!");
  EXPECT_EQ((std::vector<std::string>{"name,a,97", "name,a,98", "name,a,9",
                                      "name,a,33"}),
            Calls());
  EXPECT_EQ("X", input->GetValue());
}

TEST_F(InputTest, KeySoundOnlyWhenTheTextChanges) {
  auto input = Field(", size_max = 1, on_key_click_snd = 'click'");
  // Only 'a' and the first backspace change the text, so exactly two click sounds play; 'b' over
  // the limit, CR and the backspace on empty text play nothing.
  Type(*input, U"ab\r\b\b");
  EXPECT_EQ((std::vector<std::string>{"click.wav", "click.wav"}),
            hge.PlayedSounds());
}

TEST_F(InputTest, ControlHeldAppendsNothingButStillCallsTheHook) {
  Run("function hook(name, value, key) record(key) return value end");
  auto input = Field(", on_key_click = 'hook'");
  // With Control held, typing appends nothing, yet the hook still sees key 97.
  hge.Press(HGEK_CTRL);
  Type(*input, U"a");
  EXPECT_EQ("", input->GetValue());
  EXPECT_EQ(std::vector<std::string>{"97"}, Calls());
}

TEST_F(InputTest, DeveloperModeTypesNothing) {
  auto input = Field();
  SetDeveloperMode(true);
  Type(*input, U"a");
  // Developer mode is switched off again so later tests type normally.
  SetDeveloperMode(false);
  EXPECT_EQ("", input->GetValue());
}

TEST_F(InputTest, PasswordShowsAStarPerByteAndTheCaretBlinks) {
  auto input = Field(", is_password = true, value = 'a\u0416'");
  EXPECT_EQ("***", input->ShownText());
  input->Focus(true);
  EXPECT_EQ("***|", input->ShownText());
  // The caret is shown for the first part of each second and hidden at 0.6 s.
  input->Update(0.6f);
  EXPECT_EQ("***", input->ShownText());
  input->Update(0.4f);  // a whole second wraps to the start
  EXPECT_EQ("***|", input->ShownText());
  input->Focus(false);
  EXPECT_EQ("***", input->ShownText());
}

TEST_F(InputTest, DrawsTheFocusPictureWhileFocusedAndTheText) {
  auto input =
      Field(", back_sprite = 'back', focus_sprite = 'focus', value = 'AA'");
  input->Render();
  // The back picture spans the rectangle, x 10 to 210, followed by one quad for each 'A'.
  ASSERT_EQ(3u, hge.quads.size());
  EXPECT_EQ("back.png", hge.TextureOf(hge.quads[0].tex)->file);
  EXPECT_FLOAT_EQ(10.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(210.0f, hge.quads[0].v[2].x);
  hge.quads.clear();
  input->Focus(true);
  input->Render();  // the caret is a "?" of the test font
  // While focused, the focus picture takes the back picture's place, and the caret adds a fourth
  // quad.
  ASSERT_EQ(4u, hge.quads.size());
  EXPECT_EQ("focus.png", hge.TextureOf(hge.quads[0].tex)->file);
}

TEST_F(InputTest, PasteAppendsPrintableCharactersUpToTheLimit) {
  Run("function hook(name, value, key) record(key) return value end");
  auto input = Field(
      ", size_max = 4, on_key_click = 'hook',"
      " on_key_click_snd = 'click'");
  input->SetValue("a");
  hge.clipboard = "b\n\u0416\tcde";
  hgeInputEvent event{};
  event.type = INPUT_KEYDOWN;
  event.key = HGEK_V;
  event.flags = HGEINP_CTRL;
  input->CharInput(event);
  EXPECT_EQ("ab\u0416c", input->GetValue());
  EXPECT_EQ(std::vector<std::string>{"22"}, Calls());
  EXPECT_EQ(1u, hge.played.size());
  // A plain V key-down is no paste.
  event.flags = 0;
  input->CharInput(event);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(InputTest, EventAnswerBecomesTheText) {
  Run("function rename(event, text) return text end");
  auto input =
      Field(", on_event = {event_names = {'rename'}, handler = 'rename'}");
  // The handler's answer replaces the text.
  input->OnEvent(Event{"rename", "Zoe"});
  EXPECT_EQ("Zoe", input->GetValue());
  EXPECT_EQ("can't find event name 'x'.", Fatal([&] {
              input->OnEvent(Event{"x", ""});
            }));
}

}  // namespace
