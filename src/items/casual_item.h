// An object of the scene that answers one click with a sound and an event,
// glowing with a particle effect while the mouse is over it. Found once, it
// is recorded and no longer drawn.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

#include "entities/entity.h"

class LocationScreen;
class MagicParticles;

class CasualItem : public Entity {
 public:
  enum State : int { kShown = 0, kClicked = 4, kRecorded = 5 };

  struct Common {
    std::string on_over_effect;
    std::string click_effect;
    std::string click_event_name;
  };
  static Common& common();
  // Reads "casual_common_data" (the table at the top of the stack).
  static void LoadCommon(lua_State* L);

  // Reads one entry (the table at the top of the stack).
  CasualItem(lua_State* L, LocationScreen* location);
  ~CasualItem() override;

  int GetState() const { return state_; }
  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  // Clicked items let clicks through to what lies under them.
  bool TestPoint(float x, float y) const override;

 private:
  bool IsUnderMouse() const;

  LocationScreen* location_;
  int state_ = kShown;
  std::shared_ptr<MagicParticles> over_effect_;
};
