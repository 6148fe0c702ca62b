// Base of named engine objects: screens, managers, window, player, controls
// and entities. A screen's, control's or entity's name is its script "id".
#pragma once

#include <string>

class Object {
 public:
  explicit Object(std::string name = {}) : name_(std::move(name)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& GetName() const { return name_; }
  virtual std::string ToString() const { return name_; }
  virtual void SetName(const std::string& name) { name_ = name; }
  virtual ~Object() = default;

 private:
  std::string name_;
};
