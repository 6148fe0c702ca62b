#include "system/log.h"

namespace platform {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::SetFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Reopened even for the same name: the file may have been replaced.
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = path;
}

std::string Log::File() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

void Log::Write(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Opened on first use and again after a failure, so a folder created
  // later (or a file made writable) starts receiving lines.
  if (!file_ && !path_.empty()) file_ = std::fopen(path_.c_str(), "a");
  std::FILE* out = file_ ? file_ : stderr;
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
  if (std::fflush(out) != 0 && file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace platform
