// An entity holder that also reports when the mouse enters or leaves the
// control and each of its entities, so that held things can react to
// being hovered.
#pragma once

#include <string>

#include "controls/entity_holder.h"

namespace Controls {

class ReachEntityHolder : public EntityHolder {
 public:
  ReachEntityHolder();
  ~ReachEntityHolder() override;

  // hgeGUIObject
  void Render() override;
  void Update(float dt) override;
  void MouseOver(bool over) override;

  void LoadFromLuaTableSpecial(lua_State* L, const std::string& screen_name,
                               AScreen* screen) override;

  bool IsOver() const { return over_; }
  // The name of the entity last reported as hovered, or "".
  const std::string& GetHoveredName() const { return hovered_name_; }

 private:
  LuaFunction on_mouse_over_;
  LuaFunction on_mouse_ge_over_;
  // By name, not by reference: scripts may remove the entity meanwhile.
  bool hovering_ = false;
  std::string hovered_name_;
  bool over_ = false;
};

}  // namespace Controls
