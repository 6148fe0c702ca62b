/*
 * Turns input-script text into commands stamped with frame numbers and hands them out one frame at
 * a time. Parse splits each line into words, reads the frame number and expands each verb into one
 * or more AutomationCommand records; a click, for example, becomes a move, a press, and a release
 * one frame later. It then stable-sorts the records by frame. NextFrame returns the commands of
 * the next frame, but a waitlog holds that frame back until a matching line arrives through
 * NoteLogLine. Both methods share lines_ and frame_ under lines_mutex_.
 */
#include "system/automation_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/hge.h"
#include "platform/key_table.h"
#include "platform/utf8.h"

namespace platform {
namespace {

using Kind = AutomationCommand::Kind;

// Splits a line into words; a word in double quotes may hold spaces, "\""
// and "\\". Stops at a "#" outside quotes. False on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // An unquoted word also ends at "#", so "5 key A#x" yields the words up to "A" and then stops.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Any escaped character is kept as written, not only a quote or a backslash: "\n" yields
        // n.
        if (c == '\\' && i < line.size()) c = line[i++];
        word += c;
      }
      if (!closed) return false;
    } else {
      while (i < line.size() &&
             !std::isspace(static_cast<unsigned char>(line[i])) &&
             line[i] != '#') {
        word += line[i++];
      }
    }
    // A quoted empty string becomes an empty word, which shot and waitlog refuse.
    words->push_back(word);
  }
  return true;
}

// Numbers of a script line stay within +-1e9, so that a frame number plus
// one, or wheel notches summed over many frames, never overflow.
constexpr long kMaxScriptNumber = 1000000000;

bool ParseInt(const std::string& text, int* value) {
  // Eleven characters allow a sign and ten digits; the 1e9 bound applied after strtol keeps the
  // result inside int.
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || parsed < -kMaxScriptNumber || parsed > kMaxScriptNumber)
    return false;
  *value = static_cast<int>(parsed);
  return true;
}

bool ParseFloat(const std::string& text, float* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  float parsed = std::strtof(text.c_str(), &end);
  // Trailing text, as in "10px", fails the parse, while forms strtof accepts, such as "1e3", pass.
  if (*end != '\0') return false;
  *value = parsed;
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Reads the arguments of one command; returns "" or what is wrong.
std::string ParseCommand(const std::string& verb,
                         const std::vector<std::string>& args,
                         std::vector<AutomationCommand>* out,
                         AutomationCommand base) {
  auto need = [&](std::size_t min, std::size_t max) {
    return args.size() >= min && args.size() <= max;
  };
  if (verb == "move" || verb == "click" || verb == "down" || verb == "up") {
    if (!need(2, 3)) return verb + " takes X Y [left|right|middle]";
    // The coordinates go into base, so the move record and the button record share the same
    // position.
    if (!ParseFloat(args[0], &base.x) || !ParseFloat(args[1], &base.y))
      return "bad coordinates";
    int button = HGEK_LBUTTON;
    if (args.size() == 3) {
      const std::string which = Lower(args[2]);
      // The button word is lowercased before move refuses it, so even "left" is an error after
      // move.
      if (verb == "move") return "move takes X Y";
      if (which == "right") {
        button = HGEK_RBUTTON;
      } else if (which == "middle") {
        button = HGEK_MBUTTON;
      } else if (which != "left") {
        return "unknown button '" + args[2] + "'";
      }
    }
    AutomationCommand move = base;
    move.kind = Kind::kMove;
    out->push_back(move);
    if (verb == "move") return "";
    AutomationCommand press = base;
    press.key = button;
    // Down and click press, and up releases. A click's release lands on frame + 1, and the stable
    // sort keeps it ahead of the commands of a later line for that frame.
    press.kind = verb == "up" ? Kind::kUp : Kind::kDown;
    out->push_back(press);
    if (verb == "click") {
      press.kind = Kind::kUp;
      press.frame += 1;
      out->push_back(press);
    }
    return "";
  }
  if (verb == "wheel") {
    // Zero is refused because InputState::Wheel ignores zero notches.
    if (!need(1, 1) || !ParseInt(args[0], &base.wheel) || base.wheel == 0)
      return "wheel takes a non-zero number of notches";
    base.kind = Kind::kWheel;
    out->push_back(base);
    return "";
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (!need(1, 1)) return verb + " takes one key name";
    // FromName ignores case and accepts the HGEK_ form, so "escape" and "HGEK_ESCAPE" name the
    // same key.
    base.key = KeyTable::FromName(args[0]);
    if (base.key == 0) return "unknown key '" + args[0] + "'";
    base.kind = verb == "keyup" ? Kind::kKeyUp : Kind::kKeyDown;
    out->push_back(base);
    if (verb == "key") {
      base.kind = Kind::kKeyUp;
      base.frame += 1;
      out->push_back(base);
    }
    return "";
  }
  if (verb == "text") {
    if (!need(1, 1)) return "text takes one quoted text";
    // Strict decoding refuses bad bytes here at parse time, instead of typing "?" while the script
    // plays.
    if (!Utf8Decode(args[0], Utf8Mode::kStrict, &base.chars))
      return "text is not UTF-8";
    base.kind = Kind::kText;
    out->push_back(base);
    return "";
  }
  if (verb == "shot" || verb == "waitlog") {
    const bool shot = verb == "shot";
    if (!need(1, 1) || args[0].empty())
      return shot ? "shot takes one name" : "waitlog takes one quoted text";
    base.name = args[0];
    base.kind = shot ? Kind::kShot : Kind::kWaitLog;
    out->push_back(base);
    return "";
  }
  if (verb == "quit") {
    if (!need(0, 0)) return "quit takes no arguments";
    base.kind = Kind::kQuit;
    out->push_back(base);
    return "";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

void AutomationScript::Parse(const std::string& text,
                             std::vector<std::string>* errors) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Drops the CR of a CRLF line so it does not end up in error messages.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::string problem;
    if (!SplitWords(line, &words)) {
      problem = "unclosed quote";
    } else if (words.empty()) {
      // Blank and comment-only lines are skipped without an error.
      continue;
    } else {
      AutomationCommand base;
      base.line = number;
      // A bad line is reported and skipped, and parsing goes on, so one Parse can report many
      // errors.
      if (!ParseInt(words[0], &base.frame) || base.frame < 1) {
        problem = "a line starts with its frame number (1 or more)";
      } else if (words.size() < 2) {
        problem = "missing command";
      } else {
        // words[0] is the frame and words[1] the verb, lowercased so that "CLICK" works; the
        // remaining words are the arguments.
        std::vector<std::string> args(words.begin() + 2, words.end());
        problem = ParseCommand(Lower(words[1]), args, &commands_, base);
      }
    }
    // With a null errors list, bad lines are dropped silently.
    if (!problem.empty() && errors) {
      errors->push_back("input script line " + std::to_string(number) + ": " +
                        problem + ": " + line);
    }
  }
  // The stable sort keeps commands of the same frame in script order; CommandsAt's binary search
  // needs this order by frame.
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const AutomationCommand& a, const AutomationCommand& b) {
                     return a.frame < b.frame;
                   });
  // The frame of the last waitlog bounds how long NoteLogLine stores log lines.
  last_wait_frame_ = 0;
  for (const AutomationCommand& command : commands_)
    if (command.kind == Kind::kWaitLog) last_wait_frame_ = command.frame;
}

bool AutomationScript::Load(const std::string& path,
                            std::vector<std::string>* errors) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (errors) errors->push_back("can't read input script " + path);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  Parse(text.str(), errors);
  // Returns true once the file was read, even if some lines had errors, which are reported only
  // through errors.
  return true;
}

std::vector<AutomationCommand> AutomationScript::CommandsAt(int frame) const {
  // lower_bound needs commands_ sorted by frame, the order Parse leaves it in.
  auto first = std::lower_bound(
      commands_.begin(), commands_.end(), frame,
      [](const AutomationCommand& c, int f) { return c.frame < f; });
  std::vector<AutomationCommand> result;
  for (auto it = first; it != commands_.end() && it->frame == frame; ++it)
    result.push_back(*it);
  return result;
}

std::vector<AutomationCommand> AutomationScript::NextFrame() {
  std::lock_guard<std::mutex> lock(lines_mutex_);
  std::vector<AutomationCommand> run;
  int wait = 0;
  // frame_ counts the frames already delivered, so the next frame is frame_ + 1; a held frame is
  // asked for again under the same number on the next call.
  for (const AutomationCommand& command : CommandsAt(frame_ + 1)) {
    if (command.kind != Kind::kWaitLog) {
      run.push_back(command);
      continue;
    }
    // waits_met_ counts the waits of this frame already met on earlier calls, so a retry skips
    // them instead of testing them against lines already consumed. For example, with two waits on
    // frame 10 where the first is met and the second is not, the next call retests only the
    // second.
    if (wait++ < waits_met_) continue;
    auto seen = std::find_if(
        lines_.begin(), lines_.end(), [&](const std::string& line) {
          return line.find(command.name) != std::string::npos;
        });
    if (seen == lines_.end()) {
      waiting_ = command;
      held_ = true;
      // The commands gathered so far are dropped; they are gathered again on each retry and
      // returned only when the frame completes.
      return {};
    }
    // Later waits look only at what was logged after this line.
    lines_.erase(lines_.begin(), seen + 1);
    ++waits_met_;
  }
  // Only a completed frame advances frame_ and clears waits_met_ for the frame after it.
  ++frame_;
  waits_met_ = 0;
  held_ = false;
  return run;
}

void AutomationScript::NoteLogLine(const std::string& line) {
  // The lock is taken before reading frame_, because NextFrame changes frame_ under the same lock.
  std::lock_guard<std::mutex> lock(lines_mutex_);
  // Nothing is kept once no wait is left.
  if (frame_ < last_wait_frame_) lines_.push_back(line);
}

}  // namespace platform
