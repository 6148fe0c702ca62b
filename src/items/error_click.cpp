/*
 * Counts its time down by each frame's dt and forwards Update and Render to the entity only while
 * time remains; IsFinished turns true once the time is used up.
 */
#include "items/error_click.h"

#include "app/crush_exception.h"
#include "entities/entity.h"

ErrorClick::ErrorClick(float seconds, std::shared_ptr<Entity> entity)
    : remaining_(seconds), entity_(std::move(entity)) {
  if (!(seconds > 0.0f)) CRUSH("Assert error: error time timeToFinish > 0.f");
  if (!entity_) CRUSH("Assert error: error entity entityPtr");
}

ErrorClick::~ErrorClick() = default;

void ErrorClick::Update(float dt) {
  remaining_ -= dt;
  if (remaining_ > 0.0f) entity_->Update(dt);
}

void ErrorClick::Render() {
  if (remaining_ > 0.0f) entity_->Render();
}
