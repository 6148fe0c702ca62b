/*
 * Owns the process's Lua state from lua_init to script::shutdown and carries out calls from the
 * engine into script functions. call_va and LuaFunction push the function; call_function_va then
 * pushes the arguments by format letter, runs script::protected_call and writes the results
 * through the caller's pointers while leaving them on the stack. Failures become fatal errors
 * through fail. PanicFunction handles errors outside protected calls and names the scheduled call
 * kept in g_panic_context.
 */
#include "script/lua_support.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "script_api/common_interface.h"
#include "script_api/script_events.h"
#include "script_api/script_function.h"

namespace {

const char kDefaultFirstScript[] = "assets/data/scripts/system/g_user_data.lua";

std::string g_panic_context;

[[noreturn]] void fail(const std::string& message) { CRUSH(message); }

}  // namespace

void script::fail_nil_value(const char* reporter) {
  throw crush_exception(reporter, __LINE__, "Nil value occure");
}

// Examples: 3.9 gives 3, -3.9 gives -3, and 1e10 gives the int maximum; the truncated double is
// compared before the cast so an out-of-range value is never converted.
int script::truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t <= std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  if (t >= std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

// ---------------------------------------------------------------------------
// Runtime lifecycle.

void script::set_panic_context(const std::string& scheduled_callback) {
  g_panic_context = scheduled_callback;
}

// With context "tick" and error "boom" the text is "lua panic function: boom. in schedule event
// manager with callback = tick".
std::string script::panic_text(lua_State* L) {
  const char* error = lua_tostring(L, -1);
  std::string text = "lua panic function: ";
  text += error ? error : "";
  if (!g_panic_context.empty())
    text += ". in schedule event manager with callback = " + g_panic_context;
  return text;
}

int PanicFunction(lua_State* L) {
  // Only reached for errors outside any protected call; the engine runs
  // scripts through script::protected_call, so this ends the program.
  if (!lua_isstring(L, -1)) script::fail_nil_value("PanicFunction");
  fail(script::panic_text(L));
}

void lua_init() {
  if (g_lua_state) fail("second initialize of Lua.");
  lua_State* L = luaL_newstate();
  CRUSH_ASSERT(L != nullptr, "can't create Lua state");
  // g_lua_state is set before the libraries are registered, so the first script already runs with
  // the global pointing at this state.
  g_lua_state = L;
  luaL_openlibs(L);
  lua_atpanic(L, PanicFunction);
  register_hge_library(L);

  std::string path = g_hge
                         ? g_hge->Ini_GetString("lua", "path_to_first_lua_file",
                                                kDefaultFirstScript)
                         : std::string(kDefaultFirstScript);
  // The program entry has made the game folder current.
  std::error_code ignored;
  // The error_code overload gives an empty path instead of throwing; the folder only appears in
  // the failure message.
  std::string folder = std::filesystem::current_path(ignored).string();

  // The guard drops whatever the first script returns, since LUA_MULTRET keeps all of its results.
  script::StackGuard guard(L);
  int status = luaL_loadfile(L, path.c_str());
  if (status == 0) status = script::protected_call(L, 0, LUA_MULTRET);
  if (status != 0) {
    if (!lua_isstring(L, -1)) script::fail_nil_value("lua_init");
    fail("can't find file: '" + path + "'.\n lua error: " +
         lua_tostring(L, -1) + " current workind dir: " + folder);
  }
}

void script::run_file(lua_State* L, const std::string& path,
                      const char* nil_reporter) {
  StackGuard guard(L);
  int status = luaL_loadfile(L, path.c_str());
  if (status == 0) status = protected_call(L, 0, LUA_MULTRET);
  if (status != 0) {
    if (!lua_isstring(L, -1)) fail_nil_value(nil_reporter);
    fail(lua_tostring(L, -1));
  }
}

// Listeners are cleared while the state still exists, then the state is closed; with no state
// nothing is closed, so a second call does nothing more.
void script::shutdown() {
  script_event_listeners_clear();
  if (g_lua_state) lua_close(g_lua_state);
  g_lua_state = nullptr;
  forget_kept_exception();
}

// ---------------------------------------------------------------------------
// Calls into scripts.

void script::call_function_va(lua_State* L, const CallStyle& style,
                              const char* format, va_list caller_args) {
  va_list args;
  va_copy(args, caller_args);
  VaListEnd end_args(args);
  auto invalid_option = [&](char letter) {
    fail(std::string("invalid option '") + letter +
         "' in cpp before call: " + style.name);
  };
  // Arguments are dropped with the function when the call cannot start.
  const int base = lua_gettop(L) - 1;
  int nargs = 0;
  const char* letter = format;
  // Each letter before '>' pushes one argument, and the loop stops at '>' or at the end, so "si>b"
  // pushes two arguments and leaves letter on '>'.
  for (; *letter && *letter != '>'; ++letter, ++nargs) {
    switch (*letter) {
      case 'b':
        // Variadic calls promote bool to int and float to double, which is why b reads an int and
        // f reads a double.
        lua_pushboolean(L, va_arg(args, int) != 0);
        break;
      case 'd':
        lua_pushnumber(L, va_arg(args, double));
        break;
      case 'f':
        if (!style.allow_float) {
          // Setting the top to base drops the function and the arguments pushed so far before the
          // fatal error.
          lua_settop(L, base);
          invalid_option(*letter);
        }
        lua_pushnumber(L, va_arg(args, double));
        break;
      case 'i':
        lua_pushnumber(L, va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text)
          lua_pushstring(L, text);
        else
          lua_pushnil(L);
        break;
      }
      default:
        lua_settop(L, base);
        invalid_option(*letter);
    }
    // Room for one more slot is checked after each push, so the next argument always has space.
    if (!lua_checkstack(L, 1)) {
      lua_settop(L, base);
      fail("lua panic function: stack overflow (too many arguments)");
    }
  }
  const char* results = *letter == '>' ? letter + 1 : letter;
  int nresults = static_cast<int>(std::strlen(results));

  // On failure the code reads the error value from the top and pops it, then builds "error running
  // function " + name + separator + text.
  if (protected_call(L, nargs, nresults) != 0) {
    if (!lua_isstring(L, -1)) fail_nil_value(style.nil_reporter);
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    fail("error running function " + style.name + style.run_separator + error);
  }

  auto wrong_type = [&](const char* expected) {
    fail("wrong result type, error running function " + style.name +
         " expected " + expected + "!");
  };
  // Results sit in format order at -nresults..-1: for ">is" the int is at -2 and the string at -1.
  // They stay on the stack, so string pointers stay valid until the caller pops them.
  for (int index = -nresults; *results; ++results, ++index) {
    switch (*results) {
      case 'b':
        if (!lua_isboolean(L, index)) wrong_type("boolean");
        *va_arg(args, bool*) = lua_toboolean(L, index) != 0;
        break;
      case 'd':
        if (!lua_isnumber(L, index)) wrong_type("number");
        *va_arg(args, double*) = lua_tonumber(L, index);
        break;
      case 'f':
        if (!style.allow_float) invalid_option(*results);
        if (!lua_isnumber(L, index)) wrong_type("number");
        *va_arg(args, float*) = static_cast<float>(lua_tonumber(L, index));
        break;
      case 'i':
        if (!lua_isnumber(L, index)) wrong_type("number");
        *va_arg(args, int*) = truncate_to_int(lua_tonumber(L, index));
        break;
      case 's': {
        if (!lua_isstring(L, index)) wrong_type("string");
        const char* text = lua_tostring(L, index);
        if (!text) fail_nil_value(style.nil_reporter);
        *va_arg(args, const char**) = text;
        break;
      }
      default:
        invalid_option(*results);
    }
  }
}

void call_va(const char* name, const char* format, ...) {
  lua_State* L = g_lua_state;
  CRUSH_ASSERT(L != nullptr, "call before lua_init");
  lua_getglobal(L, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    fail(std::string("Can't find Lua function:'") + name + "'.");
  }
  // Messages name the global, as in "error running function Foo: text", and the letter f is
  // refused here.
  script::CallStyle style{name, false, ": ", "call_va"};
  va_list args;
  va_start(args, format);
  script::VaListEnd end_args(args);
  script::call_function_va(L, style, format, args);
}
