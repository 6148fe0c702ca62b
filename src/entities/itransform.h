// A timed change of a property of an entity or control (position, alpha,
// rotation, scale, animation progress), advanced by its owner each frame.
#pragma once

class ITransform {
 public:
  virtual void Reset() = 0;
  // Advances by dt seconds.
  virtual void Update(float dt) = 0;
  virtual void OnFinish() = 0;
  virtual bool IsFinished() const = 0;
  virtual ~ITransform() = default;
};
