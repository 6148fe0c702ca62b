// Fuzzes the numbers scripts give transforms: paths and speeds of motions
// (lines and curves), time lines of rotations, circles, scales and alphas,
// and frame times. Whatever they are, a transform must end in a bounded
// number of updates or keep its target at finite values, never divide by
// zero, loop without end or read outside its tables.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/crush_exception.h"
#include "entities/entity.h"
#include "entities/transforms/alpha_transform.h"
#include "entities/transforms/motion_transform.h"
#include "entities/transforms/path_curve.h"
#include "entities/transforms/rotation_transform_ex.h"
#include "entities/transforms/scale_transform.h"

namespace {

// Reads floats (raw bytes) off the input; zero once it runs out.
class Numbers {
 public:
  Numbers(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  float Next() {
    float value = 0.0f;
    if (size_ >= sizeof value) {
      std::memcpy(&value, data_, sizeof value);
      data_ += sizeof value;
      size_ -= sizeof value;
    }
    return value;
  }
  uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

void CheckFinite(const hgeVector& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Numbers in(data, size);
  const int mode = in.Byte() % 2;
  const size_t count = in.Byte() % 24;
  const float speed = in.Next();
  std::vector<hgeVector> points;
  std::vector<KeyFrame> keys;
  for (size_t i = 0; i < count; ++i) {
    const float x = in.Next(), y = in.Next();
    points.emplace_back(x, y);
    keys.push_back({x, y});
  }
  const float dt = in.Next();

  Entity entity;
  std::vector<std::shared_ptr<ITransform>> transforms;
  transforms.push_back(
      std::make_shared<MotionTransform>(&entity, mode, points, speed, ""));
  transforms.push_back(std::make_shared<RotationTransformEx>(
      &entity, keys, speed, dt, speed, ""));
  transforms.push_back(std::make_shared<ScaleTransform>(&entity, keys, ""));
  try {
    transforms.push_back(
        std::make_shared<AlphaTransform>(&entity, 0, keys, ""));
  } catch (const crush_exception&) {
    // Alphas outside 0..1 are fatal by design.
  }
  for (int frame = 0; frame < 64; ++frame)
    for (const auto& transform : transforms) transform->Update(dt);

  // A path whose points are finite numbers is a finite curve.
  bool finite = true;
  for (const hgeVector& p : points)
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
  const PathCurve curve(points);
  if (!std::isfinite(curve.GetLength())) __builtin_trap();
  if (finite) {
    CheckFinite(curve.PointAt(0.0f));
    CheckFinite(curve.PointAt(in.Next()));
    CheckFinite(curve.PointAt(1.0f));
  }
  return 0;
}
