// The logger the game runs with: it discards every text.
#pragma once

#include <string>

#include "net/ilogger.h"

namespace net {

class NullLogger : public ILogger {
 public:
  void log(const std::string&) override {}
};

}  // namespace net
