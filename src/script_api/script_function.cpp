#include "script_api/script_function.h"

#include <utility>

#include "script/lua_support.h"

namespace {

std::exception_ptr g_kept_exception;
// Text of the script error a native function raises; static so that no
// C++ object is alive in the frame that calls lua_error.
std::string g_native_error_text;

// Returns the function's result count, or -1 with g_native_error_text set.
int run_native_guarded(lua_State* L, lua_CFunction function) noexcept {
  if (g_kept_exception) {
    g_native_error_text = "native call refused: a fatal error is pending";
    return -1;
  }
  try {
    return function(L);
  } catch (const ScriptError& error) {
    g_native_error_text = error.what();
  } catch (...) {
    script::keep_exception(std::current_exception());
    g_native_error_text = "fatal error in native function";
  }
  return -1;
}

}  // namespace

namespace script {

void keep_exception(std::exception_ptr error) {
  // The first failure is the one that ends the program.
  if (!g_kept_exception) g_kept_exception = std::move(error);
}

bool has_kept_exception() { return static_cast<bool>(g_kept_exception); }

void rethrow_kept_exception() {
  if (!g_kept_exception) return;
  std::exception_ptr error = std::move(g_kept_exception);
  g_kept_exception = nullptr;
  std::rethrow_exception(error);
}

void forget_kept_exception() { g_kept_exception = nullptr; }

int run_native(lua_State* L, lua_CFunction function) {
  int results = run_native_guarded(L, function);
  if (results >= 0) return results;
  lua_pushlstring(L, g_native_error_text.data(), g_native_error_text.size());
  return lua_error(L);
}

int protected_call(lua_State* L, int nargs, int nresults) {
  int status = lua_pcall(L, nargs, nresults, 0);
  if (has_kept_exception()) {
    if (status != 0) lua_pop(L, 1);
    rethrow_kept_exception();
  }
  return status;
}

std::string arg_string(lua_State* L, int position, const char* reporting_name) {
  size_t length = 0;
  const char* text =
      lua_isstring(L, position) ? lua_tolstring(L, position, &length) : nullptr;
  if (!text) fail_nil_value(reporting_name);
  return std::string(text, length);
}

double arg_number(lua_State* L, int position) {
  return lua_tonumber(L, position);
}

int arg_int(lua_State* L, int position) {
  return truncate_to_int(lua_tonumber(L, position));
}

bool arg_bool(lua_State* L, int position) {
  return lua_toboolean(L, position) != 0;
}

}  // namespace script
