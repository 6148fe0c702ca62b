/*
 * Starts a child with posix_spawnp (PATH search, no shell) and reaps it either through the caller
 * or a detached thread; OpenCommand only builds the xdg-open argument list.
 */
#include "system/process_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

bool ProcessLauncher::Start(const std::vector<std::string>& argv, pid_t* pid) {
  if (argv.empty()) return false;
  // The pointers borrow argv's strings, which outlive the spawn call; the null entry ends the
  // list.
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) !=
      0) {
    return false;
  }
  if (pid) {
    *pid = child;
  } else {
    // The detached thread blocks in waitpid so the finished child does not stay a zombie.
    std::thread([child] {
      int status = 0;
      waitpid(child, &status, 0);
    }).detach();
  }
  return true;
}

std::vector<std::string> ProcessLauncher::OpenCommand(
    const std::string& target) {
  return {"xdg-open", target};
}

}  // namespace platform
