// The enter or leave animation of a control during a screen switch: a
// motion through points given relative to the control's place and a fade
// along a time line, either or both, read from the control table's
// "enter_animation" or "leave_animation".
#pragma once

#include <lua.hpp>
#include <memory>
#include <vector>

#include "engine/hge_vector.h"
#include "entities/itransform.h"
#include "entities/itransformable.h"
#include "entities/transforms/key_frames.h"

class ControlStageAnimation {
 public:
  // Speed of the motion when the table names none, in pixels per second.
  static constexpr float kDefaultSpeed = 1000.0f;

  // Reads field `name` of the table on top of the stack; nil leaves the
  // animation empty. Keys: "points" ({dx, dy} offsets from the control's
  // place), "type_of_motion" ("line", or a curve for any other text),
  // "speed" and "time_line" ({time, alpha} pairs). Bad points and time
  // lines are fatal as in the script functions that start transforms.
  void LoadFromLuaTable(lua_State* L, const char* name);

  bool IsEmpty() const { return offsets_.empty() && fade_.empty(); }
  bool HasMotion() const { return !offsets_.empty(); }
  bool HasFade() const { return !fade_.empty(); }

  // Puts the target at the animation's start (the first point, the first
  // alpha) and returns the transforms that carry it on; (x, y) is the
  // control's place.
  std::vector<std::shared_ptr<ITransform>> Start(ITransformable& target,
                                                 float x, float y) const;

 private:
  int mode_ = 0;
  std::vector<hgeVector> offsets_;
  float speed_ = kDefaultSpeed;
  std::vector<KeyFrame> fade_;
};
