// The cost of one call from a script into the `hge` library (through the
// wall that turns native exceptions into script errors) against a bare C
// function that does the same work: both return false, a million calls from
// one Lua loop. Target: the library call within 1.5x the bare one.
//
//   bench_script_call [calls]      (default 1000000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script_api/common_interface.h"
#include "support/timing.h"

namespace {

using bench::MsSince;
using bench::Spread;
using bench::SpreadOf;

int bare_is_debug(lua_State* L) {
  lua_pushboolean(L, 0);
  return 1;
}

// Milliseconds of one run of the loop calling `function`.
double TimeLoop(lua_State* L, const std::string& function, long calls) {
  const std::string code = "local f = " + function + " for i = 1, " +
                           std::to_string(calls) + " do f() end";
  if (luaL_loadstring(L, code.c_str()) != 0) {
    std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  if (lua_pcall(L, 0, 0, 0) != 0) {
    std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
    std::exit(1);
  }
  return MsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::max(1000L, std::atol(argv[1])) : 1000000;
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  register_hge_library(L);
  lua_register(L, "bare_is_debug", bare_is_debug);

  // Rounds take turns after a warm-up round of each.
  std::vector<double> library_ms, bare_ms;
  for (int round = 0; round < 12; ++round) {
    const double library = TimeLoop(L, "hge.is_debug", calls);
    const double bare = TimeLoop(L, "bare_is_debug", calls);
    if (round == 0) continue;
    library_ms.push_back(library);
    bare_ms.push_back(bare);
  }
  const Spread library = SpreadOf(library_ms);
  const Spread bare = SpreadOf(bare_ms);
  std::printf("%ld calls per round, 11 rounds\n", calls);
  std::printf("hge.is_debug: median %.1f ns/call (%.1f..%.1f)\n",
              library.median * 1e6 / calls, library.min * 1e6 / calls,
              library.max * 1e6 / calls);
  std::printf("bare C function: median %.1f ns/call (%.1f..%.1f)\n",
              bare.median * 1e6 / calls, bare.min * 1e6 / calls,
              bare.max * 1e6 / calls);
  std::printf("library / bare: %.2fx (target <= 1.5)\n",
              library.median / bare.median);
  lua_close(L);
  return 0;
}
