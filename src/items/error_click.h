// The mark the scripts put on the field after a wrong click: a graphic
// entity shown for a while, then dropped by its location.
#pragma once

#include <memory>

class Entity;

class ErrorClick {
 public:
  // Fatal for a time not above 0 or a missing entity.
  ErrorClick(float seconds, std::shared_ptr<Entity> entity);
  virtual ~ErrorClick();

  void Update(float dt);
  void Render();
  bool IsFinished() const { return remaining_ <= 0.0f; }

 private:
  float remaining_;
  std::shared_ptr<Entity> entity_;
};
