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

#include <mutex>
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
    kQuit,
    kWaitLog
  };
  int frame = 0;
  Kind kind = Kind::kMove;
  float x = 0.0f;
  float y = 0.0f;
  int key = 0;    // virtual key of kDown/kUp (mouse button) and kKeyDown/kKeyUp
  int wheel = 0;  // notches of kWheel
  std::u32string chars;  // UTF-32 characters of kText
  std::string name;      // screenshot name of kShot, text of kWaitLog
  int line = 0;          // source line, for messages
};

class AutomationScript {
 public:
  AutomationScript() = default;
  AutomationScript(const AutomationScript&) = delete;
  AutomationScript& operator=(const AutomationScript&) = delete;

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

  // Playing, one call per engine frame: the commands of the script's next
  // frame. At a frame with waitlog commands the script's frame counter
  // stands still (and nothing runs) until each text has been logged, in
  // order, since the previous wait ended; then the frame's other commands
  // run.
  std::vector<AutomationCommand> NextFrame();
  // Hands a logged line to the waits; any thread may call it.
  void NoteLogLine(const std::string& line);
  // The script frames played so far.
  int Frame() const { return frame_; }
  // The waitlog command that holds the script now, or null.
  const AutomationCommand* Waiting() const {
    return held_ ? &waiting_ : nullptr;
  }

 private:
  std::vector<AutomationCommand> commands_;  // sorted by frame, stable
  int frame_ = 0;
  int waits_met_ = 0;  // waitlog commands of the next frame already met
  int last_wait_frame_ = 0;
  bool held_ = false;
  AutomationCommand waiting_;
  std::mutex lines_mutex_;
  std::vector<std::string> lines_;  // logged since the last wait ended
};

}  // namespace platform
