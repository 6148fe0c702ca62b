// The player profile. Only one exists per run; it owns the process-wide
// event dispatcher through which every engine event is delivered.
#pragma once

#include <string>

#include "app/object.h"
#include "events/event_dispatcher.h"

class HGE;

class Player : public Object, public IEventDispatcher {
 public:
  // A second player while one exists is the fatal error "second create
  // user.". `default_mouse_speed` is the system mouse speed at creation.
  Player(HGE* hge, int id, const std::string& name, const std::string& episode,
         int money, int default_mouse_speed);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  std::string ToString() const override;
  ~Player() override;
  int GetDefaultMouseSpeed() const { return default_mouse_speed_; }

  void AddEventListener(const std::string& name,
                        IEventListener* listener) override;
  void RemoveEventListener(const std::string& name,
                           IEventListener* listener) override;
  void DispatchEvent(const Event& event) override;

  // The live player, or null before start-up created it.
  static Player* Get();

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& episode() const { return episode_; }
  int money() const { return money_; }
  HGE* hge() const { return hge_; }

 private:
  HGE* hge_;
  int id_;
  std::string name_;
  std::string episode_;
  int money_;
  EventDispatcher dispatcher_;
  int default_mouse_speed_;
};
