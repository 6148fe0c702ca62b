// What a transform acts on: entities and controls can be moved and faded,
// and hear when a transform of theirs has finished.
#pragma once

#include <string>

class ITransformable {
 public:
  virtual void SetPosition(float x, float y) = 0;
  // Alpha 0..1.
  virtual void SetAlpha(float alpha) = 0;
  // A transform finished; callback names the script function to call (may
  // be empty).
  virtual void OnTransformFinished(const std::string& callback) = 0;
  // One motion step was applied.
  virtual void OnTransformStep() = 0;

 protected:
  virtual ~ITransformable() = default;
};
