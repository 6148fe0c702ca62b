// The fatal error type. It keeps the source file (or the reporting script
// function's name), the line and the message apart; its text is file + "(" +
// line + "):" + message + "\n". Only the program entry and the script-call
// wrapper catch it, and they, not the type, send it to the debugger output.
#pragma once

#include <stdexcept>
#include <string>

class crush_exception : public std::exception {
 public:
  crush_exception(const std::string& file, int line,
                  const std::string& message);
  const char* what() const noexcept override { return text_.c_str(); }

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
  std::string text_;
};

// Sends the error's text to the debugger output of the operating system,
// which is stderr here.
void SendToDebugOutput(const crush_exception& error);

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
