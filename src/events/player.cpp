/*
 * Keeps the single player profile reachable through Player::Get and forwards the listener calls to
 * its own EventDispatcher.
 */
#include "events/player.h"

#include "app/crush_exception.h"

namespace {
// Set by the constructor and cleared by the destructor; it holds at most one player.
Player* g_player = nullptr;
}

Player::Player(HGE* hge, int id, const std::string& name,
               const std::string& episode, int money, int default_mouse_speed)
    : Object("User"),
      hge_(hge),
      id_(id),
      name_(name),
      episode_(episode),
      money_(money),
      default_mouse_speed_(default_mouse_speed) {
  if (g_player) CRUSH("second create user.");
  g_player = this;
}

Player::~Player() {
  if (g_player == this) g_player = nullptr;
}

Player* Player::Get() { return g_player; }

std::string Player::ToString() const {
  // Appends to Object's text, for example "name - P episode - E money - 5.".
  return Object::ToString() + "name - " + name_ + " episode - " + episode_ +
         " money - " + std::to_string(money_) + ".";
}

void Player::AddEventListener(const std::string& name,
                              IEventListener* listener) {
  dispatcher_.AddEventListener(name, listener);
}

void Player::RemoveEventListener(const std::string& name,
                                 IEventListener* listener) {
  dispatcher_.RemoveEventListener(name, listener);
}

// Delivery is synchronous through the dispatcher, so the listeners run before this returns.
void Player::DispatchEvent(const Event& event) {
  dispatcher_.DispatchEvent(event);
}
