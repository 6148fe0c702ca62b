// One stage of a screen switch, run once a frame from the top of the
// window's scene-work stack until it reports that it is finished.
#pragma once

class ISceneWork {
 public:
  virtual ~ISceneWork() = default;
  // True when the work is finished and leaves the stack.
  virtual bool Update(float dt) = 0;
};
