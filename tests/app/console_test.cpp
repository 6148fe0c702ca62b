// The developer console: running lines, completion, history, editing,
// pasting and its window onto the log.
#include "app/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/script_fixture.h"

namespace {

// Each test gets the script fixture's state and fake engine, with a console over a 1024x768 screen
// and 20-pixel lines.
class ConsoleTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    console_.Init(1024, 768, 20);
  }
  // The log as the console reads it: the fake engine's lines.
  std::string LogText() const {
    std::string text;
    for (const std::string& line : hge.log) text += line + "\n";
    return text;
  }
  void Type(const std::string& text) {
    // Each byte goes in as a character with key code 0; the unsigned cast keeps bytes above 127
    // from turning negative.
    for (char c : text) console_.KeyClick(0, static_cast<unsigned char>(c));
  }
  void Enter(const std::string& text) {
    Type(text);
    console_.KeyClick(HGEK_ENTER, 0);
  }
  bool Logged(const std::string& part) const {
    return LogText().find(part) != std::string::npos;
  }

  // The console reads its log through this callback, so it sees every line the fake engine has
  // logged.
  Console console_{[this] { return LogText(); }};
};

// The console covers the upper half, 768 / 2 = 384; the prompt sits one line above its bottom at
// 384 - 20 = 364, leaving 18 output lines.
TEST_F(ConsoleTest, LayoutOverTheUpperHalf) {
  EXPECT_EQ(console_.rect.x2, 1024);
  EXPECT_EQ(console_.rect.y2, 384);
  EXPECT_EQ(console_.GetPromptOffset(), 364);
  EXPECT_EQ(console_.GetLineCount(), 18);  // 364 / 20
  EXPECT_EQ(console_.GetOutput(), std::string(18, '\n'));
}

TEST_F(ConsoleTest, RunsALineInTheGameState) {
  // Two Lua statements on one line run as one chunk in the game's state, so the global is visible
  // to the fixture.
  Enter("console_value = 6 * 7 hge.log('answer', console_value)");
  EXPECT_EQ(GlobalText("console_value"), "42");
  EXPECT_TRUE(Logged("answer 42 "));
  EXPECT_EQ(console_.GetLine(), "");
  EXPECT_EQ(console_.GetCursor(), 0u);
  // The pane shows the end of the log.
  EXPECT_NE(console_.GetOutput().find("answer 42"), std::string::npos);
}

TEST_F(ConsoleTest, ScriptErrorsArePrintedAndTheGameGoesOn) {
  Enter("this is not lua");
  EXPECT_TRUE(Logged("[string \"console\"]:1:"));
  Enter("error('broken on purpose')");
  EXPECT_TRUE(Logged("broken on purpose"));
  // With a 0.2 second limit, the endless loop ends in an error instead of hanging the test, and
  // the next line still runs.
  console_.SetRunLimit(0.2);
  Enter("while true do end");
  EXPECT_TRUE(Logged("ran too long"));
  Enter("after = 1");
  EXPECT_EQ(GlobalText("after"), "1");
}

TEST_F(ConsoleTest, CompletesHgeNames) {
  Type("hge.get_fp");
  // A single match fills the line and leaves the cursor at its end, 11 bytes.
  console_.KeyClick(HGEK_TAB, 0);
  EXPECT_EQ(console_.GetLine(), "hge.get_fps");
  EXPECT_EQ(console_.GetCursor(), 11u);

  console_.KeyClick(HGEK_END, 0);
  for (int i = 0; i < 11; ++i) console_.KeyClick(HGEK_BACKSPACE, 0);
  Type("hge.cursor_s");
  hge.log.clear();
  // With several matches, Escape prints each one on a log line followed by an empty line and
  // leaves the typed line as it was.
  console_.KeyClick(HGEK_ESCAPE, 0);
  EXPECT_EQ(console_.GetLine(), "hge.cursor_s");  // several: printed
  std::vector<std::string> printed = hge.log;
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), "");
  for (size_t i = 0; i + 1 < printed.size(); ++i)
    EXPECT_EQ(printed[i].rfind("hge.cursor_", 0), 0u) << printed[i];

  hge.log.clear();
  console_.KeyClick(HGEK_HOME, 0);
  // Home and Delete remove the leading 'h', so "zzz" lands before "ge.cursor_s".
  console_.KeyClick(HGEK_DELETE, 0);
  Type("zzz");
  console_.KeyClick(HGEK_TAB, 0);  // no match: nothing happens
  EXPECT_EQ(console_.GetLine(), "zzzge.cursor_s");
  EXPECT_TRUE(hge.log.empty());
}

TEST_F(ConsoleTest, HistoryKeepsOneEntryPerLineAndWalksBothWays) {
  Enter("a = 1");
  Enter("b = 2");
  Enter("c = 3");
  Enter("b = 2");
  // The second "b = 2" adds no entry.
  EXPECT_EQ(console_.GetHistory(),
            (std::vector<std::string>{"a = 1", "b = 2", "c = 3"}));
  // Entering a line moves the position to the last entry; each key shows
  // the entry at the position, then moves it.
  console_.KeyClick(HGEK_UP, 0);
  EXPECT_EQ(console_.GetLine(), "c = 3");
  console_.KeyClick(HGEK_UP, 0);
  EXPECT_EQ(console_.GetLine(), "b = 2");
  console_.KeyClick(HGEK_DOWN, 0);
  // The second Up showed "b = 2" and then moved the position to "a = 1", so Down shows that entry
  // with the cursor at the end.
  EXPECT_EQ(console_.GetLine(), "a = 1");
  EXPECT_EQ(console_.GetCursor(), 5u);
}

TEST_F(ConsoleTest, EditingKeysAndTheLineLimit) {
  Type("abd");
  console_.KeyClick(HGEK_LEFT, 0);
  EXPECT_TRUE(console_.KeyClick(0, 'c'));
  EXPECT_EQ(console_.GetLine(), "abcd");
  console_.KeyClick(HGEK_RIGHT, 0);
  console_.KeyClick(HGEK_RIGHT, 0);  // stays at the end
  EXPECT_TRUE(console_.KeyClick(HGEK_BACKSPACE, 0));
  EXPECT_EQ(console_.GetLine(), "abc");
  console_.KeyClick(0, 0x00E9);  // two bytes in UTF-8
  EXPECT_EQ(console_.GetLine(), "abc\xC3\xA9");
  // The grave key is refused: KeyClick returns false and the line is unchanged.
  EXPECT_FALSE(console_.KeyClick(HGEK_GRAVE, '`'));

  console_.KeyClick(HGEK_END, 0);
  // The line already holds "abc" plus two bytes; typing stops at kMaxLineBytes, and one more
  // character is refused.
  Type(std::string(Console::kMaxLineBytes, 'x'));
  EXPECT_EQ(console_.GetLine().size(), Console::kMaxLineBytes);
  EXPECT_FALSE(console_.KeyClick(0, 'y'));
}

TEST_F(ConsoleTest, PasteTakesTheFirstLineAndOnlyWhatFits) {
  // With Ctrl held, V pastes; of "\r\n"-separated text only "x = 1" is taken.
  hge.clipboard = "x = 1\r\ny = 2";
  hge.Press(HGEK_CTRL);
  EXPECT_TRUE(console_.KeyClick(HGEK_V, 'v'));
  EXPECT_EQ(console_.GetLine(), "x = 1");
  console_.KeyClick(HGEK_HOME, 0);
  console_.KeyClick(HGEK_END, 0);
  hge.clipboard = "abc\ndef";  // a bare line feed keeps the last character
  console_.KeyClick(HGEK_V, 'v');
  EXPECT_EQ(console_.GetLine(), "x = 1abc");
  // However large the clipboard, the pasted line never exceeds kMaxLineBytes.
  hge.clipboard = std::string(4 << 20, '\xC3');  // megabytes, cut whole
  hge.clipboard[1] = '\xA9';
  console_.KeyClick(HGEK_V, 'v');
  EXPECT_LE(console_.GetLine().size(), Console::kMaxLineBytes);
  hge.Release(HGEK_CTRL);
}

TEST(ConsoleLogWindow, ShowsThePartAtTheScrollPosition) {
  std::string log;
  for (int i = 1; i <= 100; ++i) log += std::to_string(i) + "\n";
  std::string window = Console::LogWindow(log, 10, 0.5f);
  EXPECT_EQ(window.substr(0, 3), "46\n");
  EXPECT_EQ(window.substr(window.size() - 3), "55\n");
  EXPECT_EQ(Console::LogWindow(log, 10, 0.0f).substr(0, 2), "1\n");
  EXPECT_EQ(Console::LogWindow(log, 10, 1.0f).substr(0, 3), "91\n");
  EXPECT_EQ(Console::LogWindow("a\nb\n", 4, 1.0f), "a\nb\n\n\n");
  EXPECT_EQ(Console::LogWindow("", 2, 0.3f), "\n\n");
}

}  // namespace
