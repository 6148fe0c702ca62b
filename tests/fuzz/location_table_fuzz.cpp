// Fuzzes the search part of a location table: the common data and the
// entries with their pieces, built as script tables from the input with the
// real keys and values of any type. Whatever a table holds, reading it ends
// in a bounded time with a location item or a fatal error, never a crash.
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "items/search_item.h"

namespace {

const char* const kKeys[] = {
    "peace_particles",
    "peace_effect_start",
    "peace_effect_finish",
    "search_item_particles",
    "search_item_render_count",
    "search_item_on_screen_position",
    "search_item_free_space",
    "search_item_on_screen_position_caption_mode_aligment",
    "id",
    "name",
    "sprite",
    "sequences",
    "enable",
    "price",
    "name_offset",
    "pieces",
    "full_sprite",
    "cut_sprite",
    "position",
    "rotation",
    "scale",
    "layer",
    "route",
    "hint_offset",
    "custom_font",
    "caption_font"};

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  bool Empty() const { return size_ == 0; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// Pushes a value of the input's choosing; tables nest at most `depth` deep.
void PushValue(lua_State* L, Input& in, int depth) {
  switch (in.Byte() % 6) {
    case 0:
      lua_pushnumber(L, static_cast<int8_t>(in.Byte()) * 37.5);
      break;
    case 1:
      lua_pushstring(L, in.Byte() % 2 ? "" : "x");
      break;
    case 2:
      lua_pushboolean(L, in.Byte() % 2);
      break;
    case 3:
      lua_pushnil(L);
      break;
    default: {
      lua_newtable(L);
      if (depth <= 0) break;
      const int fields = in.Byte() % 6;
      for (int i = 0; i < fields && !in.Empty(); ++i) {
        PushValue(L, in, depth - 1);
        const uint8_t key = in.Byte();
        if (key % 2)
          lua_rawseti(L, -2, key % 4 + 1);
        else
          lua_setfield(L, -2, kKeys[key / 2 % (sizeof kKeys / sizeof *kKeys)]);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lua_State* L = luaL_newstate();
  lua_State* previous = g_lua_state;
  g_lua_state = L;
  lua_newtable(L);
  lua_setglobal(L, "g_user_data");
  Input in(data, size);
  try {
    PushValue(L, in, 4);
    if (lua_istable(L, -1)) SearchItem::LoadCommon(L);
    lua_pop(L, 1);
    while (!in.Empty()) {
      PushValue(L, in, 4);
      if (lua_istable(L, -1)) SearchItem item(L, nullptr);
      lua_pop(L, 1);
    }
  } catch (const crush_exception&) {
    // Bad tables are fatal by design.
  }
  g_lua_state = previous;
  lua_close(L);
  return 0;
}
