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
  // Ends the transform now, with its final state and its one finish report.
  // Time-driven transforms get there in small steps, as frames would take
  // them; one still running after a long while takes a single step to its
  // end, so that nothing keeps the caller waiting.
  virtual void FinishNow() {
    constexpr float kStep = 0.01f;
    constexpr int kMaxSteps = 100000;
    constexpr float kLastStep = 1.0e6f;
    for (int step = 0; !IsFinished() && step < kMaxSteps; ++step) Update(kStep);
    if (!IsFinished()) Update(kLastStep);
  }
  virtual ~ITransform() = default;
};
