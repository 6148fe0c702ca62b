#include "entities/animation_ex_strategy.h"

#include "app/crush_exception.h"
#include "engine/hge_animation.h"

Entity::AnimationExStrategy::AnimationExStrategy(
    std::shared_ptr<AnimationEx> animation)
    : animation_(std::move(animation)) {
  CRUSH_ASSERT(animation_ != nullptr, "NULL ptr.");
  animation_->Play();
}

void Entity::AnimationExStrategy::SetFlip(bool, bool, bool) {
  CRUSH("animationEx not support SetFlip method.");
}

void Entity::AnimationExStrategy::SetHotSpot(float, float) {
  CRUSH("animationEx not support SetHotSpot method.");
}

void Entity::AnimationExStrategy::GetFlip(bool*, bool*) const {
  CRUSH("animationEx not support GetFlip method.");
}

void Entity::AnimationExStrategy::Update(float dt) {
  // The script a sequence end calls may give the entity something else to
  // show, destroying this strategy: the animation stays alive until it
  // has returned.
  std::shared_ptr<AnimationEx> animation = animation_;
  animation->Update(dt);
}

void Entity::AnimationExStrategy::Render() {
  if (hgeSprite* frame = animation_->GetCurrentSprite())
    frame->SetVertexColor(color_);
  animation_->Render(position_.x, position_.y, rotation_, h_scale_);
  RenderText();
}

bool Entity::AnimationExStrategy::TestPoint(float x, float y) const {
  const hgeAnimation* animation = animation_->GetCurrentAnimation();
  return animation && TestAnimationPixel(*animation, x, y);
}
