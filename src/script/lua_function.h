// A reference to a script function, either by global name or by registry
// reference. Copies share the registry reference, which is never released.
#pragma once

#include <lua.hpp>
#include <string>

class LuaFunction {
 public:
  LuaFunction() = default;
  LuaFunction(lua_State* L, const std::string& name);
  LuaFunction(const LuaFunction&) = default;
  LuaFunction& operator=(const LuaFunction&) = default;
  virtual ~LuaFunction();

  // Takes the value at the top of the stack: a string becomes the name, a
  // function a new registry reference (both popped); anything else is the
  // fatal error "Unknow type. Function can be string or function.".
  void LoadFromLua(lua_State* L);
  // LoadFromLua on field `key` of the table at the top of the stack; a nil
  // field leaves the function as it was. True when the field was there.
  bool LoadFromField(lua_State* L, const char* key);

  bool IsValid() const { return !name_.empty() || ref_ >= 0; }
  std::string ToString() const;

  // The call_va grammar plus the letter f (double argument, float* result).
  // Returns false without calling anything when the reference is invalid.
  bool Call_va(const char* format, ...);
  bool Call_va_list(const char* format, va_list args);

  lua_State* state() const { return L_; }
  const std::string& name() const { return name_; }
  int ref() const { return ref_; }

 private:
  lua_State* L_ = nullptr;
  std::string name_;
  int ref_ = -1;
};
