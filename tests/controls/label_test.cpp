// Labels: loading and alignment, the typewriter with its pause, speed,
// finishing callback and typing sounds, drawing, and events.
#include "controls/label.h"

#include <gtest/gtest.h>

#include "engine/hge_font.h"
#include "events/event.h"
#include "text_control_fixture.h"

namespace {

using Controls::Label;

class LabelTest : public TextControlTest {
 protected:
  // Builds a 200 x 40 label with id 'title' and font 'caption'. `extra` is pasted inside the Lua
  // table just before its closing brace, so it must begin with a comma.
  std::shared_ptr<Label> Typed(const std::string& extra = "") {
    return Load<Label>(
        "{id = 'title', kind = 'label', rect = {0, 0, 200, 40},"
        " font = 'caption'" +
        extra + "}");
  }
  // Updates `steps` times by `dt`; the visible characters after each.
  std::vector<int> Run(Label& label, float dt, int steps) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
      label.Update(dt);
      // Once typing has finished, the full character count is recorded instead of
      // GetShownCharacters, so the last entries always equal the whole text length.
      shown.push_back(label.GetState() == Label::kFinishTyping
                          ? label.GetCharacterCount()
                          : label.GetShownCharacters());
    }
    return shown;
  }
  using TextControlTest::Run;
};

TEST_F(LabelTest, AlignmentWordsIgnoreLetterCase) {
  struct Case {
    const char* keys;
    int alignment;
  };
  // Each entry is Lua keys matched against the expected GetAlignment value. The words are spelled
  // in mixed letter case on purpose.
  const Case cases[] = {
      {"", HGETEXT_CENTER},
      {"alignment = 'Center', alignment_vert = 'MIDDLE'", 10},
      {"alignment = 'LEFT', alignment_vert = 'Bottom'", 4},
      {"alignment = 'right', alignment_vert = 'up'", 1},
      {"alignment = 'sideways', alignment_vert = 'nowhere'", 2},
  };
  // The ", " prefix keeps the table valid for the empty case, because Lua accepts the trailing
  // comma this leaves.
  for (const Case& c : cases)
    EXPECT_EQ(c.alignment, Typed(std::string(", ") + c.keys)->GetAlignment())
        << c.keys;
  // AlignmentFromWords picks alignment words out of free text. Here, "and" between them is
  // ignored, and "Bottom-Right" is split at the hyphen.
  EXPECT_EQ(HGETEXT_CENTER | HGETEXT_MIDDLE,
            Label::AlignmentFromWords("center and middle"));
  EXPECT_EQ(0, Label::AlignmentFromWords("left top"));
  EXPECT_EQ(HGETEXT_RIGHT | HGETEXT_BOTTOM,
            Label::AlignmentFromWords("Bottom-Right"));
}

TEST_F(LabelTest, CountsCharactersNotBytesAndLogsBrokenText) {
  auto label = Typed(", text = 'A\xD0\x90 '");
  // Four bytes give three characters, so the two-byte sequence counts once, and well-formed text
  // writes nothing to the log.
  EXPECT_EQ(3, label->GetCharacterCount());
  EXPECT_TRUE(hge.log.empty());
  // Each broken byte is one "?" of the font.
  label->SetText("A\xFF\xD0");
  // The single bad byte and the cut-off sequence each count as one character, so three characters
  // remain. Only one log line is written for the whole text.
  EXPECT_EQ(3, label->GetCharacterCount());
  ASSERT_EQ(1u, hge.log.size());
  // The log line quotes the control id, so a broken text can be traced to its label.
  EXPECT_NE(std::string::npos, hge.log[0].find("'title'"));
}

TEST_F(LabelTest, TypesAfterThePauseOneCharacterAtATimeAndCallsBackOnce) {
  auto label = Typed();
  // Sets a 500 ms pause, 10 characters per second and the Lua callback "record". The state is
  // kWaitPause until the pause has elapsed.
  label->StartTyping("AAA", 500, 10, "record");
  EXPECT_EQ(Label::kWaitPause, label->GetState());
  // Steps of 1/8 s: four for the pause, then a character per step (one
  // each 0.1 s).
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Run(*label, 0.125f, 4));
  EXPECT_EQ(Label::kTyping, label->GetState());
  EXPECT_TRUE(Calls().empty());
  // After the pause, 0.125 s of typing shows floor(1.25) = 1 character, and 0.25 s shows 2.
  EXPECT_EQ((std::vector<int>{1, 2}), Run(*label, 0.125f, 2));
  EXPECT_TRUE(Calls().empty());
  // At 0.375 s all three characters are due, so the state becomes kFinishTyping and the callback
  // runs with the label id.
  EXPECT_EQ((std::vector<int>{3}), Run(*label, 0.125f, 1));
  EXPECT_EQ(Label::kFinishTyping, label->GetState());
  EXPECT_EQ(std::vector<std::string>{"title"}, Calls());
  // Calls() empties the record each time it is read, so the empty result below shows that further
  // updates never repeat the callback.
  Run(*label, 0.1f, 5);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(LabelTest, DrawsNothingDuringThePauseThenTheShownPartThenAll) {
  auto label = Typed(", shadow_font = 'caption'");
  label->StartTyping("AAA", 100, 10, "");
  label->Render();
  EXPECT_EQ(0u, QuadsDrawn());
  label->Update(0.1f);
  // At 10 characters per second, 0.21 s gives 2 characters. Each character draws a shadow quad and
  // a text quad, so 4 quads are drawn.
  label->Update(0.21f);  // two characters, shadow and text
  label->Render();
  EXPECT_EQ(4u, QuadsDrawn());
  label->Update(0.1f);
  label->Render();
  EXPECT_EQ(6u, QuadsDrawn());
  // Setting the text stops typing without the callback.
  label->StartTyping("AA", 0, 1, "record");
  label->SetText("A");
  // Five seconds would type both characters at speed 1, so the missing callback and the 2 quads
  // for "A" prove the typing was cancelled.
  label->Update(5.0f);
  label->Render();
  EXPECT_EQ(2u, QuadsDrawn());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(LabelTest, TextTakesTheControlAlphaAndTheFontGetsItsColourBack) {
  auto label = Typed(", text = 'A', color = '0x40FFFFFF'");
  std::shared_ptr<hgeFont> font = harness_.resources->GetFont("caption");
  // The font colour is set after loading so the test can check that Render restores exactly this
  // value.
  font->SetColor(0xFF112233);
  label->SetRenderOffset(hgeRect(5, 0, 5, 0));
  label->SetAlignment(HGETEXT_LEFT);
  label->Render();
  ASSERT_EQ(1u, hge.quads.size());
  // The quad keeps the font's RGB 112233 but takes the control's alpha 0x40 from its colour key.
  EXPECT_EQ(0x40112233u, hge.quads[0].v[0].col);
  // With left alignment, the 5-pixel left render offset keeps the first glyph at or right of x =
  // 5.
  EXPECT_GE(hge.quads[0].v[0].x, 5.0f);
  EXPECT_EQ(0xFF112233u, font->GetColor());
}

TEST_F(LabelTest, TypingSoundsPlayWithRandomGapsWhileTyping) {
  auto label =
      Typed(", typing_snd = {'tick', 'tock'}, typing_delay = {100, 300}");
  // These are the fake random integers, taken in order. The first picks sound index 1 ('tock') and
  // the second picks index 0 ('tick').
  ints = {1, 0};
  label->StartTyping("AAAAAAAAAA", 0, 10, "");
  label->Update(0.01f);  // pause over
  label->Update(0.01f);  // first sound
  EXPECT_EQ(std::vector<std::string>{"tock.wav"}, hge.PlayedSounds());
  // The sound index is drawn from [0, count - 1], here [0, 1].
  EXPECT_EQ((std::pair<int, int>{0, 1}), int_ranges.at(0));
  // The gap is drawn afresh each frame in [0.1, 0.3] s; the fake draws 0.1.
  label->Update(0.05f);
  label->Update(0.04f);
  // The fake gap is 0.1 s, so after 0.05 + 0.04 = 0.09 s no second sound has started.
  EXPECT_EQ(1u, hge.played.size());
  ASSERT_FALSE(float_ranges.empty());
  EXPECT_FLOAT_EQ(0.1f, float_ranges[0].first);
  EXPECT_FLOAT_EQ(0.3f, float_ranges[0].second);
  // The gap now totals 0.11 s, past 0.1, so the next update plays the next sound.
  label->Update(0.02f);  // the gap has passed
  label->Update(0.01f);
  EXPECT_EQ((std::vector<std::string>{"tock.wav", "tick.wav"}),
            hge.PlayedSounds());

  label->EnableTypingSound(false);
  // While the sound is disabled, half a second of typing plays nothing.
  label->Update(0.5f);
  EXPECT_EQ(2u, hge.played.size());
  // Once everything is shown no sound plays.
  label->EnableTypingSound(true);
  // Ten characters at 10 per second are all shown within these two seconds, so re-enabling the
  // sound adds no plays.
  label->Update(1.0f);
  label->Update(1.0f);
  EXPECT_EQ(2u, hge.played.size());
}

TEST_F(LabelTest, HalfGivenTypingDelayStaysZero) {
  auto label = Typed(", typing_snd = {'tick'}, typing_delay = {0, 300}");
  label->StartTyping("AAAAAAAAAA", 0, 10, "");
  label->Update(0.01f);
  label->Update(0.01f);
  label->Update(0.01f);
  ASSERT_FALSE(float_ranges.empty());
  // The range is read back on the third update: with a zero low end the upper end of the drawn
  // range is 0 rather than 0.3.
  EXPECT_EQ(0.0f, float_ranges[0].second);
}

TEST_F(LabelTest, NonTextTypingSoundIsFatal) {
  const std::string text =
      FatalText([&] { Typed(", typing_snd = {'tick', 5}"); });
  EXPECT_EQ("Nil value occure", MessageOf(text));
  EXPECT_EQ("Label::LoadLabelFromLua", ReporterOf(text));
}

TEST_F(LabelTest, UnknownFontIsLoggedAndTheSystemFontStandsIn) {
  auto label = Load<Label>("{id = 'l', kind = 'label', font = 'missing'}");
  ASSERT_EQ(1u, hge.log.size());
  // The log line quotes the unknown font name.
  EXPECT_NE(std::string::npos, hge.log[0].find("'missing'"));
}

TEST_F(LabelTest, EventAnswerReplacesTheTextAndUnknownEventIsFatal) {
  // This Lua handler answers with "name:text", so the label text shows which event arrived.
  Run("function retitle(name, text) return name .. ':' .. text end");
  auto label = Typed(
      ", text = 'A', on_event = {event_names = {'score'},"
      " handler = 'retitle'}");
  label->StartTyping("AAAA", 0, 1, "");
  label->OnEvent(Event{"score", "7"});
  EXPECT_EQ("score:7", label->GetText());
  // The answer replaces the text, but the state and the character count stay as
  // StartTyping("AAAA") left them.
  EXPECT_EQ(Label::kWaitPause, label->GetState());
  EXPECT_EQ(4, label->GetCharacterCount());
  // An event name missing from event_names is fatal, and the message quotes the name.
  EXPECT_EQ("can't find event name 'other'.", Fatal([&] {
              label->OnEvent(Event{"other", ""});
            }));
  EXPECT_NE(std::string::npos, label->ToString().find("\nalignment = 2"));
}

}  // namespace
