// What the game asks of its mouse cursor: the operations of the cursor
// manager that the frame loop, screens and the script library call. The
// real manager (cursor_manager.h) draws through the engine; the do-nothing
// one (null_cursor_manager.h) stands in while there is none, so that
// callers never test for it.
#pragma once

#include <memory>
#include <string>

class Entity;
class hgeAnimation;

namespace Helpers {
class Cursor;
}

class ICursorManager {
 public:
  virtual ~ICursorManager() = default;

  // Replaces a cursor of the same name.
  virtual void Add(std::shared_ptr<Helpers::Cursor> cursor) = 0;
  // Adds a cursor drawn with the animation (a null animation is fatal,
  // "anim is NULL."); see Helpers::Cursor for the replay time.
  virtual void Add(const std::string& name,
                   std::shared_ptr<hgeAnimation> animation,
                   float replay_time) = 0;
  // Makes the named cursor current when there is one (else the current one
  // stays); with the system flag set, the system cursor matching the name
  // is shown.
  virtual void Select(const std::string& name) = 0;
  // With sync the engine's mouse position is set again (to itself).
  virtual void SetHidden(bool hidden, bool sync) = 0;
  virtual bool IsHidden() const = 0;
  // With sync the engine takes the operating system's mouse position.
  virtual void SetSystem(bool system, bool sync) = 0;
  virtual void SetSuspended(bool suspended) = 0;
  // The frame loop's hook: suspension lasts one frame.
  virtual void ClearSuspended() = 0;
  virtual void DisableButtons(bool disable) = 0;
  virtual void DisableRightButton(bool disable) = 0;

  // The entity follows the mouse, kept inside the screen (or its holder),
  // until dropped; entity managers leave it out of drawing and hit tests.
  virtual void CarryEntity(std::shared_ptr<Entity> entity) = 0;
  virtual void DropEntity() = 0;
  virtual std::shared_ptr<Entity> GetCarriedEntity() const = 0;
  // The carried entity's name, or the empty text.
  virtual std::string GetCarriedEntityId() const = 0;
  // An item drawn under the mouse this frame only; not owned.
  virtual void CarryItem(Entity* item) = 0;

  virtual void Update(float dt) = 0;
  virtual void Render() = 0;
};
