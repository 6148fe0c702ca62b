// Holds graphic entities in its own drawing order: a click brings the
// entity under the mouse to the top and is reported to the scripts. The
// cursor keeps an entity carried out of a holder inside its rectangle.
#pragma once

#include <memory>
#include <string>

#include "controls/acontrol.h"
#include "managers/entity_manager.h"
#include "script/lua_function.h"

namespace Controls {

class EntityHolder : public AControl {
 public:
  EntityHolder();
  ~EntityHolder() override;

  // hgeGUIObject. Only the held entities advance and are drawn.
  void Render() override;
  void Update(float dt) override;
  bool MouseLButton(bool down) override;

  // Reads static and the click callback and takes the control's entities
  // into its drawing order.
  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;
  // Displaces the held entities while drawing; the control's own offset
  // and its children stay.
  void SetRenderOffset(const hgeRect& offset) override;
  bool KeepsEntitiesInside() const override { return true; }

  // What the scripts remove entities from and reorder.
  EntityManager& GetManager() { return manager_; }
  const EntityManager& GetManager() const { return manager_; }

 protected:
  explicit EntityHolder(std::string kind);

  EntityManager manager_;
  LuaFunction on_mouse_l_button_;
};

}  // namespace Controls
