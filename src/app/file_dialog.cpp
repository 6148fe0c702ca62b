/*
 * Shows an open-file dialog by running a helper program and reading the path it prints.
 * ParseFilters turns a "name|patterns" text into Filter pairs, FindCommand picks the first helper
 * found on PATH and builds its argument list, and Run spawns that list directly, with the child's
 * standard output on a pipe, then waits for it to exit. Run returns either an existing regular
 * file or "", and sets `problem` only when there is no helper, no pipe or no spawn.
 */
#include "app/file_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// Passed to posix_spawnp so the helper inherits the game's environment.
extern char** environ;

namespace {

// A chosen path is one line; more is not a path.
constexpr size_t kMaxOutput = 8192;

// An unset PATH finds nothing, and empty PATH entries are skipped rather than taken as the current
// folder.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<FileDialog::Filter> FileDialog::ParseFilters(
    const std::string& filter) {
  std::vector<std::string> parts;
  std::istringstream stream(filter);
  std::string part;
  while (std::getline(stream, part, '|')) parts.push_back(part);
  std::vector<Filter> filters;
  // Parts are taken two at a time: "Saves|*.tbl;*.sav|All" gives three parts, so only i = 0 runs
  // and yields {"Saves", "*.tbl *.sav"}.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    // A pair whose patterns are empty or only blanks is dropped.
    if (patterns.find_first_not_of(' ') == std::string::npos) continue;
    filters.push_back({parts[i], patterns});
  }
  return filters;
}

std::vector<std::string> FileDialog::ZenityCommand(
    const std::vector<Filter>& filters) {
  std::vector<std::string> command = {"zenity", "--file-selection"};
  for (const Filter& filter : filters)
    command.push_back("--file-filter=" + filter.name + " | " + filter.patterns);
  return command;
}

std::vector<std::string> FileDialog::KdialogCommand(
    const std::vector<Filter>& filters) {
  std::string list;
  for (const Filter& filter : filters) {
    if (!list.empty()) list += "\n";
    // kdialog takes all filters in one argument, lines of "patterns|name" joined by newlines, and
    // starts in the current folder ".".
    list += filter.patterns + "|" + filter.name;
  }
  return {"kdialog", "--getopenfilename", ".", list};
}

std::vector<std::string> FileDialog::FindCommand(
    const std::vector<Filter>& filters) {
  if (OnPath("zenity")) return ZenityCommand(filters);
  if (OnPath("kdialog")) return KdialogCommand(filters);
  return {};
}

std::string FileDialog::Run(const std::vector<std::string>& command,
                            std::string* problem) {
  problem->clear();
  if (command.empty()) {
    *problem = "no file dialog helper (zenity or kdialog) is installed";
    return "";
  }
  int pipe_ends[2];
  // O_CLOEXEC keeps both ends out of the child; the dup2 action still gives it the write end as
  // standard output.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
    *problem = "no pipe for the file dialog";
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : command)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The write end is closed here so that read reports end of file once the child exits.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    *problem = "can't start " + command[0];
    return "";
  }
  std::string output;
  char buffer[1024];
  for (;;) {
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    // Interrupted reads are retried. Once kMaxOutput is reached the rest is still read but
    // dropped, so the child can finish writing.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (output.size() < kMaxOutput)
      output.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A signal or a nonzero exit counts as a cancel, with no problem text.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";  // cancelled
  if (output.size() >= kMaxOutput) return "";
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
    output.pop_back();
  std::error_code error;
  // The error_code overload makes a failed check return "" instead of throwing.
  if (output.empty() || !std::filesystem::is_regular_file(output, error))
    return "";
  return output;
}
