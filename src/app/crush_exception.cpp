/*
 * Builds the fatal error's text once at construction and writes that text to stderr as debugger
 * output.
 */
#include "app/crush_exception.h"

#include <cstdio>

crush_exception::crush_exception(const std::string& file, int line,
                                 const std::string& message)
    : file_(file),
      line_(line),
      message_(message),
      text_(file + "(" + std::to_string(line) + "):" + message + "\n") {}

void SendToDebugOutput(const crush_exception& error) {
  std::fputs(error.what(), stderr);
}
