// A short episode a location plays over its field (a camera's photos, a
// fun-box animation, a delayed switch of its list): the location keeps
// them in a queue, runs and draws the front one, gives it every field click
// and drops it when it reports that it has finished.
#pragma once

struct lua_State;

class ILocationPostEffect {
 public:
  virtual ~ILocationPostEffect() = default;
  // True once the effect has finished.
  virtual bool Update(float dt) = 0;
  virtual void Render() = 0;
  // A field click; true when the effect took it.
  virtual bool OnClick(bool pressed, float x, float y) = 0;
  // Reads the effect's settings from the table at the top of the stack.
  virtual void LoadFromLua(lua_State* L) = 0;
};
