// A do-nothing engine that keeps the log lines written to it, formatted.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "support/null_hge.h"

class LoggingHge : public NullHge {
 public:
  void System_Log(const char* format, ...) override {
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log.push_back(line);
  }

  std::vector<std::string> log;
};
