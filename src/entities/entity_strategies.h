// The strategies behind Entity: what an entity shows and how it draws,
// updates and hit-tests it. The base keeps the state every kind shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/hge_animation.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_rect.h"
#include "engine/hge_sprite.h"
#include "engine/hge_vector.h"
#include "entities/entity.h"

class hgeFont;
class MagicParticles;

class Entity::AEntityStategy {
 public:
  virtual ~AEntityStategy() = default;

  virtual void SetPosition(float x, float y) { position_ = {x, y}; }
  void SetRotation(float radians) { rotation_ = radians; }
  void SetScale(float horizontal, float vertical) {
    h_scale_ = horizontal;
    v_scale_ = vertical;
  }
  void SetLayer(int layer) { layer_ = layer; }
  void SetColor(uint32_t color) { color_ = color; }
  hgeVector GetPosition() const { return position_; }
  float GetRotation() const { return rotation_; }
  void GetScale(float* horizontal, float* vertical) const {
    *horizontal = h_scale_;
    *vertical = v_scale_;
  }
  int GetLayer() const { return layer_; }
  uint32_t GetColor() const { return color_; }

  virtual void SetFlip(bool, bool, bool) {}
  virtual void SetHotSpot(float, float) {}
  virtual void Update(float) {}
  virtual void Render() {}
  virtual hgeSprite* GetSprite() const { return nullptr; }
  virtual std::shared_ptr<hgeAnimation> GetAnimation() const { return nullptr; }
  virtual AnimationEx* GetAnimationEx() const { return nullptr; }
  virtual hgeParticleSystem* GetParticles() const { return nullptr; }
  // Every kind but the particle-library one: the fatal "not applicable.".
  virtual std::shared_ptr<MagicParticles> GetMagicParticles() const;
  virtual void GetFlip(bool* flip_x, bool* flip_y) const {
    *flip_x = *flip_y = false;
  }
  virtual hgeVector GetHotSpot() const { return {}; }
  virtual bool TestPoint(float, float) const { return false; }
  // A clean (empty) rectangle when the kind has no extent.
  virtual hgeRect GetBoundingBox() const { return {}; }

  void SetFont(std::shared_ptr<hgeFont> font) { font_ = std::move(font); }
  void SetText(const std::string& text) { text_ = text; }
  const std::string& GetText() const { return text_; }

 protected:
  // Draws the label centred on the position, when there is one.
  void RenderText() const;
  // Hit test of a sprite whose current picture is the pixel rectangle
  // starting at (frame_x, frame_y) of its texture.
  bool TestSpritePixel(const hgeSprite& sprite, float frame_x, float frame_y,
                       float x, float y) const;
  // Hit test of an animation's current frame.
  bool TestAnimationPixel(const hgeAnimation& animation, float x,
                          float y) const;

  hgeVector position_;
  float h_scale_ = 1.0f, v_scale_ = 1.0f;
  float rotation_ = 0.0f;
  int layer_ = 0;
  std::shared_ptr<hgeFont> font_;
  std::string text_;
  uint32_t color_ = 0xFFFFFFFF;
};

class Entity::NoneStrategy : public Entity::AEntityStategy {};

// Draws its own copy of a sprite, so flips, hot spot and colour never touch
// the shared resource.
class Entity::SpriteStrategy : public Entity::AEntityStategy {
 public:
  explicit SpriteStrategy(const hgeSprite& sprite) : sprite_(sprite) {}

  void SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot) override {
    sprite_.SetFlip(flip_x, flip_y, flip_hot_spot);
  }
  void SetHotSpot(float x, float y) override { sprite_.SetHotSpot(x, y); }
  void Render() override;
  hgeSprite* GetSprite() const override { return &sprite_; }
  void GetFlip(bool* flip_x, bool* flip_y) const override {
    sprite_.GetFlip(flip_x, flip_y);
  }
  hgeVector GetHotSpot() const override;
  bool TestPoint(float x, float y) const override;
  hgeRect GetBoundingBox() const override;

 private:
  mutable hgeSprite sprite_;
};

// Plays its own copy of an animation, started when the strategy is made.
class Entity::AnimationStrategy : public Entity::AEntityStategy {
 public:
  explicit AnimationStrategy(const hgeAnimation& animation);

  void SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot) override {
    animation_->SetFlip(flip_x, flip_y, flip_hot_spot);
  }
  void SetHotSpot(float x, float y) override { animation_->SetHotSpot(x, y); }
  void Update(float dt) override { animation_->Update(dt); }
  void Render() override;
  std::shared_ptr<hgeAnimation> GetAnimation() const override {
    return animation_;
  }
  void GetFlip(bool* flip_x, bool* flip_y) const override {
    animation_->GetFlip(flip_x, flip_y);
  }
  hgeVector GetHotSpot() const override;
  bool TestPoint(float x, float y) const override;
  hgeRect GetBoundingBox() const override;

 private:
  std::shared_ptr<hgeAnimation> animation_;
};

// Runs its own copy of an engine particle system, fired when made.
class Entity::ParticlesStrategy : public Entity::AEntityStategy {
 public:
  explicit ParticlesStrategy(const hgeParticleSystem& particles);

  void SetPosition(float x, float y) override;
  void SetFlip(bool, bool, bool) override;
  void SetHotSpot(float, float) override;
  void Update(float dt) override;
  void Render() override;
  hgeSprite* GetSprite() const override;
  std::shared_ptr<hgeAnimation> GetAnimation() const override;
  AnimationEx* GetAnimationEx() const override;
  hgeParticleSystem* GetParticles() const override { return system_.get(); }
  void GetFlip(bool*, bool*) const override;
  hgeVector GetHotSpot() const override;
  hgeRect GetBoundingBox() const override;

 private:
  std::unique_ptr<hgeParticleSystem> system_;
};

// Shows a particle-library effect: moving the entity moves the emitter, and
// with move_particles the particles already out move along.
class Entity::MagicParticlesStrategy : public Entity::AEntityStategy {
 public:
  MagicParticlesStrategy(std::shared_ptr<MagicParticles> effect,
                         bool move_particles);

  void SetPosition(float x, float y) override;
  void Update(float dt) override;
  void Render() override;
  std::shared_ptr<MagicParticles> GetMagicParticles() const override {
    return effect_;
  }
  hgeVector GetHotSpot() const override;
  hgeRect GetBoundingBox() const override;

 private:
  std::shared_ptr<MagicParticles> effect_;
  bool move_particles_;
};
