// A particle effect attached to a control by a script: the control advances
// it every frame, draws it after its entities and drops it once it is no
// longer alive.
#pragma once

class IControlEffect {
 public:
  virtual void Update(float dt) = 0;
  virtual void Render() = 0;
  virtual bool IsAlive() const = 0;
  virtual ~IControlEffect() = default;
};
