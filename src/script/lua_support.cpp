#include "script/lua_support.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/common.h"
#include "app/crush_exception.h"
#include "app/debug.h"
#include "engine/hge_animation.h"
#include "engine/hge_font.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "managers/resourse_manager.h"
#include "script_api/common_interface.h"
#include "script_api/script_events.h"
#include "script_api/script_function.h"

lua_State* g_lua_state = nullptr;

namespace {

const char kDefaultFirstScript[] = "assets/data/scripts/system/g_user_data.lua";

std::string g_game_folder;
std::string g_panic_context;
ControlLookup g_control_lookup;
std::exception_ptr g_kept_exception;
// Text of the script error a native function raises; static so that no
// C++ object is alive in the frame that calls lua_error.
std::string g_native_error_text;

[[noreturn]] void fail(const std::string& message) { CRUSH(message); }

[[noreturn]] void nil_value(const char* reporter) {
  throw crush_exception(reporter, __LINE__, "Nil value occure");
}

// Pops the field pushed by a reader when the reader leaves.
class FieldGuard {
 public:
  FieldGuard(lua_State* L, const char* name) : L_(L) {
    lua_getfield(L, -1, name);
  }
  FieldGuard(lua_State* L, int index) : L_(L) { lua_rawgeti(L, -1, index); }
  ~FieldGuard() { lua_pop(L_, 1); }
  FieldGuard(const FieldGuard&) = delete;
  FieldGuard& operator=(const FieldGuard&) = delete;

 private:
  lua_State* L_;
};

int truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  if (t <= std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  if (t >= std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

// Reads element `index` of the table at the top of the stack as a number.
float checked_number_at(lua_State* L, int index) {
  FieldGuard element(L, index);
  if (!lua_isnumber(L, -1)) fail("not number");
  return static_cast<float>(lua_tonumber(L, -1));
}

hgeVector vector_from_field(lua_State* L, const hgeVector& def) {
  if (lua_isnil(L, -1)) return def;
  if (!lua_istable(L, -1)) fail("ERROR: not table.");
  return {checked_number_at(L, 1), checked_number_at(L, 2)};
}

// Appends (element[1], element[2]) of every table element of field `name`.
template <typename Append>
void read_pairs(lua_State* L, const char* name, const char* missing_message,
                Append append) {
  FieldGuard field(L, name);
  if (!lua_istable(L, -1)) fail(missing_message);
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    FieldGuard element(L, i);
    if (!lua_istable(L, -1))
      fail("error insize points table. separate x, y in tables.");
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    append(static_cast<float>(lua_tonumber(L, -2)),
           static_cast<float>(lua_tonumber(L, -1)));
    lua_pop(L, 2);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Native functions and kept exceptions.

void lua_keep_exception(std::exception_ptr error) {
  // The first failure is the one that ends the program.
  if (!g_kept_exception) g_kept_exception = std::move(error);
}

bool lua_has_kept_exception() { return static_cast<bool>(g_kept_exception); }

void lua_rethrow_kept_exception() {
  if (!g_kept_exception) return;
  std::exception_ptr error = std::move(g_kept_exception);
  g_kept_exception = nullptr;
  std::rethrow_exception(error);
}

namespace {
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
    lua_keep_exception(std::current_exception());
    g_native_error_text = "fatal error in native function";
  }
  return -1;
}
}  // namespace

int lua_run_native(lua_State* L, lua_CFunction function) {
  int results = run_native_guarded(L, function);
  if (results >= 0) return results;
  lua_pushlstring(L, g_native_error_text.data(), g_native_error_text.size());
  return lua_error(L);
}

std::string lua_arg_string(lua_State* L, int position,
                           const char* reporting_name) {
  size_t length = 0;
  const char* text =
      lua_isstring(L, position) ? lua_tolstring(L, position, &length) : nullptr;
  if (!text) nil_value(reporting_name);
  return std::string(text, length);
}

double lua_arg_number(lua_State* L, int position) {
  return lua_tonumber(L, position);
}

int lua_arg_int(lua_State* L, int position) {
  return truncate_to_int(lua_tonumber(L, position));
}

bool lua_arg_bool(lua_State* L, int position) {
  return lua_toboolean(L, position) != 0;
}

int lua_protected_call(lua_State* L, int nargs, int nresults) {
  int status = lua_pcall(L, nargs, nresults, 0);
  if (lua_has_kept_exception()) {
    if (status != 0) lua_pop(L, 1);
    lua_rethrow_kept_exception();
  }
  return status;
}

// ---------------------------------------------------------------------------
// Runtime lifecycle.

void lua_set_game_folder(const std::string& folder) { g_game_folder = folder; }

void lua_set_panic_context(const std::string& scheduled_callback) {
  g_panic_context = scheduled_callback;
}

std::string lua_panic_text(lua_State* L) {
  const char* error = lua_tostring(L, -1);
  std::string text = "lua panic function: ";
  text += error ? error : "";
  if (!g_panic_context.empty())
    text += ". in schedule event manager with callback = " + g_panic_context;
  return text;
}

int PanicFunction(lua_State* L) {
  // Only reached for errors outside any protected call; the engine runs
  // scripts through lua_protected_call, so this ends the program.
  if (!lua_isstring(L, -1)) nil_value("PanicFunction");
  fail(lua_panic_text(L));
}

void lua_init() {
  if (g_lua_state) fail("second initialize of Lua.");
  lua_State* L = luaL_newstate();
  CRUSH_ASSERT(L != nullptr, "can't create Lua state");
  g_lua_state = L;
  luaL_openlibs(L);
  lua_atpanic(L, PanicFunction);
  register_hge_library(L);

  std::string path = g_hge
                         ? g_hge->Ini_GetString("lua", "path_to_first_lua_file",
                                                kDefaultFirstScript)
                         : std::string(kDefaultFirstScript);
  std::error_code ignored;
  if (!g_game_folder.empty())
    std::filesystem::current_path(g_game_folder, ignored);
  std::string folder = std::filesystem::current_path(ignored).string();

  int top = lua_gettop(L);
  int status = luaL_loadfile(L, path.c_str());
  if (status == 0) status = lua_protected_call(L, 0, LUA_MULTRET);
  if (status != 0) {
    if (!lua_isstring(L, -1)) nil_value("lua_init");
    fail("can't find file: '" + path + "'.\n lua error: " +
         lua_tostring(L, -1) + " current workind dir: " + folder);
  }
  lua_settop(L, top);
}

void lua_run_file(lua_State* L, const std::string& path,
                  const char* nil_reporter) {
  const int top = lua_gettop(L);
  int status = luaL_loadfile(L, path.c_str());
  if (status == 0) status = lua_protected_call(L, 0, LUA_MULTRET);
  if (status != 0) {
    const bool text = lua_isstring(L, -1);
    std::string error = text ? lua_tostring(L, -1) : "";
    lua_settop(L, top);
    if (!text) nil_value(nil_reporter);
    fail(error);
  }
  lua_settop(L, top);
}

void lua_shutdown() {
  script_event_listeners_clear();
  if (g_lua_state) lua_close(g_lua_state);
  g_lua_state = nullptr;
  g_kept_exception = nullptr;
}

// ---------------------------------------------------------------------------
// Calls into scripts.

void lua_call_function_va(lua_State* L, const LuaCallStyle& style,
                          const char* format, va_list caller_args) {
  va_list args;
  va_copy(args, caller_args);
  VaListEnd end_args(args);
  auto invalid_option = [&](char letter) {
    fail(std::string("invalid option '") + letter +
         "' in cpp before call: " + style.name);
  };
  int base = lua_gettop(L) - 1;  // below the function
  int nargs = 0;
  const char* letter = format;
  for (; *letter && *letter != '>'; ++letter, ++nargs) {
    switch (*letter) {
      case 'b':
        lua_pushboolean(L, va_arg(args, int) != 0);
        break;
      case 'd':
        lua_pushnumber(L, va_arg(args, double));
        break;
      case 'f':
        if (!style.allow_float) {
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
    if (!lua_checkstack(L, 1)) {
      lua_settop(L, base);
      fail("lua panic function: stack overflow (too many arguments)");
    }
  }
  const char* results = *letter == '>' ? letter + 1 : letter;
  int nresults = static_cast<int>(std::strlen(results));

  if (lua_protected_call(L, nargs, nresults) != 0) {
    if (!lua_isstring(L, -1)) nil_value(style.nil_reporter);
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    fail("error running function " + style.name + style.run_separator + error);
  }

  auto wrong_type = [&](const char* expected) {
    fail("wrong result type, error running function " + style.name +
         " expected " + expected + "!");
  };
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
        if (!text) nil_value(style.nil_reporter);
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
  LuaCallStyle style{name, false, ": ", "call_va"};
  va_list args;
  va_start(args, format);
  VaListEnd end_args(args);
  lua_call_function_va(L, style, format, args);
}

// ---------------------------------------------------------------------------
// Table readers.

std::vector<std::string> lua_get_vec_of_strings(
    lua_State* L, const char* name, const std::vector<std::string>& def) {
  FieldGuard field(L, name);
  if (!lua_istable(L, -1)) return def;
  std::vector<std::string> texts;
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    FieldGuard element(L, i);
    if (!lua_isstring(L, -1)) nil_value("lua_get_vec_of_strings");
    texts.emplace_back(lua_tostring(L, -1));
  }
  return texts;
}

uint32_t lua_parse_color_text(const std::string& text) {
  bool hexadecimal =
      text.find_first_not_of("0123456789aAbBcCdDeEfFx") == std::string::npos;
  if (hexadecimal)
    return static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 16));
  return static_cast<uint32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

hgeColorRGB lua_color_from_argb(uint32_t argb) {
  auto channel = [argb](int shift) {
    return static_cast<float>((argb >> shift) & 0xFF) / 255.0f;
  };
  hgeColorRGB color;
  color.r = channel(16);
  color.g = channel(8);
  color.b = channel(0);
  color.a = channel(24);
  return color;
}

hgeColorRGB lua_get_color_rgba(lua_State* L, const char* name, uint32_t def) {
  FieldGuard field(L, name);
  if (lua_isnil(L, -1)) return lua_color_from_argb(def);
  if (!lua_isstring(L, -1)) nil_value("lua_get_color_rgba");
  return lua_color_from_argb(lua_parse_color_text(lua_tostring(L, -1)));
}

hgeVector lua_get_vector(lua_State* L, const char* name, const hgeVector& def) {
  FieldGuard field(L, name);
  return vector_from_field(L, def);
}

hgeVector lua_get_vector_at(lua_State* L, int index, const hgeVector& def) {
  FieldGuard field(L, index);
  return vector_from_field(L, def);
}

hgeRect lua_get_rect(lua_State* L, const char* name, const hgeRect& def) {
  FieldGuard field(L, name);
  if (!lua_istable(L, -1)) return def;
  float x = checked_number_at(L, 1);
  float y = checked_number_at(L, 2);
  float w = checked_number_at(L, 3);
  float h = checked_number_at(L, 4);
  return {x, y, x + w, y + h};
}

float lua_get_float(lua_State* L, const char* name, float def) {
  FieldGuard field(L, name);
  return lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : def;
}

int lua_get_int(lua_State* L, const char* name, int def) {
  FieldGuard field(L, name);
  if (!lua_isnumber(L, -1)) return def;
  return truncate_to_int(static_cast<float>(lua_tonumber(L, -1)));
}

bool lua_get_bool(lua_State* L, const char* name, bool def) {
  FieldGuard field(L, name);
  if (lua_isnil(L, -1)) return def;
  return lua_toboolean(L, -1) != 0;
}

std::string lua_get_string(lua_State* L, const char* name,
                           const std::string& def) {
  FieldGuard field(L, name);
  if (lua_isnil(L, -1)) return def;
  if (!lua_isstring(L, -1)) nil_value("lua_get_string");
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  return std::string(text, length);
}

namespace {

// Reads the resource name in the field at the top of the stack: false for
// nil, "Nil value occure" under `reporter` for a value that is not text.
bool resource_name(lua_State* L, const char* reporter, std::string* name) {
  if (lua_isnil(L, -1)) return false;
  if (!lua_isstring(L, -1)) nil_value(reporter);
  *name = lua_tostring(L, -1);
  return true;
}

}  // namespace

std::shared_ptr<hgeSprite> lua_get_sprite(lua_State* L, const char* name,
                                          bool copy) {
  FieldGuard field(L, name);
  std::string id;
  if (!resource_name(L, "lua_get_sprite", &id) || id.empty()) return nullptr;
  std::shared_ptr<hgeSprite> sprite;
  try {
    if (g_resource_manager) sprite = g_resource_manager->GetSprite(id);
  } catch (...) {
  }
  if (!sprite) fail("Can't load sprite with id " + id);
  return copy ? std::make_shared<hgeSprite>(*sprite) : sprite;
}

HEFFECT lua_get_effect(lua_State* L, const char* name, HEFFECT def) {
  FieldGuard field(L, name);
  std::string id;
  if (!resource_name(L, "lua_get_effect", &id)) return def;
  if (id.empty() || !g_resource_manager) return 0;
  return g_resource_manager->GetEffect(id);
}

std::shared_ptr<hgeAnimation> lua_get_anim(lua_State* L, const char* name) {
  FieldGuard field(L, name);
  std::string id;
  if (!resource_name(L, "lua_get_anim", &id) || id.empty() ||
      !g_resource_manager)
    return nullptr;
  return g_resource_manager->GetAnimation(id);
}

std::shared_ptr<hgeFont> lua_get_font(lua_State* L, const char* name,
                                      bool use_default) {
  FieldGuard field(L, name);
  std::string id;
  std::shared_ptr<hgeFont> font;
  if (resource_name(L, "lua_get_font", &id) && !id.empty() &&
      g_resource_manager)
    font = g_resource_manager->GetFont(id);
  if (!font && use_default) font = GetSystemFontShared();
  return font;
}

std::shared_ptr<hgeParticleSystem> lua_get_particle(
    lua_State* L, const char* name,
    const std::shared_ptr<hgeParticleSystem>& def) {
  FieldGuard field(L, name);
  std::string id;
  if (!resource_name(L, "lua_get_particle", &id)) return def;
  if (id.empty() || !g_resource_manager) return nullptr;
  return g_resource_manager->GetParticleSystem(id);
}

LuaAny lua_get_any(lua_State* L, const char* name) {
  FieldGuard field(L, name);
  switch (lua_type(L, -1)) {
    case LUA_TNIL:
      fail(std::string("Error param '") + name + "' is nil");
    case LUA_TSTRING:
      return std::string(lua_tostring(L, -1));
    case LUA_TNUMBER:
      return lua_tonumber(L, -1);
    case LUA_TBOOLEAN:
      return lua_toboolean(L, -1) != 0;
    default:
      fail(std::string("Error param '") + name + "' have unsuported type.");
  }
}

void lua_get_points(lua_State* L, const char* name,
                    std::vector<hgeVector>& points) {
  read_pairs(L, name, "no table 'points'",
             [&](float x, float y) { points.emplace_back(x, y); });
}

void lua_get_time_line(lua_State* L, const char* name,
                       std::vector<std::pair<float, float>>& time_line) {
  read_pairs(L, name, "no table 'time_line'", [&](float time, float value) {
    time_line.emplace_back(time, value);
  });
}

// ---------------------------------------------------------------------------
// Control lookup.

void set_control_lookup(ControlLookup lookup) {
  g_control_lookup = std::move(lookup);
}

std::shared_ptr<Object> lookup_control(const std::string& id) {
  return g_control_lookup.find ? g_control_lookup.find(id) : nullptr;
}

std::string lookup_screen_id() {
  return g_control_lookup.screen_id ? g_control_lookup.screen_id() : "";
}

std::string control_type_name(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}

void fail_direct_control_lookup(const std::string& id) {
  fail("can't find control with id:'" + id + "'.");
}
