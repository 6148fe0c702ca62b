// Timed input for test and automation runs: a small text file with one
// command per line, "<frame> <command> <arguments>", "#" starting a comment.
//
//   10 move 512 384        mouse to logical (512, 384)
//   12 click 300 200       left press at frame 12, release at frame 13
//   12 click 300 200 right the same with the right button
//   14 down 300 200 [right] / 15 up 310 200 [right]
//   20 wheel -2            wheel notches (positive: away from the user)
//   30 key Escape          press at frame 30, release at frame 31
//   31 keydown Shift / 33 keyup Shift
//   40 text "Hello"        typed characters ("\"" and "\\" escape)
//   50 shot menu           screenshot <prefix>menu.png after the render
//   60 quit                asks to close the window (the exit callback)
//
// Frames count from 1 (the first frame). Key names are those of KeyMap.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AutomationCommand {
  enum class Kind {
    kMove,
    kDown,
    kUp,
    kWheel,
    kKeyDown,
    kKeyUp,
    kText,
    kShot,
    kQuit
  };
  int frame = 0;
  Kind kind = Kind::kMove;
  float x = 0.0f;
  float y = 0.0f;
  int key = 0;    // virtual key of kDown/kUp (mouse button) and kKeyDown/kKeyUp
  int wheel = 0;  // notches of kWheel
  std::u32string chars;  // UTF-32 characters of kText
  std::string name;      // screenshot name of kShot
  int line = 0;          // source line, for messages
};

class AutomationScript {
 public:
  // Parses a script; each bad line adds one message naming its line number
  // to errors and is skipped.
  void Parse(const std::string& text, std::vector<std::string>* errors);
  // Reads and parses a file; false (with a message) when it cannot be read.
  bool Load(const std::string& path, std::vector<std::string>* errors);

  // The commands of one frame, in file order (clicks and key taps already
  // split into a press and the release on the next frame).
  std::vector<AutomationCommand> CommandsAt(int frame) const;
  const std::vector<AutomationCommand>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }

 private:
  std::vector<AutomationCommand> commands_;  // sorted by frame, stable
};

}  // namespace platform
