#include "app/crush_exception.h"

#include <cstdio>

crush_exception::crush_exception(const std::string& file, int line,
                                 const std::string& message)
    : message_(file + "(" + std::to_string(line) + "):" + message + "\n") {
  // The debugger output of the operating system is stderr here.
  std::fputs(message_.c_str(), stderr);
}
