// The families of the `hge` library, each a null-terminated table defined in
// its own file under script_api/ (events in hge_events.cpp, ...).
#pragma once

#include <lua.hpp>

extern const luaL_Reg kHgeSystemFunctions[];
extern const luaL_Reg kHgeEventsFunctions[];
extern const luaL_Reg kHgeDebugFunctions[];
extern const luaL_Reg kHgeScheduleFunctions[];
extern const luaL_Reg kHgeScreensFunctions[];
extern const luaL_Reg kHgeAudioFunctions[];
extern const luaL_Reg kHgeResourcesFunctions[];
extern const luaL_Reg kHgeCursorFunctions[];
extern const luaL_Reg kHgeControlsFunctions[];
extern const luaL_Reg kHgeButtonsFunctions[];
extern const luaL_Reg kHgeEntitiesFunctions[];
extern const luaL_Reg kHgeParticlesFunctions[];
extern const luaL_Reg kHgeVideoFunctions[];
extern const luaL_Reg kHgeWidgetsFunctions[];
extern const luaL_Reg kHgeFilesFunctions[];
extern const luaL_Reg kHgeTrophiesFunctions[];
extern const luaL_Reg kHgeWordsFunctions[];
extern const luaL_Reg kHgeLocationFunctions[];
extern const luaL_Reg kHgeInventoryFunctions[];
extern const luaL_Reg kHgeMiniGamesFunctions[];
