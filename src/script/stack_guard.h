// Puts the script stack back to the height it had when the guard was made,
// however the scope is left (return or exception): the one way engine code
// balances what it pushes, fields read and call results alike.
#pragma once

#include <lua.hpp>

namespace script {

class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  ~StackGuard() { lua_settop(L_, top_); }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

  // The height restored when the guard goes.
  int top() const { return top_; }

 private:
  lua_State* L_;
  int top_;
};

}  // namespace script
