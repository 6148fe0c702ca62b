/*
 * Implements the developer console control: the pane's layout, the drawing of the log window and
 * of a prompt with a cursor bar, and line editing in a UTF-32 buffer that is turned into UTF-8 for
 * display, completion and running. Enter passes the line to Execute. Execute loads it as a chunk
 * into the global Lua state, runs it under a count hook that raises an error once the run limit
 * passes, and prints any error. It then refreshes the pane at the log's end and records the line
 * in the history. The pane's text comes from the log reader, by default the tail of the engine log
 * file, cut to a window by LogWindow.
 */
#include "app/console.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <lua.hpp>

#include "app/crush_exception.h"
#include "app/debug.h"
#include "app/globals.h"
#include "engine/fill_rect.h"
#include "engine/hge_font.h"
#include "platform/hge.h"
#include "platform/utf8.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"
#include "script_api/common_interface.h"
#include "script_api/script_function.h"

namespace {

constexpr uint32_t kPaneColor = 0xFF000000;
constexpr uint32_t kTextColor = 0xFF00FF00;

// Encodes each code point as one to four UTF-8 bytes chosen by its range; for example, U+00E9
// takes the two-byte branch and gives 0xC3 0xA9.
std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t code : text) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// Reads at most the last kMaxLogBytes bytes of the engine's log file; a file that cannot be
// opened, including when there is no engine, is fatal through CRUSH.
std::string ReadLogFile() {
  const char* path = g_hge ? g_hge->System_GetState(HGE_LOGFILE) : nullptr;
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) CRUSH("no file!");
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // With a 3 MiB log, start is 2 MiB and the last 1 MiB is read; a log of 1 MiB or less is read
  // from offset 0.
  const std::streamoff start =
      size > static_cast<std::streamoff>(Console::kMaxLogBytes)
          ? size - static_cast<std::streamoff>(Console::kMaxLogBytes)
          : 0;
  file.seekg(start);
  std::string text(static_cast<size_t>(size - start), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Keeps only the bytes actually read.
  text.resize(static_cast<size_t>(file.gcount()));
  // A cut log starts at a whole line.
  if (start > 0) {
    const size_t first = text.find('\n');
    // When the tail holds no line feed, nothing of it is kept.
    text.erase(0, first == std::string::npos ? text.size() : first + 1);
  }
  return text;
}

// Stops a console line that runs too long: the hook raises a script error
// once the deadline has passed.
std::chrono::steady_clock::time_point g_run_deadline;

// Execute installs this as a count hook, so it is checked every 10000 instructions; luaL_error
// raises a Lua error inside the running chunk, which ends it.
void StopLongRun(lua_State* L, lua_Debug*) {
  if (std::chrono::steady_clock::now() > g_run_deadline)
    luaL_error(L, "the console line ran too long and was stopped");
}

}  // namespace

// An empty log reader falls back to ReadLogFile.
Console::Console(LogReader log_reader)
    : AControl("console"),
      log_reader_(log_reader ? std::move(log_reader) : LogReader(ReadLogFile)) {
  SetName("console");
  id = 0;
}

// The pane is half the window high; the prompt sits on its last text line and line_count_ counts
// the whole lines that fit above it. For example, with height 768 and line_height 20 the pane is
// 384, the prompt offset is 364 and 364 / 20 gives 18 lines. A line_height of zero or less leaves
// no lines.
void Console::Init(float width, float height, float line_height) {
  rect.Set(0, 0, width, height / 2);
  prompt_offset_ = height / 2 - line_height;
  line_count_ = 0;
  if (line_height > 0) {
    float rest = height / 2 - line_height;
    while (line_height <= rest) {
      rest -= line_height;
      ++line_count_;
    }
  }
  // Starts the output as line_count_ blank lines, so the pane text has its full height before the
  // first Refresh.
  output_.assign(static_cast<size_t>(line_count_), '\n');
  line_.clear();
  cursor_ = 0;
}

void Console::SetShown(bool shown) {
  // Only a change from hidden to shown refreshes, at scroll 1, the log's end.
  if (shown && !shown_) Refresh(1.0f);
  shown_ = shown;
}

void Console::Render() {
  hgeFont* font = GetSystemFont();
  RenderFilledRect(g_hge, rect, kPaneColor);
  if (font) {
    const uint32_t previous = font->GetColor();
    font->SetColor(kTextColor);
    // The log window is printed from the pane's top, then the prompt line at prompt_offset_.
    font->Print(rect.x1, rect.y1, HGETEXT_LEFT | HGETEXT_TOP, output_.c_str());
    const std::string line = GetLine();
    const float top = rect.y1 + prompt_offset_;
    font->Print(rect.x1, top, HGETEXT_LEFT, (">" + line).c_str());
    // The cursor bar's x is the width of ">" plus the width of the UTF-8 text before the cursor.
    const std::string before = ToUtf8(line_.substr(0, cursor_));
    font->Print(font->MeasureText(">") + font->MeasureText(before.c_str()), top,
                HGETEXT_LEFT, "|");
    // Restores the font's previous colour so other users of the system font keep theirs.
    font->SetColor(previous);
  }
  AControl::Render();
}

std::string Console::GetLine() const { return ToUtf8(line_); }

// Editing keys are handled first; any other key inserts text only while the UTF-8 line is below
// kMaxLineBytes. Only a backspace that deleted, a paste that added text and an inserted character
// return true; cursor moves, completion, running and the grave key return false.
bool Console::KeyClick(int key, int chr) {
  switch (key) {
    case HGEK_BACKSPACE:
      // Backspace deletes the code point before the cursor and moves the cursor back onto it.
      if (line_.empty() || cursor_ == 0) return false;
      line_.erase(--cursor_, 1);
      return true;
    case HGEK_TAB:
    case HGEK_ESCAPE:
      Complete();
      return false;
    case HGEK_ENTER:
      Execute();
      return false;
    case HGEK_END:
      cursor_ = line_.size();
      return false;
    case HGEK_HOME:
      cursor_ = 0;
      return false;
    case HGEK_LEFT:
      if (cursor_ > 0) --cursor_;
      return false;
    case HGEK_RIGHT:
      cursor_ = std::min(cursor_ + 1, line_.size());
      return false;
    case HGEK_UP:
      ShowHistoryEntry(-1);
      return false;
    case HGEK_DOWN:
      ShowHistoryEntry(1);
      return false;
    case HGEK_DELETE:
      if (cursor_ < line_.size()) line_.erase(cursor_, 1);
      return false;
    // The grave key is swallowed here and never typed into the line.
    case HGEK_GRAVE:
      return false;
    default:
      break;
  }
  // The limit is measured in UTF-8 bytes before the insertion.
  if (GetLine().size() >= kMaxLineBytes) return false;
  if (key == HGEK_V && g_hge && g_hge->Input_GetKeyState(HGEK_CTRL)) {
    const size_t before = line_.size();
    Paste();
    return line_.size() != before;
  }
  // Control characters, DEL and values past U+10FFFF are not inserted.
  if (chr < 32 || chr == 127 || chr > 0x10FFFF) return false;
  InsertText(std::u32string(1, static_cast<char32_t>(chr)));
  return true;
}

// On button release inside the pane, the click's height in the pane picks the scroll; for example,
// a click a quarter of the way down shows the log at 0.25.
bool Console::MouseLButton(bool down) {
  if (down || !g_hge) return false;
  float x = 0, y = 0;
  g_hge->Input_GetMousePos(&x, &y);
  const float height = rect.y2 - rect.y1;
  if (height > 0 && y >= rect.y1 && y < rect.y2)
    Refresh(std::min((y - rect.y1) / height, 1.0f));
  return false;
}

std::string Console::LogWindow(const std::string& log, int lines,
                               float scroll) {
  const auto total =
      static_cast<long>(std::count(log.begin(), log.end(), '\n'));
  std::string window = log;
  if (lines < total) {
    const float half = static_cast<float>(lines) / total * 0.5f;
    float s = std::clamp(scroll, 0.0f, 1.0f);
    if (s + half > 1.0f) s = 1.0f - half;
    const float centre = std::max(s, half);
    const long start = std::lround((centre - half) * total);
    size_t begin = 0;
    // Skips start lines to reach the beginning of the window.
    for (long i = 0; i < start; ++i) begin = log.find('\n', begin) + 1;
    size_t end = begin;
    // Takes up to lines lines; a tail without a final line feed runs to the end of the log.
    for (int i = 0; i < lines && end != std::string::npos; ++i) {
      end = log.find('\n', end);
      if (end != std::string::npos) ++end;
    }
    window = log.substr(
        begin, end == std::string::npos ? std::string::npos : end - begin);
  }
  // Pads a short window, or a log shorter than the pane, with line feeds up to lines of them.
  const auto shown = std::count(window.begin(), window.end(), '\n');
  if (shown < lines) window.append(static_cast<size_t>(lines - shown), '\n');
  return window;
}

void Console::Refresh(float scroll) {
  output_ = LogWindow(log_reader_(), line_count_, scroll);
}

// Output goes only to the engine log; the pane shows it after the next Refresh.
void Console::Print(const std::string& text) {
  if (g_hge) g_hge->System_Log("%s", text.c_str());
}

// Matches the line as a substring anywhere in the "hge."-prefixed names of the script library. One
// match replaces the line and puts the cursor at its end. Several matches are printed to the log,
// followed by a blank line, and the pane moves to the end. No match changes nothing.
void Console::Complete() {
  if (line_.empty()) return;
  const std::string part = GetLine();
  std::vector<std::string> matches;
  for (const luaL_Reg* entry = hge_library_functions(); entry->name; ++entry) {
    std::string name = std::string("hge.") + entry->name;
    if (name.find(part) != std::string::npos) matches.push_back(name);
  }
  if (matches.size() == 1) {
    line_.clear();
    platform::Utf8Decode(matches[0], platform::Utf8Mode::kLenient, &line_);
    cursor_ = line_.size();
  } else if (matches.size() > 1) {
    for (const std::string& match : matches) Print(match);
    Print("");
    Refresh(1.0f);
  }
}

// The line is cleared before running, so an empty line only resets the cursor; a chunk that fails
// to compile is not run, and its message is printed like a runtime error.
void Console::Execute() {
  const std::string line = GetLine();
  line_.clear();
  cursor_ = 0;
  if (line.empty()) return;
  Print(line);
  lua_State* L = g_lua_state;
  if (L) {
    script::StackGuard guard(L);
    int status = luaL_loadbuffer(L, line.data(), line.size(), "console");
    if (status == 0) {
      // The deadline is set once per line; for example, the default of 5 seconds gives 5000 ms.
      g_run_deadline = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(
                           static_cast<long>(run_limit_seconds_ * 1000));
      lua_sethook(L, StopLongRun, LUA_MASKCOUNT, 10000);
      try {
        status = script::protected_call(L, 0, LUA_MULTRET);
      } catch (...) {
        // The hook is removed on every way out, so later script calls are not stopped by this
        // line's deadline.
        lua_sethook(L, nullptr, 0, 0);
        throw;  // a fatal error ends the program as anywhere else
      }
      lua_sethook(L, nullptr, 0, 0);
    }
    if (status != 0) {
      // An error value that is not a string is reported through fail_nil_value.
      if (!lua_isstring(L, -1)) script::fail_nil_value("Console::KeyClick");
      Print(lua_tostring(L, -1));
    }
  }
  Refresh(1.0f);
  // A line already in the history is not added again; the position moves to the newest entry
  // either way, so the next Up shows the last entry.
  auto found = std::find(history_.begin(), history_.end(), line);
  if (found == history_.end()) history_.push_back(line);
  history_position_ = history_.size() - 1;
}

void Console::Paste() {
  // Without an engine, the paste is empty.
  std::string text = g_hge ? g_hge->System_GetClipboard() : "";
  // One line: up to the first line feed, without the carriage return of a
  // CR LF pair.
  const size_t feed = text.find('\n');
  if (feed != std::string::npos) {
    text.resize(feed);
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
  // Only what fits in the line.
  const size_t room = kMaxLineBytes - GetLine().size();
  if (text.size() > room) {
    // Steps back over continuation bytes so the cut falls at the start of a character; for
    // example, with room 3 and a two-byte character at indexes 2 and 3, the cut moves to 2.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;  // never inside a character
    text.resize(cut);
  }
  std::u32string codes;
  platform::Utf8Decode(text, platform::Utf8Mode::kLenient, &codes);
  // Drops control characters and DEL left after decoding, the same values KeyClick refuses.
  codes.erase(std::remove_if(codes.begin(), codes.end(),
                             [](char32_t c) { return c < 32 || c == 127; }),
              codes.end());
  InsertText(codes);
}

// Inserts at the cursor and leaves the cursor after the inserted text.
void Console::InsertText(const std::u32string& text) {
  line_.insert(cursor_, text);
  cursor_ += text.size();
}

// Shows the entry at the current position, then steps the position with wrap-around, so the step
// takes effect on the next press. For example, with three entries at position 2, Up shows entry 2
// and moves to 1, while Down shows entry 2 and moves to 0.
void Console::ShowHistoryEntry(int step) {
  if (history_.empty()) return;
  line_.clear();
  platform::Utf8Decode(history_[history_position_],
                       platform::Utf8Mode::kLenient, &line_);
  cursor_ = line_.size();
  const size_t count = history_.size();
  history_position_ = (history_position_ + count + step) % count;
}
