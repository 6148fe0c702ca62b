// An ordered list of entities: the first is drawn first, the last on top.
// Updates and draws them, finds the topmost one under a point and brings
// one to the top.
#pragma once

#include <memory>
#include <vector>

#include "app/object.h"
#include "engine/hge_vector.h"
#include "entities/entity.h"

class EntityManager : public Object {
 public:
  EntityManager() : Object("Entity Manager") {}

  // Appends: drawn above every earlier entity.
  void Add(std::shared_ptr<Entity> entity);
  // Erases the first element holding the entity; others are ignored.
  void Remove(const Entity* entity);
  // The entity ends last (on top); the others keep their order.
  void MoveToTop(const Entity* entity);
  void Update(float dt);
  // Draws every entity but the one the cursor carries, moved by the draw
  // offset.
  void Render();
  // The topmost entity whose pixel test hits, leaving out the one the
  // cursor carries; empty when none.
  std::shared_ptr<Entity> GetEntityAt(float x, float y) const;

  void SetDrawOffset(float x, float y) { offset_ = {x, y}; }
  hgeVector GetDrawOffset() const { return offset_; }
  const std::vector<std::shared_ptr<Entity>>& GetEntities() const {
    return entities_;
  }

  // The entity attached to the cursor (set by the cursor manager), which
  // every manager leaves out of drawing and hit tests; null for none.
  static void SetCursorEntity(const Entity* entity) { cursor_entity_ = entity; }
  static const Entity* GetCursorEntity() { return cursor_entity_; }

 private:
  std::vector<std::shared_ptr<Entity>> entities_;
  hgeVector offset_;
  static const Entity* cursor_entity_;
};
