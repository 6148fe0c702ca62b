// Fuzzes the input scripts of the automation mode: the first part of the
// data is the script's text, the rest log lines (one per line) handed to
// its waits while it plays frame by frame.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/automation_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  platform::AutomationScript script;
  std::vector<std::string> errors;
  script.Parse(bytes.substr(0, split), &errors);
  for (const platform::AutomationCommand& command : script.Commands())
    if (command.frame < 1) __builtin_trap();

  std::istringstream lines(
      split == std::string::npos ? "" : bytes.substr(split + 1));
  std::string line;
  for (int played = 1; played <= 200; ++played) {
    if (std::getline(lines, line)) script.NoteLogLine(line);
    const int before = script.Frame();
    const std::vector<platform::AutomationCommand> run = script.NextFrame();
    if (script.Frame() != before && script.Frame() != before + 1)
      __builtin_trap();
    if (script.Frame() > played) __builtin_trap();
    // A frame that holds runs nothing.
    if (script.Waiting() && !run.empty()) __builtin_trap();
    for (const platform::AutomationCommand& command : run)
      if (command.frame != script.Frame() ||
          command.kind == platform::AutomationCommand::Kind::kWaitLog)
        __builtin_trap();
  }
  return 0;
}
