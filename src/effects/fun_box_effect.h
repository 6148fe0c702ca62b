// Plays one graphic entity over a location's field until its animation
// stops. It takes no click.
#pragma once

#include <memory>
#include <string>

#include "effects/alocation_post_effect.h"

class Entity;

class FunBoxEffect : public ALocationPostEffect {
 public:
  explicit FunBoxEffect(std::string screen_id);
  ~FunBoxEffect() override;

  // Reads the entity (the keys of a graphic entity).
  void LoadFromLua(lua_State* L) override;
  // Finished when the entity's animation has stopped; an entity with no
  // animation never finishes.
  bool Update(float dt) override;
  void Render() override;
  bool OnClick(bool, float, float) override { return false; }

 private:
  std::string screen_id_;
  std::unique_ptr<Entity> entity_;
};
