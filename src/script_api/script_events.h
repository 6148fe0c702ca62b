// The script listeners added with hge.add_event_listener.
#pragma once

// Removes every script listener from the player's dispatcher and destroys
// it; called when the script state closes.
void script_event_listeners_clear();
