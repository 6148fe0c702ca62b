// Starts a program with an argument list, without a shell, and without
// waiting for it: what System_Launch uses to hand URLs and files to
// xdg-open. Arguments reach the program exactly as given, so quotes, ";" or
// "$(...)" inside a URL are never interpreted.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
 public:
  // Runs argv[0] (searched on PATH) with argv. False when it could not be
  // started. With pid set the caller receives the child and must reap it;
  // otherwise a background thread reaps it.
  static bool Start(const std::vector<std::string>& argv, pid_t* pid = nullptr);

  // The command that opens a URL or file in the desktop's handler.
  static std::vector<std::string> OpenCommand(const std::string& target);
};

}  // namespace platform
