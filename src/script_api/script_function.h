// The wall between scripts and native code: the exception-safe wrapper of
// every native function of the `hge` library, the protected call that lets
// a native fatal error through unchanged, and the argument conventions.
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
//   call that ran the script (`script::protected_call`, used by `call_va`,
//   `LuaFunction::Call_va` and `lua_init`) rethrows the kept exception
//   unchanged once `lua_pcall` has returned, so a fatal error reaches the
//   program entry with its own text. While an exception is kept, further
//   native calls fail at once, so the script cannot carry on.
//
// The wrapped function must not call lua_error/luaL_error itself: throw
// `ScriptError` instead. Argument readers below throw the conventional
// fatal errors ("Nil value occure" under the function's reporting name).
#pragma once

#include <exception>
#include <lua.hpp>
#include <stdexcept>
#include <string>

// A script error raised from native code: catchable by script `pcall`.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace script {

// Runs `function` with the rules above; used through the template below.
int run_native(lua_State* L, lua_CFunction function);

template <lua_CFunction Function>
int safe_native(lua_State* L) {
  return run_native(L, Function);
}

// lua_pcall that also rethrows an exception a native function kept aside.
// Returns lua_pcall's status; on failure the error value is left on the
// stack as lua_pcall leaves it.
int protected_call(lua_State* L, int nargs, int nresults);

// Keeps the first exception raised inside a native function until the
// protected call around it returns.
void keep_exception(std::exception_ptr error);
bool has_kept_exception();
// Rethrows and clears the kept exception, if any.
void rethrow_kept_exception();
// Drops the kept exception; for the script state's shutdown.
void forget_kept_exception();

// Argument conventions of every `hge` function. Positions start at 1.
// How many arguments the script passed.
inline int arg_count(lua_State* L) { return lua_gettop(L); }
// A text argument accepts a string or a number; anything else (a missing
// argument included) is the fatal error "Nil value occure" reported under
// `reporting_name`.
std::string arg_string(lua_State* L, int position, const char* reporting_name);
// Numbers are read without a check: missing or non-numeric reads as 0.
double arg_number(lua_State* L, int position);
// The number truncated toward zero.
int arg_int(lua_State* L, int position);
// The script truth value: missing reads as false.
bool arg_bool(lua_State* L, int position);

}  // namespace script

#define HGE_SCRIPT_FUNCTION(script_name, function) \
  { script_name, &script::safe_native<function> }
