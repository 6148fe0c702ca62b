/*
 * Reads a control's enter or leave animation from a script sub-table and starts it as transforms.
 * Absent keys keep their current values. Start turns the stored offsets into absolute points
 * around the control's place and moves the target to where the animation begins. It returns the
 * motion transform, if any, before the fade.
 */
#include "controls/control_stage_animation.h"

#include <cmath>
#include <string>
#include <utility>

#include "entities/transforms/alpha_transform.h"
#include "entities/transforms/motion_transform.h"
#include "script/stack_guard.h"
#include "script/table_readers.h"

void ControlStageAnimation::LoadFromLuaTable(lua_State* L, const char* name) {
  script::StackGuard guard(L);
  lua_getfield(L, -1, name);
  // A missing or non-table field leaves every member unchanged.
  if (!lua_istable(L, -1)) return;
  // Only the exact text "line" picks line motion, and a missing key counts as "line".
  mode_ = lua_get_string(L, "type_of_motion", "line") == "line"
              ? MotionTransform::kLine
              : MotionTransform::kCurve;
  // Points are read only when present, so an absent key keeps the current offsets.
  if (script::field_type(L, "points") != LUA_TNIL)
    lua_get_points(L, "points", offsets_);
  speed_ = lua_get_float(L, "speed", kDefaultSpeed);
  if (script::field_type(L, "time_line") != LUA_TNIL) {
    std::vector<std::pair<float, float>> time_line;
    lua_get_time_line(L, "time_line", time_line);
    fade_ = to_key_frames(time_line);
  }
}

std::vector<std::shared_ptr<ITransform>> ControlStageAnimation::Start(
    ITransformable& target, float x, float y) const {
  std::vector<std::shared_ptr<ITransform>> transforms;
  if (HasMotion()) {
    std::vector<hgeVector> points;
    points.reserve(offsets_.size());
    // For example, a control at (100, 50) with offset (-200, 0) gives the point (-100, 50).
    for (const hgeVector& offset : offsets_)
      points.emplace_back(x + offset.x, y + offset.y);
    auto motion =
        std::make_shared<MotionTransform>(&target, mode_, points, speed_, "");
    // A motion that cannot run has been logged and leaves the target where
    // it is.
    if (!motion->GetKeyPoints().empty())
      target.SetPosition(points[0].x, points[0].y);
    transforms.push_back(std::move(motion));
  }
  if (HasFade()) {
    transforms.push_back(
        std::make_shared<AlphaTransform>(&target, 0, fade_, ""));
    // The first key frame's alpha is applied at once, but only when it is finite.
    if (std::isfinite(fade_[0].value)) target.SetAlpha(fade_[0].value);
  }
  return transforms;
}
