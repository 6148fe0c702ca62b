// A hot spot whose visibility and effect the scripts decide: every event it
// receives asks its "on_event" function for its state; shown (state 2) it
// can be clicked, and its "handler" says whether the click takes it.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

#include "entities/entity.h"

class LocationScreen;
class hgeSprite;

class BonusItem : public Entity {
 public:
  enum State : int { kShown = 2, kTaken = 3, kDone = 4 };

  // Reads one entry (the table at the top of the stack); "on_event" and
  // "handler" are required (fatal).
  BonusItem(lua_State* L, LocationScreen* location);

  int GetState() const { return state_; }
  // Asks the scripts for the new state, unless the item is done.
  void OnBonusEvent(const std::string& name, const std::string& param);
  bool OnClick(float x, float y, bool pressed) override;
  void Update(float dt) override;
  void Render() override;
  bool TestPoint(float x, float y) const override;

 private:
  LocationScreen* location_;
  int state_ = 0;
  std::string on_event_;
  std::string handler_;
  std::string param_;
  std::shared_ptr<hgeSprite> found_sprite_;
};
