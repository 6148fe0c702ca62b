// The desktop's open-file dialog, shown through a helper program (zenity,
// else kdialog) started without a shell. The game waits for the choice, as
// it would for any modal dialog.
#pragma once

#include <string>
#include <vector>

class FileDialog {
 public:
  struct Filter {
    std::string name;
    std::string patterns;  // blank-separated, "*.tbl *.sav"
  };
  // "Saves|*.tbl|All|*.*": pairs of name and patterns; ';' between
  // patterns becomes a blank. A last name without patterns is dropped.
  static std::vector<Filter> ParseFilters(const std::string& filter);
  // The command lines of the two helpers.
  static std::vector<std::string> ZenityCommand(
      const std::vector<Filter>& filters);
  static std::vector<std::string> KdialogCommand(
      const std::vector<Filter>& filters);
  // The first of zenity and kdialog found on PATH, as a command line; empty
  // when neither is installed.
  static std::vector<std::string> FindCommand(
      const std::vector<Filter>& filters);

  // Runs the command and returns the path it prints when that names an
  // existing file; "" when cancelled or when the helper could not run
  // (`problem` then says why).
  static std::string Run(const std::vector<std::string>& command,
                         std::string* problem);
};
