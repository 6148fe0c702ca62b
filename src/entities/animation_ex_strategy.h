// What an entity of the extended-animation kind shows: an AnimationEx,
// started from its current sequence's first frame when the strategy takes
// it. Flips and hot-spot changes are not supported for this kind.
#pragma once

#include <memory>

#include "entities/animation_ex.h"
#include "entities/entity_strategies.h"

class Entity::AnimationExStrategy : public Entity::AEntityStategy {
 public:
  explicit AnimationExStrategy(std::shared_ptr<AnimationEx> animation);

  void SetFlip(bool, bool, bool) override;
  void SetHotSpot(float, float) override;
  void Update(float dt) override;
  void Render() override;
  AnimationEx* GetAnimationEx() const override { return animation_.get(); }
  void GetFlip(bool*, bool*) const override;
  hgeVector GetHotSpot() const override { return animation_->GetHotSpot(); }
  bool TestPoint(float x, float y) const override;
  hgeRect GetBoundingBox() const override {
    return animation_->GetBoundingBox(position_.x, position_.y);
  }

 private:
  std::shared_ptr<AnimationEx> animation_;
};
