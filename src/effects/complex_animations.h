// A screen's complex animations: named timelines from the "complex_animations"
// list of its table, each calling script functions at given times. The
// screen loads them with its table, updates them every frame, plays them
// again when the scripts ask, and they live as long as the screen.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "effects/complex_animation.h"

class ComplexAnimations {
 public:
  // Reads the "complex_animations" list of the screen table on top of the
  // stack, in order, for the screen with this id; leaves the stack as it
  // was.
  void Load(lua_State* L, const std::string& screen_id);
  void Update(float dt);
  // Restarts every animation.
  void Play();
  // True while any animation is still playing.
  bool IsPlaying() const;
  const std::vector<std::shared_ptr<ComplexAnimation>>& GetAll() const {
    return animations_;
  }

 private:
  std::vector<std::shared_ptr<ComplexAnimation>> animations_;
};
