// A named, synchronous notification with a free-form text parameter and,
// for engine listeners, the engine object concerned (not owned).
#pragma once

#include <string>

class Event {
 public:
  Event(std::string name, std::string param = {}, void* data = nullptr)
      : name(std::move(name)), param(std::move(param)), data(data) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  virtual ~Event() = default;

  std::string name;
  std::string param;
  void* data;
};
