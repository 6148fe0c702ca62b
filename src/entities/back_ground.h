// A screen's background: an optional main sprite, graphic entities drawn
// over it, and an optional ring of sprites cross-faded by a fractional
// index (a picture that changes gradually, such as the time of day).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/object.h"
#include "engine/hge_vector.h"
#include "entities/iback_ground.h"

struct lua_State;
class Entity;

class BackGround : public Object, public IBackGround {
 public:
  // Reads the "background" value at the top of the stack; bad values are
  // fatal. `screen_name` appears in error texts and names the parts.
  BackGround(lua_State* L, const std::string& name,
             const std::string& screen_name, int screen_value);
  ~BackGround() override;

  void SetSprite(std::shared_ptr<hgeSprite> sprite) override {
    sprite_ = std::move(sprite);
  }
  void SetColor(float a, float r, float g, float b) override;
  hgeColorRGB GetColor() const override { return hgeColorRGB(color_); }
  void SetCurrentSpritesIndex(float x) override;
  float GetCurrentSpritesIndex() const override { return current_index_; }

  void Update(float dt);
  void Render();

  const std::shared_ptr<hgeSprite>& GetSprite() const { return sprite_; }
  hgeVector GetPosition() const { return position_; }
  int GetScreenValue() const { return screen_value_; }
  // The ring, its first sprite repeated at the end.
  const std::vector<std::shared_ptr<hgeSprite>>& GetRingSprites() const {
    return ring_;
  }
  size_t GetPartCount() const { return parts_.size(); }

 private:
  void LoadParts(lua_State* L, const std::string& screen_name);
  void LoadRing(lua_State* L, const std::string& screen_name);

  std::vector<std::shared_ptr<Entity>> parts_;
  std::shared_ptr<hgeSprite> sprite_;
  std::vector<std::shared_ptr<hgeSprite>> ring_;
  float current_index_ = 0.0f;
  hgeVector position_;
  uint32_t color_ = 0;
  int screen_value_;
};
