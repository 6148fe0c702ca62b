// The developer console: a pane over the upper half of the window that
// shows a window onto the engine log and runs one line of script at a time
// in the game's script state, with completion of `hge` names, a history of
// entered lines and pasting. The game window shows it in developer mode
// and keeps all input from the game while it shows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "controls/acontrol.h"

class Console : public AControl {
 public:
  // Keys insert only while the line is shorter than this many bytes.
  static constexpr std::size_t kMaxLineBytes = 256;
  // The pane shows the end of a longer log.
  static constexpr std::size_t kMaxLogBytes = 1 << 20;
  // A line that runs longer than this is stopped with a script error.
  static constexpr double kDefaultRunLimitSeconds = 5.0;

  // Reads the whole log; the default reads the engine's log file.
  using LogReader = std::function<std::string()>;
  explicit Console(LogReader log_reader = nullptr);

  // Lays the pane out over the upper half of a width x height window for
  // text lines of line_height pixels.
  void Init(float width, float height, float line_height);

  void SetRunLimit(double seconds) { run_limit_seconds_ = seconds; }

  bool IsShown() const { return shown_; }
  // Showing refreshes the pane at the log's end.
  void SetShown(bool shown);

  void Render() override;
  // True when the key changed the line by deleting or inserting.
  bool KeyClick(int key, int chr) override;
  bool MouseLButton(bool down) override;
  // Shows the part of the log at scroll position 0 (its beginning) to 1
  // (its end).
  void Refresh(float scroll);

  // The line being edited, in UTF-8.
  std::string GetLine() const;
  std::size_t GetCursor() const { return cursor_; }
  const std::string& GetOutput() const { return output_; }
  const std::vector<std::string>& GetHistory() const { return history_; }
  int GetLineCount() const { return line_count_; }
  float GetPromptOffset() const { return prompt_offset_; }

  // The window of `log` that a pane of `lines` lines shows at `scroll`,
  // padded with line feeds to `lines`.
  static std::string LogWindow(const std::string& log, int lines, float scroll);

 private:
  void Print(const std::string& text);
  void Complete();
  void Execute();
  void Paste();
  void InsertText(const std::u32string& text);
  void ShowHistoryEntry(int step);

  LogReader log_reader_;
  double run_limit_seconds_ = kDefaultRunLimitSeconds;
  bool shown_ = false;
  float prompt_offset_ = 0.0f;
  int line_count_ = 0;
  std::string output_;
  std::u32string line_;
  std::size_t cursor_ = 0;
  std::vector<std::string> history_;
  std::size_t history_position_ = 0;
};
