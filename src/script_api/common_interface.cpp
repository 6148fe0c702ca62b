/*
 * Builds the `hge` library's registration list by joining every family's null-terminated table in
 * kFamilies order, and registers that list under the global `hge`. The list is gathered once, on
 * the first call, and is kept for the program's lifetime, so the pointer handed out stays valid.
 * Each family's own terminator is skipped and a single null entry closes the whole list.
 */
#include "script_api/common_interface.h"

#include <vector>

#include "script/stack_guard.h"
#include "script_api/script_families.h"

namespace {

// One null-terminated table per family; a family joins the library by
// adding its table here.
const luaL_Reg* const kFamilies[] = {
    kHgeSystemFunctions,    kHgeEventsFunctions,    kHgeDebugFunctions,
    kHgeScheduleFunctions,  kHgeScreensFunctions,   kHgeAudioFunctions,
    kHgeResourcesFunctions, kHgeCursorFunctions,    kHgeControlsFunctions,
    kHgeButtonsFunctions,   kHgeEntitiesFunctions,  kHgeParticlesFunctions,
    kHgeVideoFunctions,     kHgeWidgetsFunctions,   kHgeFilesFunctions,
    kHgeTrophiesFunctions,  kHgeWordsFunctions,     kHgeLocationFunctions,
    kHgeInventoryFunctions, kHgeMiniGamesFunctions,
};

std::vector<luaL_Reg> gather_functions() {
  std::vector<luaL_Reg> functions;
  for (const luaL_Reg* family : kFamilies)
    for (const luaL_Reg* entry = family; entry->name; ++entry)
      functions.push_back(*entry);
  // luaL_register stops at this one null entry.
  functions.push_back({nullptr, nullptr});
  return functions;
}

}  // namespace

const luaL_Reg* hge_library_functions() {
  static const std::vector<luaL_Reg> functions = gather_functions();
  return functions.data();
}

void register_hge_library(lua_State* L) {
  script::StackGuard guard(L);
  luaL_register(L, "hge", hge_library_functions());
}
