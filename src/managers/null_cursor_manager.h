// The cursor manager of a game without one (before start-up built it,
// after teardown, in tests): nothing is drawn, carried or changed.
#pragma once

#include <memory>
#include <string>

#include "managers/icursor_manager.h"

class NullCursorManager : public ICursorManager {
 public:
  void Add(std::shared_ptr<Helpers::Cursor>) override {}
  void Add(const std::string&, std::shared_ptr<hgeAnimation>, float) override {}
  void Select(const std::string&) override {}
  void SetHidden(bool, bool) override {}
  bool IsHidden() const override { return false; }
  void SetSystem(bool, bool) override {}
  void SetSuspended(bool) override {}
  void ClearSuspended() override {}
  void DisableButtons(bool) override {}
  void DisableRightButton(bool) override {}
  void CarryEntity(std::shared_ptr<Entity>) override {}
  void DropEntity() override {}
  std::shared_ptr<Entity> GetCarriedEntity() const override { return nullptr; }
  std::string GetCarriedEntityId() const override { return std::string(); }
  void CarryItem(Entity*) override {}
  void Update(float) override {}
  void Render() override {}
};
