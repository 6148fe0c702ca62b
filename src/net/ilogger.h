// Where the trophy sender writes its diagnostics.
#pragma once

#include <string>

namespace net {

class ILogger {
 public:
  virtual ~ILogger() = default;
  // Called from the main thread and from the upload's worker thread, so an
  // implementation that keeps the text must be safe to call from both.
  virtual void log(const std::string& text) = 0;
};

}  // namespace net
