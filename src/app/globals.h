// Process-wide values shared by every part of the game: the engine
// interface pointer that the game window publishes at start-up.
#pragma once

#include "platform/hge.h"

// The common engine pointer; set by the game window (and by tests) before
// any other part runs.
extern HGE* g_hge;
