// Fuzz harness of the demo's save reader (assets/data/scripts/system/
// save_file.lua): whatever the bytes, parsing ends without running them,
// answers a table or a reason, and what it parses writes back to text that
// parses to the same text again. Run from the repository root.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>

namespace {

lua_State* Load() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (luaL_dostring(
          L,
          "save_file = dofile('assets/data/scripts/system/save_file.lua')\n"
          "function check(bytes)\n"
          "  local value, reason = save_file.parse(bytes)\n"
          "  if value == nil then assert(type(reason) == 'string') return end\n"
          "  local text = save_file.serialize(value)\n"
          "  local again = assert(save_file.parse('return ' .. text))\n"
          "  assert(save_file.serialize(again) == text)\n"
          "end\n") != 0) {
    std::fprintf(stderr, "save_file_fuzz: %s\n", lua_tostring(L, -1));
    std::abort();
  }
  return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static lua_State* L = Load();
  lua_getglobal(L, "check");
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 0, 0) != 0) {
    std::fprintf(stderr, "save_file_fuzz: broken promise: %s\n",
                 lua_tostring(L, -1));
    std::abort();
  }
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
