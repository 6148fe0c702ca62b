// The fatal error type. Its text is source file + "(" + line + "):" +
// message + "\n"; only the program entry and the script-call wrapper catch
// it.
#pragma once

#include <stdexcept>
#include <string>

class crush_exception : public std::exception {
 public:
  crush_exception(const std::string& file, int line,
                  const std::string& message);
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Raises a fatal error with the current source file and line.
#define CRUSH(message) throw crush_exception(__FILE__, __LINE__, (message))

// "Assert error: " + description + " " + the tested expression.
#define CRUSH_ASSERT(expr, description)                               \
  do {                                                                \
    if (!(expr))                                                      \
      throw crush_exception(                                          \
          __FILE__, __LINE__,                                         \
          std::string("Assert error: ") + (description) + " " #expr); \
  } while (0)
