// The mouse cursor the game draws: named cursors of which one is current,
// the operating system's standard cursor in its place when asked (chosen by
// the current name), a graphic entity or an interactive item carried under
// the mouse, and hiding, suspension and disabling of the mouse buttons
// through the engine's states.
//
// Game thread only. One instance, g_cursor_manager, lives from the end of
// start-up to teardown.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/object.h"
#include "managers/cursor.h"

class HGE;
class Entity;

class CursorManager : public Object {
 public:
  explicit CursorManager(HGE* hge);
  ~CursorManager() override;

  // Replaces a cursor of the same name.
  void Add(std::shared_ptr<Helpers::Cursor> cursor);
  // Makes the named cursor current when there is one (else the current one
  // stays); with the system flag set, the system cursor matching the name
  // is shown.
  void Select(const std::string& name);
  // With sync the engine's mouse position is set again (to itself).
  void SetHidden(bool hidden, bool sync);
  // With sync the engine takes the operating system's mouse position.
  void SetSystem(bool system, bool sync);
  void SetSuspended(bool suspended);
  // The frame loop's hook: suspension lasts one frame.
  void ClearSuspended();
  void DisableButtons(bool disable);
  void DisableRightButton(bool disable);

  // The entity follows the mouse, kept inside the screen (or its holder),
  // until dropped; entity managers leave it out of drawing and hit tests.
  void CarryEntity(std::shared_ptr<Entity> entity);
  void DropEntity();
  std::shared_ptr<Entity> GetCarriedEntity() const { return carried_entity_; }
  // The carried entity's name, or the empty text.
  std::string GetCarriedEntityId() const;
  // An item drawn under the mouse this frame only; not owned.
  void CarryItem(Entity* item) { carried_item_ = item; }

  void Update(float dt);
  void Render();

  Helpers::Cursor* GetCurrent() const { return current_; }
  bool IsSystem() const { return system_; }
  bool IsHidden() const { return hidden_; }
  bool IsSuspended() const { return suspended_; }

  // The engine's cursor number (int state 1024) for a cursor name: the
  // last row of the name table whose text the name contains; 0 when none.
  static int SystemCursorFor(const std::string& name);

 private:
  void KeepCarriedEntityInside();

  HGE* hge_;
  std::map<std::string, std::shared_ptr<Helpers::Cursor>> cursors_;
  Helpers::Cursor* current_ = nullptr;
  Entity* carried_item_ = nullptr;
  bool system_ = false;
  bool hidden_ = false;
  bool suspended_ = false;
  std::shared_ptr<Entity> carried_entity_;
};

// The default cursor described by the script file (by default
// "assets/data/scripts/system/sys_cursor.lua"): its global function
// LoadSystemCursor returns the texture, frame layout, speed, hot spot and
// replay time. Every problem is fatal with its own text.
std::shared_ptr<Helpers::Cursor> LoadDefaultCursor(
    const std::string& script = "assets/data/scripts/system/sys_cursor.lua");

extern CursorManager* g_cursor_manager;
