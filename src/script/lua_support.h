// The script runtime: the one Lua state of the process, its start-up with
// the first script file and calls from the engine into global script
// functions. Including it also gives the table readers, the control lookup
// and the stack guard, which every user of the runtime needs.
#pragma once

#include <cstdarg>
#include <lua.hpp>
#include <string>

#include "app/globals.h"
#include "script/control_lookup.h"
#include "script/stack_guard.h"
#include "script/table_readers.h"

// The script state is g_lua_state (app/globals.h); null before lua_init and
// after script::shutdown.

// Creates the state, opens the standard libraries, installs PanicFunction,
// registers the `hge` library and runs the first script file (INI section
// "lua", key "path_to_first_lua_file"). Fatal errors on a second call or when
// the first script cannot be loaded or run.
void lua_init();

// Called by Lua for an error outside any protected call: raises the fatal
// error "lua panic function: " + the error text.
int PanicFunction(lua_State* L);

// Calls the global script function `name`. Argument letters before '>':
// b (int as boolean), d (double), i (int), s (const char*, null = nil).
// Result letters after '>', each written through the next pointer:
// b (bool*), d (double*), i (int*), s (const char** into the state).
// Results stay on the stack: engine code takes them with script::call_global
// (script/call_results.h), which pops them.
void call_va(const char* name, const char* format, ...);

namespace script {

// Closes the state and clears g_lua_state; safe without a state.
void shutdown();

// Loads and runs a script file, leaving the stack as it was. A failure is
// the fatal error whose message is the script's error text ("Nil value
// occure" reported as `nil_reporter` when the error is not text).
void run_file(lua_State* L, const std::string& path, const char* nil_reporter);

// The name of the scheduled call being run, added to the panic text; empty
// when none. Set by the scheduler around each call.
void set_panic_context(const std::string& scheduled_callback);
// The text PanicFunction reports for the error value at the top of the stack.
std::string panic_text(lua_State* L);

// The call grammar shared by call_va and LuaFunction::Call_va, applied to
// the function at the top of the stack. `name` is how messages name the
// function; `allow_float` accepts the letter f (double argument, float*
// result); `run_separator` follows the name in "error running function ";
// `nil_reporter` reports an error value or result that is not text.
struct CallStyle {
  std::string name;
  bool allow_float;
  const char* run_separator;
  const char* nil_reporter;
};
// Reads `args` through its own copy, so the caller's list stays usable.
void call_function_va(lua_State* L, const CallStyle& style, const char* format,
                      va_list args);

// Ends a started va_list when the scope is left, by return or exception.
class VaListEnd {
 public:
  explicit VaListEnd(va_list& args) : args_(args) {}
  ~VaListEnd() { va_end(args_); }
  VaListEnd(const VaListEnd&) = delete;
  VaListEnd& operator=(const VaListEnd&) = delete;

 private:
  va_list& args_;
};

// The fatal error "Nil value occure" reported as `reporter`: a script value
// that should be text (or a number) is not.
[[noreturn]] void fail_nil_value(const char* reporter);
// A script number as an int: truncated toward zero, clamped to int's range,
// NaN as 0.
int truncate_to_int(double value);

}  // namespace script
