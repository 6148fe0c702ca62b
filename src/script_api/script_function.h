// Native functions of the `hge` script library: the exception-safe wrapper
// every family uses, and the argument conventions.
//
// Lua 5.1 is a C library that reports script errors with longjmp, so a C++
// exception must never unwind through a Lua frame, and a longjmp must never
// cross a C++ frame that still owns objects. Every native function is
// therefore written as a plain C++ function
//
//     int hge_fire_event(lua_State* L);   // may throw anything
//
// and registered through the wrapper:
//
//     const luaL_Reg kHgeEventsFunctions[] = {
//         HGE_SCRIPT_FUNCTION("fire_event", hge_fire_event),
//         {nullptr, nullptr}};
//
// The wrapper runs the function inside a try block:
// - `ScriptError` (for example a control lookup that fails) becomes an
//   ordinary script error with the exception's text; a script `pcall`
//   catches it, and otherwise `call_va` reports it as "error running
//   function ...".
// - Any other exception (a fatal `crush_exception` above all) is kept aside
//   and a script error is raised to leave the Lua frames. The protected
//   call that ran the script (`lua_protected_call`, used by `call_va`,
//   `LuaFunction::Call_va` and `lua_init`) rethrows the kept exception
//   unchanged once `lua_pcall` has returned, so a fatal error reaches the
//   program entry with its own text. While an exception is kept, further
//   native calls fail at once, so the script cannot carry on.
//
// The wrapped function must not call lua_error/luaL_error itself: throw
// `ScriptError` instead. Argument readers below throw the conventional
// fatal errors ("Nil value occure" under the function's reporting name).
#pragma once

#include <lua.hpp>
#include <stdexcept>
#include <string>

// A script error raised from native code: catchable by script `pcall`.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `function` with the rules above; used through the template below.
int lua_run_native(lua_State* L, lua_CFunction function);

template <lua_CFunction Function>
int lua_safe_native(lua_State* L) {
  return lua_run_native(L, Function);
}

#define HGE_SCRIPT_FUNCTION(script_name, function) \
  { script_name, &lua_safe_native<function> }

// Argument conventions of every `hge` function. Positions start at 1.
// A text argument accepts a string or a number; anything else (a missing
// argument included) is the fatal error "Nil value occure" reported under
// `reporting_name`.
std::string lua_arg_string(lua_State* L, int position,
                           const char* reporting_name);
// Numbers are read without a check: missing or non-numeric reads as 0.
double lua_arg_number(lua_State* L, int position);
// The number truncated toward zero.
int lua_arg_int(lua_State* L, int position);
// The script truth value: missing reads as false.
bool lua_arg_bool(lua_State* L, int position);
