/*
 * Wraps one Entity read from the effect's table and reports the effect finished when the entity's
 * extended animation, or else its plain animation, has stopped playing.
 */
#include "effects/fun_box_effect.h"

#include "engine/hge_animation.h"
#include "entities/animation_ex.h"
#include "entities/entity.h"

FunBoxEffect::FunBoxEffect(std::string screen_id)
    : screen_id_(std::move(screen_id)), entity_(std::make_unique<Entity>()) {}

FunBoxEffect::~FunBoxEffect() = default;

void FunBoxEffect::LoadFromLua(lua_State* L) {
  entity_->LoadFromLuaTable(L, screen_id_);
}

bool FunBoxEffect::Update(float dt) {
  entity_->Update(dt);
  // An AnimationEx takes precedence over the entity's kind; an entity with neither kind of
  // animation returns false on every frame and stays in the queue.
  if (AnimationEx* extended = entity_->GetAnimationEx())
    return !extended->IsPlaying();
  if (entity_->GetKind() == Entity::kAnimation)
    return !entity_->GetAnimation()->IsPlaying();
  return false;
}

void FunBoxEffect::Render() { entity_->Render(); }
