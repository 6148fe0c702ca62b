// What the harnesses of script tables share: the input read a byte at a
// time, and script values of the input's choosing pushed from it, with
// tables whose fields carry the real keys of the tables under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>

namespace fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // 0 once the input is used up.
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

// Pushes a number, a text, a truth value, nil or a table; a table's fields
// are named from `keys` or numbered 1..4, and tables nest at most `depth`
// deep.
template <size_t N>
void PushValue(lua_State* L, Input& in, int depth,
               const char* const (&keys)[N]) {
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
        PushValue(L, in, depth - 1, keys);
        const uint8_t key = in.Byte();
        if (key % 2)
          lua_rawseti(L, -2, key / 2 % 4 + 1);
        else
          lua_setfield(L, -2, keys[key / 2 % N]);
      }
    }
  }
}

}  // namespace fuzz
