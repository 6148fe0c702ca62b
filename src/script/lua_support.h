// The script runtime: the one Lua state of the process, its start-up with the
// first script file, calls from the engine into global script functions, and
// the readers with which engine objects take settings out of script tables.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "app/object.h"
#include "engine/hge_color.h"
#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "platform/hge.h"
#include "script_api/script_function.h"

// The script state; null before lua_init and after lua_shutdown.
extern lua_State* g_lua_state;

// Folder made current before the first script runs. Start-up sets it to the
// game folder; until then lua_init uses the current directory.
void lua_set_game_folder(const std::string& folder);

// Creates the state, opens the standard libraries, installs PanicFunction,
// registers the `hge` library and runs the first script file (INI section
// "lua", key "path_to_first_lua_file"). Fatal errors on a second call or when
// the first script cannot be loaded or run.
void lua_init();
// Closes the state and clears g_lua_state; safe without a state.
void lua_shutdown();

// Loads and runs a script file, leaving the stack as it was. A failure is
// the fatal error whose message is the script's error text ("Nil value
// occure" reported as `nil_reporter` when the error is not text).
void lua_run_file(lua_State* L, const std::string& path,
                  const char* nil_reporter);

// Called by Lua for an error outside any protected call: raises the fatal
// error "lua panic function: " + the error text.
int PanicFunction(lua_State* L);
// The name of the scheduled call being run, added to the panic text; empty
// when none. Set by the scheduler around each call.
void lua_set_panic_context(const std::string& scheduled_callback);
// The text PanicFunction reports for the error value at the top of the stack.
std::string lua_panic_text(lua_State* L);

// lua_pcall that also rethrows an exception a native function kept aside
// (see script_api/script_function.h). Returns lua_pcall's status; on failure
// the error value is left on the stack as lua_pcall leaves it.
int lua_protected_call(lua_State* L, int nargs, int nresults);
// Keeps the first exception raised inside a native function until the
// protected call around it returns.
void lua_keep_exception(std::exception_ptr error);
bool lua_has_kept_exception();
// Rethrows and clears the kept exception, if any.
void lua_rethrow_kept_exception();

// Calls the global script function `name`. Argument letters before '>':
// b (int as boolean), d (double), i (int), s (const char*, null = nil).
// Result letters after '>', each written through the next pointer:
// b (bool*), d (double*), i (int*), s (const char** into the state).
// Results stay on the stack: the caller pops as many as there are result
// letters once it has copied them.
void call_va(const char* name, const char* format, ...);

// The call grammar shared by call_va and LuaFunction::Call_va, applied to
// the function at the top of the stack. `name` is how messages name the
// function; `allow_float` accepts the letter f (double argument, float*
// result); `run_separator` follows the name in "error running function ";
// `nil_reporter` reports an error value or result that is not text.
struct LuaCallStyle {
  std::string name;
  bool allow_float;
  const char* run_separator;
  const char* nil_reporter;
};
// Reads `args` through its own copy, so the caller's list stays usable.
void lua_call_function_va(lua_State* L, const LuaCallStyle& style,
                          const char* format, va_list args);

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

// Table readers. Each reads field `name` of the table at the top of the
// stack and leaves the stack as it found it; a nil field gives the default.
std::vector<std::string> lua_get_vec_of_strings(
    lua_State* L, const char* name, const std::vector<std::string>& def);
// A colour text: only hexadecimal digits and 'x' read as hexadecimal
// 0xAARRGGBB, anything else as a decimal integer.
uint32_t lua_parse_color_text(const std::string& text);
// The colour of a 32-bit value 0xAARRGGBB, each channel divided by 255.
hgeColorRGB lua_color_from_argb(uint32_t argb);
hgeColorRGB lua_get_color_rgba(lua_State* L, const char* name, uint32_t def);
hgeVector lua_get_vector(lua_State* L, const char* name, const hgeVector& def);
hgeVector lua_get_vector_at(lua_State* L, int index, const hgeVector& def);
hgeRect lua_get_rect(lua_State* L, const char* name, const hgeRect& def);
float lua_get_float(lua_State* L, const char* name, float def);
int lua_get_int(lua_State* L, const char* name, int def);
bool lua_get_bool(lua_State* L, const char* name, bool def);
std::string lua_get_string(lua_State* L, const char* name,
                           const std::string& def);

// Resource readers: field `name` holds a resource name looked up in the
// resource manager, which owns what they return (unless copied).
class hgeAnimation;
class hgeFont;
class hgeParticleSystem;
class hgeSprite;
// Nil field or empty name gives none; a failing lookup is the fatal error
// "Can't load sprite with id " + name. With `copy`, a new sprite copied
// from the manager's.
std::shared_ptr<hgeSprite> lua_get_sprite(lua_State* L, const char* name,
                                          bool copy);
// Empty name gives 0, a nil field the default.
HEFFECT lua_get_effect(lua_State* L, const char* name, HEFFECT def);
// Nil field or empty name gives none.
std::shared_ptr<hgeAnimation> lua_get_anim(lua_State* L, const char* name);
// Nil field, empty or unknown name gives the system font when
// `use_default`, else none.
std::shared_ptr<hgeFont> lua_get_font(lua_State* L, const char* name,
                                      bool use_default);
// Empty name gives none, a nil field the default.
std::shared_ptr<hgeParticleSystem> lua_get_particle(
    lua_State* L, const char* name,
    const std::shared_ptr<hgeParticleSystem>& def);

// A text, a number or a boolean out of a script table.
using LuaAny = std::variant<std::string, double, bool>;
LuaAny lua_get_any(lua_State* L, const char* name);
// Appends one vector per {x, y} element, in index order.
void lua_get_points(lua_State* L, const char* name,
                    std::vector<hgeVector>& points);
// Appends one (time, value) pair per {time, value} element.
void lua_get_time_line(lua_State* L, const char* name,
                       std::vector<std::pair<float, float>>& time_line);

// Control lookup for the `hge` functions. The screens code installs how the
// current screen finds a control by id (null when it has none) and the
// current screen's id; without it no control is found.
struct ControlLookup {
  std::function<std::shared_ptr<Object>(const std::string& id)> find;
  std::function<std::string()> screen_id;
};
void set_control_lookup(ControlLookup lookup);
std::shared_ptr<Object> lookup_control(const std::string& id);
std::string lookup_screen_id();
// Readable name of a control type for messages ("Controls::Button").
std::string control_type_name(const std::type_info& type);

// The control `id` of the current screen as a `Control`; a missing or
// mistyped control is a script error (ScriptError), so scripts may catch it.
template <typename Control>
std::shared_ptr<Control> find_control(const std::string& id) {
  auto control = std::dynamic_pointer_cast<Control>(lookup_control(id));
  if (!control)
    throw ScriptError("can't find control with id:'" + id +
                      " and type: " + control_type_name(typeid(Control)) +
                      "'. on screen: '" + lookup_screen_id() + "'.'");
  return control;
}

// The direct lookup: the same search, but a missing or mistyped control is
// the fatal error "can't find control with id:'" + id + "'.".
[[noreturn]] void fail_direct_control_lookup(const std::string& id);
template <typename Control>
std::shared_ptr<Control> find_control_direct(const std::string& id) {
  auto control = std::dynamic_pointer_cast<Control>(lookup_control(id));
  if (!control) fail_direct_control_lookup(id);
  return control;
}
