// A timer kept by a screen: updated every frame until it reports that it
// is finished and may be dropped.
#pragma once

class IScreenTimer {
 public:
  virtual bool Update(float dt) = 0;
  virtual ~IScreenTimer() = default;
};
