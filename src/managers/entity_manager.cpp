/*
 * Keeps entities in a vector whose order is the drawing order: forward walks draw bottom to top,
 * and GetEntityAt walks backwards so the topmost hit wins. The static cursor entity is matched by
 * address and skipped in both.
 */
#include "managers/entity_manager.h"

#include <algorithm>
#include <utility>

const Entity* EntityManager::cursor_entity_ = nullptr;

void EntityManager::Add(std::shared_ptr<Entity> entity) {
  entities_.push_back(std::move(entity));
}

void EntityManager::Remove(const Entity* entity) {
  auto it = std::find_if(
      entities_.begin(), entities_.end(),
      [entity](const std::shared_ptr<Entity>& e) { return e.get() == entity; });
  if (it != entities_.end()) entities_.erase(it);
}

void EntityManager::MoveToTop(const Entity* entity) {
  // Each swap moves the entity one place on, and the next step finds it again, so it bubbles to
  // the end: [A,B,C] becomes [B,A,C], then [B,C,A].
  for (size_t i = 1; i < entities_.size(); ++i) {
    if (entities_[i - 1].get() == entity)
      std::swap(entities_[i - 1], entities_[i]);
  }
}

void EntityManager::Update(float dt) {
  // By index: an update may add entities.
  for (size_t i = 0; i < entities_.size(); ++i) {
    // A copy rather than a reference, so the entity stays alive through its own Update even if
    // that update removes it from the list.
    std::shared_ptr<Entity> entity = entities_[i];
    entity->Update(dt);
  }
}

void EntityManager::Render() {
  const bool moved = offset_.x != 0.0f || offset_.y != 0.0f;
  for (const auto& entity : entities_) {
    if (entity.get() == cursor_entity_) continue;
    if (!moved) {
      entity->Render();
      continue;
    }
    const hgeVector position = entity->GetPosition();
    // The offset is applied only for the draw and then undone, so it never builds up: (10,20) with
    // offset (5,0) draws at (15,20) and goes back to (10,20).
    entity->SetPosition(position.x + offset_.x, position.y + offset_.y);
    entity->Render();
    entity->SetPosition(position.x, position.y);
  }
}

std::shared_ptr<Entity> EntityManager::GetEntityAt(float x, float y) const {
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) {
    if (it->get() != cursor_entity_ && (*it)->TestPoint(x, y)) return *it;
  }
  return nullptr;
}
