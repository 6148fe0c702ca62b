// The engine log: one line per call, appended to the log file and flushed
// at once so that a crash loses nothing. Without a file (or when the file
// cannot be written) lines go to stderr. Safe to call from any thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // "" writes to stderr.
  void SetFile(const std::string& path);
  std::string File() const;
  void Write(const std::string& line);

 private:
  mutable std::mutex mutex_;
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace platform
