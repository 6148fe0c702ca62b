// A drawable graphic entity: a sprite, a frame animation, an extended
// animation, an engine particle system or a particle-library emitter, with
// an optional text label. What it shows is delegated to a strategy object;
// switching what it shows keeps its position, rotation, scale and layer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/object.h"
#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "entities/itransform.h"
#include "entities/itransformable.h"
#include "events/ievent_listener.h"

struct lua_State;
class hgeSprite;
class hgeAnimation;
class hgeFont;
class hgeParticleSystem;
class AnimationEx;
class MagicParticles;

class Entity : public Object, public IEventListener, public ITransformable {
 public:
  enum Kind : int {
    kNone = 0,
    kSprite = 1,
    kAnimation = 2,
    kAnimationEx = 3,
    kParticles = 4,
    kMagicParticles = 5,
  };

  class AEntityStategy;
  class NoneStrategy;
  class SpriteStrategy;
  class AnimationStrategy;
  class AnimationExStrategy;
  class ParticlesStrategy;
  class MagicParticlesStrategy;

  Entity();
  ~Entity() override;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Builds the entity from the entity table at the top of the stack; the
  // screen name only appears in error texts. Bad tables are fatal.
  void LoadFromLuaTable(lua_State* L, const std::string& screen_name);

  // Switch what the entity shows. Each takes its own copy of the resource;
  // colour, font and text start afresh.
  void SetSprite(const hgeSprite& sprite);
  void SetAnimation(const hgeAnimation& animation);
  // Shares the extended animation and plays its current sequence from the
  // first frame.
  void SetAnimationEx(std::shared_ptr<AnimationEx> animation);
  void SetParticles(const hgeParticleSystem& particles);
  // Shares the effect; with move_particles, moving the entity also moves
  // the particles already emitted.
  void SetMagicParticles(std::shared_ptr<MagicParticles> effect,
                         bool move_particles);
  // Shows nothing (kind none).
  void ResetToEmpty();

  Kind GetKind() const { return kind_; }

  void SetRotation(float radians);
  void SetScale(float scale);
  void SetScale(float horizontal, float vertical);
  void SetHorizontalScale(float horizontal);
  void SetVerticalScale(float vertical);
  void SetLayer(int layer);
  void SetColor(uint32_t color);
  hgeVector GetPosition() const;
  float GetRotation() const;
  void GetScale(float* horizontal, float* vertical) const;
  int GetLayer() const;
  uint32_t GetColor() const;
  void SetFlip(bool flip_x, bool flip_y, bool flip_hot_spot = false);
  void SetHotSpot(float x, float y);
  void GetFlip(bool* flip_x, bool* flip_y) const;
  hgeVector GetHotSpot() const;
  hgeRect GetBoundingBox() const;
  hgeSprite* GetSprite() const;
  std::shared_ptr<hgeAnimation> GetAnimation() const;
  AnimationEx* GetAnimationEx() const;
  hgeParticleSystem* GetParticles() const;
  // The effect of a particle-library entity; any other kind is the fatal
  // "not applicable.".
  std::shared_ptr<MagicParticles> GetMagicParticles() const;
  void SetFont(std::shared_ptr<hgeFont> font);
  void SetText(const std::string& text);
  const std::string& GetText() const;

  virtual float GetAlpha() const;
  virtual void Update(float dt);
  // Advances by the growth of a sound's play position (SyncEntity only).
  virtual void SyncUpdate(float /*delta*/) {}
  virtual void Render();
  virtual void SetHide(bool hide) { hidden_ = hide; }
  virtual bool IsHidden() const { return hidden_; }
  // Pixel-accurate: true over an opaque pixel of what the entity shows.
  virtual bool TestPoint(float x, float y) const;
  // A click at (x, y); location items take it. (-1, -1) clicks in code.
  virtual bool OnClick(float /*x*/, float /*y*/, bool /*pressed*/) {
    return false;
  }

  void OnEvent(const Event& /*event*/) override {}

  // Moves the entity, and an attached follower with it.
  void SetPosition(float x, float y) override;
  void SetAlpha(float alpha) override;
  // Calls the script function of that name with the owner's and the
  // entity's names, and marks that a transform finished.
  void OnTransformFinished(const std::string& callback) override;
  void OnTransformStep() override {}

  void AddTransform(std::shared_ptr<ITransform> transform);
  // With finish, first runs each transform to its end (its end state and
  // finish callback happen); then forgets them all.
  void ClearTransforms(bool finish);
  size_t GetTransformCount() const { return transforms_.size(); }

  // Mode 0: the follower takes the same position; 1: it is centred on this
  // entity.
  void AttachEntity(std::shared_ptr<Entity> follower, int mode);
  std::shared_ptr<Entity> GetAttachedEntity() const { return attached_; }

  // The control that loaded the entity; its name goes to finish callbacks.
  void SetOwner(const Object* owner) { owner_ = owner; }
  const Object* GetOwner() const { return owner_; }

  // Free key/value pairs of the "properties" table.
  const std::map<std::string, std::string>& GetProperties() const {
    return properties_;
  }
  // The value of a property, or the empty text.
  std::string GetProperty(const std::string& key) const;
  void SetProperty(const std::string& key, const std::string& value) {
    properties_[key] = value;
  }
  // Adds the pairs of the "properties" table in the entity's table at the
  // top of the stack; a pair that is not two texts is fatal.
  void LoadPropertiesFromLuaTable(lua_State* L);

 protected:
  AEntityStategy& strategy() const { return *strategy_; }
  // Advances every transform, then drops the finished ones.
  void UpdateTransforms(float dt);

 private:
  void ReplaceStrategy(std::unique_ptr<AEntityStategy> strategy, Kind kind,
                       bool keep_hot_spot);

  Kind kind_ = kNone;
  std::unique_ptr<AEntityStategy> strategy_;
  std::map<std::string, std::string> properties_;
  bool hidden_ = false;
  std::vector<std::shared_ptr<ITransform>> transforms_;
  bool transform_finished_ = false;
  const Object* owner_ = nullptr;
  std::shared_ptr<Entity> attached_;
  int attach_mode_ = 0;
};
