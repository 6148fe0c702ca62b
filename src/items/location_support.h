// What location items share: their particle-library effects (a missing
// manager or an unknown emitter name gives no effect and one log line, so
// that a misspelt effect in a location table never ends the game), the
// player's data they read, the events they fire and the state of the game
// they ask about.
#pragma once

#include <lua.hpp>
#include <memory>
#include <string>

class Entity;
class MagicParticles;

// The keys of a graphic entity's table that an item lying in a room reads
// beside its own picture: its label ("font", "text") and "properties".
// A property that is not text is fatal, as for any entity.
void load_entity_extras(lua_State* L, Entity* entity);

// A started effect owned by the caller, or null.
std::shared_ptr<MagicParticles> start_location_effect(const std::string& name,
                                                      float x, float y,
                                                      bool loop);
// A free-running effect left to the manager.
void fire_location_effect(const std::string& name, float x, float y);

// Plays a sound effect; an empty name (a sound left out of a table) plays
// nothing.
void play_location_sound(const std::string& name);
// A text entry of the player's data; empty when absent or not text.
std::string user_data_text(const std::string& key);
// Fires an event through the player's dispatcher; nothing without a player.
void fire_location_event(const std::string& name, const std::string& param,
                         void* sender);
// True when a global script function of that name exists.
bool script_function_exists(const std::string& name);
// True when the current screen has a dialog open.
bool current_screen_has_open_dialog();
// True while the player holds an inventory item under the mouse.
bool interactive_item_held();
// Sends the held inventory item back to its slot: nothing is held after.
void return_held_interactive_item();
