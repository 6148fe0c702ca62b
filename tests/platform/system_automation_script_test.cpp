/*
 * Tests AutomationScript. Parse turns lines of the form frame, command, arguments into commands
 * grouped by frame and adds one error per bad line. CommandsAt reads one frame's commands,
 * NextFrame plays the script a frame at a time, and a waitlog command holds playback until
 * NoteLogLine sees its text.
 */
#include <gtest/gtest.h>

#include "platform/hge.h"
#include "system/automation_script.h"

using platform::AutomationCommand;
using platform::AutomationScript;
using Kind = AutomationCommand::Kind;

TEST(SystemAutomationScript, ParsesEveryCommand) {
  AutomationScript script;
  std::vector<std::string> errors;
  script.Parse(
      "# a comment line\n"
      "\n"
      "3 move 10 20.5   # trailing comment\n"
      "5 click 300 200 right\n"
      "7 down 1 2\r\n"
      "8 up 1 2 middle\n"
      "9 wheel -2\n"
      "10 key Escape\n"
      "12 keydown HGEK_SHIFT\n"
      "13 keyup 16\n"
      "14 text \"Hi \\\"you\\\" #1 \xD1\x8F\"\n"
      "15 shot main_menu\n"
      "16 QUIT\n",
      &errors);
  // errors[0] is read only when the check fails, and then the vector is not empty.
  EXPECT_TRUE(errors.empty()) << errors[0];

  auto at = [&](int frame) { return script.CommandsAt(frame); };
  ASSERT_EQ(at(3).size(), 1u);
  EXPECT_EQ(at(3)[0].kind, Kind::kMove);
  EXPECT_FLOAT_EQ(at(3)[0].y, 20.5f);
  // A click at frame 5 becomes a move and a press there, and its release falls on frame 6.
  ASSERT_EQ(at(5).size(), 2u);  // move, press; release next frame
  EXPECT_EQ(at(5)[1].kind, Kind::kDown);
  EXPECT_EQ(at(5)[1].key, HGEK_RBUTTON);
  ASSERT_EQ(at(6).size(), 1u);
  EXPECT_EQ(at(6)[0].kind, Kind::kUp);
  EXPECT_EQ(at(6)[0].key, HGEK_RBUTTON);
  // The line ending in CR LF still parses as a move and a press.
  ASSERT_EQ(at(7).size(), 2u);
  EXPECT_EQ(at(8)[1].key, HGEK_MBUTTON);
  EXPECT_EQ(at(9)[0].wheel, -2);
  ASSERT_EQ(at(10).size(), 1u);
  EXPECT_EQ(at(10)[0].kind, Kind::kKeyDown);
  EXPECT_EQ(at(10)[0].key, HGEK_ESCAPE);
  // A key command presses at its frame and releases at the next, here frames 10 and 11.
  ASSERT_EQ(at(11).size(), 1u);
  EXPECT_EQ(at(11)[0].kind, Kind::kKeyUp);
  // The keyup at frame 13 gives the key as the number 16, which resolves to the same key as
  // HGEK_SHIFT.
  EXPECT_EQ(at(12)[0].key, HGEK_SHIFT);
  EXPECT_EQ(at(13)[0].kind, Kind::kKeyUp);
  EXPECT_EQ(at(13)[0].key, HGEK_SHIFT);
  ASSERT_EQ(at(14).size(), 1u);
  // Escaped quotes are kept, the hash inside quotes is text rather than a comment, and the two
  // UTF-8 bytes decode to U+044F.
  const std::u32string typed = U"Hi \"you\" #1 \u044F";
  EXPECT_EQ(at(14)[0].chars, typed);
  EXPECT_EQ(at(15)[0].name, "main_menu");
  EXPECT_EQ(at(16)[0].kind, Kind::kQuit);
  EXPECT_TRUE(at(4).empty());
}

// Every line but the last is bad in one way, so 14 errors, each starting with its own 1-based
// script line number, in order.
TEST(SystemAutomationScript, BadLinesAreReportedByNumberAndSkipped) {
  AutomationScript script;
  std::vector<std::string> errors;
  script.Parse(
      "move 1 2\n"              // 1: no frame
      "0 move 1 2\n"            // 2: frame 0
      "3 jump\n"                // 3: unknown command
      "4 move 1\n"              // 4: missing coordinate
      "5 move x 2\n"            // 5: not a number
      "6 click 1 2 sideways\n"  // 6: unknown button
      "7 key NoSuchKey\n"       // 7: unknown key
      "8 wheel 0\n"             // 8: no notches
      "9 text \"open\n"         // 9: unclosed quote
      "10 text \"\xFF\"\n"      // 10: not UTF-8
      "11 quit now\n"           // 11: extra argument
      "12\n"                    // 12: no command
      "2147483647 click 1 2\n"  // 13: frame beyond the range (+1 overflows)
      "14 wheel -2147483648\n"  // 14: notches beyond the range
      "15 move 5 6\n",          // 15: good
      &errors);
  ASSERT_EQ(errors.size(), 14u);
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(
        errors[i].rfind("input script line " + std::to_string(i + 1) + ": ", 0),
        0u)
        << errors[i];
  }
  EXPECT_NE(errors[2].find("unknown command 'jump'"), std::string::npos);
  // Only the good move at frame 15 survives.
  ASSERT_EQ(script.Commands().size(), 1u);
  EXPECT_EQ(script.Commands()[0].frame, 15);
}

// Commands are ordered by frame, and within one frame by script line.
TEST(SystemAutomationScript, LaterLinesForEarlierFramesRunInFrameOrder) {
  AutomationScript script;
  script.Parse("9 move 1 1\n4 move 2 2\n4 wheel 1\n", nullptr);
  ASSERT_EQ(script.CommandsAt(4).size(), 2u);
  EXPECT_EQ(script.CommandsAt(4)[0].kind, Kind::kMove);
  EXPECT_EQ(script.CommandsAt(4)[1].kind, Kind::kWheel);
  EXPECT_EQ(script.CommandsAt(9).size(), 1u);

  std::vector<std::string> errors;
  // A file that cannot be read makes Load return false with one error.
  EXPECT_FALSE(script.Load("/nonexistent/input.txt", &errors));
  ASSERT_EQ(errors.size(), 1u);
}

// Kinds of the commands one engine frame runs.
std::vector<Kind> Play(AutomationScript& script) {
  // One NextFrame call advances playback by one frame and returns that frame's commands.
  std::vector<Kind> kinds;
  for (const AutomationCommand& command : script.NextFrame())
    kinds.push_back(command.kind);
  return kinds;
}

TEST(SystemAutomationScript, WaitLogHoldsTheScriptUntilItsTextIsLogged) {
  AutomationScript script;
  std::vector<std::string> errors;
  script.Parse(
      "1 move 1 1\n"
      "2 waitlog \"screen shown\"\n"
      "2 shot menu\n"
      "3 click 5 5\n"
      "5 waitlog \"screen shown\"\n"
      "5 waitlog music\n"
      "5 quit\n"
      "6 waitlog\n",
      &errors);
  // The waitlog without text on the eighth script line is the only error, so frame 6 ends up with
  // no commands.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("input script line 8: waitlog takes one", 0), 0u)
      << errors[0];

  // Frame 1 plays its move; frame 2 waits for "screen shown" before its shot.
  EXPECT_EQ(Play(script), std::vector<Kind>{Kind::kMove});
  script.NoteLogLine("loading");
  EXPECT_TRUE(Play(script).empty()) << "held at frame 2, shot and all";
  EXPECT_TRUE(Play(script).empty());
  ASSERT_NE(script.Waiting(), nullptr);
  EXPECT_EQ(script.Waiting()->line, 2);
  // While held, Frame stays at the last frame played.
  EXPECT_EQ(script.Frame(), 1);
  // The wait text only has to appear within the logged line.
  script.NoteLogLine("screen shown: g_main_screen");
  EXPECT_EQ(Play(script), std::vector<Kind>{Kind::kShot});
  EXPECT_EQ(script.Waiting(), nullptr);
  // Frame 3's click gives a move and a press, and frame 4 gets its release.
  EXPECT_EQ(Play(script), (std::vector<Kind>{Kind::kMove, Kind::kDown}));
  EXPECT_EQ(Play(script), std::vector<Kind>{Kind::kUp}) << "frame 4";

  // A line meets one wait only, and the waits of a frame are met in order:
  // "music" logged before the second "screen shown" does not count.
  script.NoteLogLine("music on");
  EXPECT_TRUE(Play(script).empty());
  script.NoteLogLine("screen shown: g_study_screen");
  EXPECT_TRUE(Play(script).empty());
  // The first wait of frame 5 is met, and the second now waits for "music".
  EXPECT_EQ(script.Waiting()->name, "music");
  script.NoteLogLine("music off");
  EXPECT_EQ(Play(script), std::vector<Kind>{Kind::kQuit});
  // The quit runs at frame 5; the next call plays frame 6, which holds nothing.
  EXPECT_EQ(script.Frame(), 5);
  EXPECT_TRUE(Play(script).empty()) << "the script has ended";
  EXPECT_EQ(script.Frame(), 6);
}
