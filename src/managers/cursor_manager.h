// The mouse cursor the game draws: named cursors of which one is current,
// the operating system's standard cursor in its place when asked (chosen by
// the current name), a graphic entity or an interactive item carried under
// the mouse, and hiding, suspension and disabling of the mouse buttons
// through the engine's states.
//
// Game thread only. The game owns one from the end of start-up to teardown
// and publishes it as g_cursor_manager (app/globals.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/object.h"
#include "managers/cursor.h"
#include "managers/icursor_manager.h"

class HGE;
class Entity;

class CursorManager : public Object, public ICursorManager {
 public:
  explicit CursorManager(HGE* hge);
  ~CursorManager() override;

  // ICursorManager
  void Add(std::shared_ptr<Helpers::Cursor> cursor) override;
  void Add(const std::string& name, std::shared_ptr<hgeAnimation> animation,
           float replay_time) override;
  void Select(const std::string& name) override;
  void SetHidden(bool hidden, bool sync) override;
  void SetSystem(bool system, bool sync) override;
  void SetSuspended(bool suspended) override;
  void ClearSuspended() override;
  void DisableButtons(bool disable) override;
  void DisableRightButton(bool disable) override;
  void CarryEntity(std::shared_ptr<Entity> entity) override;
  void DropEntity() override;
  std::shared_ptr<Entity> GetCarriedEntity() const override {
    return carried_entity_;
  }
  std::string GetCarriedEntityId() const override;
  void CarryItem(Entity* item) override { carried_item_ = item; }
  void Update(float dt) override;
  void Render() override;

  Helpers::Cursor* GetCurrent() const { return current_; }
  bool IsSystem() const { return system_; }
  bool IsHidden() const override { return hidden_; }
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
    HGE* hge,
    const std::string& script = "assets/data/scripts/system/sys_cursor.lua");
