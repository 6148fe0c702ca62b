/*
 * Reads typed fields of the script table at the top of the stack. Each reader pushes the field,
 * decides, and lets a StackGuard pop it, so the table stays on top for the next read. Readers with
 * a default return it for a missing field. A present value of the wrong kind is fatal in some
 * readers and gives the default in others, such as lua_get_float. Resource readers turn a text id
 * into an object through g_resource_manager.
 */
#include "script/table_readers.h"

#include <cstdlib>

#include "app/crush_exception.h"
#include "app/debug.h"
#include "engine/hge_animation.h"
#include "engine/hge_font.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "managers/resourse_manager.h"
#include "script/lua_support.h"
#include "script/stack_guard.h"

using script::fail_nil_value;
using script::StackGuard;

namespace {

[[noreturn]] void fail(const std::string& message) { CRUSH(message); }

// Reads element `index` of the table at the top of the stack as a number.
float checked_number_at(lua_State* L, int index) {
  StackGuard guard(L);
  lua_rawgeti(L, -1, index);
  // lua_isnumber also accepts numeric text such as "12", which lua_tonumber then converts.
  if (!lua_isnumber(L, -1)) fail("not number");
  return static_cast<float>(lua_tonumber(L, -1));
}

hgeVector vector_from_field(lua_State* L, const hgeVector& def) {
  // A nil field gives the default; a table {3, 4} gives (3, 4), and elements beyond the second are
  // ignored.
  if (lua_isnil(L, -1)) return def;
  if (!lua_istable(L, -1)) fail("ERROR: not table.");
  return {checked_number_at(L, 1), checked_number_at(L, 2)};
}

// Appends (element[1], element[2]) of every table element of field `name`.
template <typename Append>
void read_pairs(lua_State* L, const char* name, const char* missing_message,
                Append append) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (!lua_istable(L, -1)) fail(missing_message);
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    // The per-element guard pops the element and its two values on each pass. For points = {{0,
    // 0}, {10, 5}}, (0, 0) and then (10, 5) are appended to what the vector already holds.
    StackGuard element(L);
    lua_rawgeti(L, -1, i);
    if (!lua_istable(L, -1))
      fail("error insize points table. separate x, y in tables.");
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    // A coordinate that is not a number reads as 0 through lua_tonumber.
    append(static_cast<float>(lua_tonumber(L, -2)),
           static_cast<float>(lua_tonumber(L, -1)));
  }
}

// Reads the resource name in the field at the top of the stack: false for
// nil, "Nil value occure" under `reporter` for a value that is not text.
bool resource_name(lua_State* L, const char* reporter, std::string* name) {
  if (lua_isnil(L, -1)) return false;
  // Numbers pass lua_isstring and come back as their text.
  if (!lua_isstring(L, -1)) fail_nil_value(reporter);
  *name = lua_tostring(L, -1);
  return true;
}

}  // namespace

std::vector<std::string> lua_get_vec_of_strings(
    lua_State* L, const char* name, const std::vector<std::string>& def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (!lua_istable(L, -1)) return def;
  std::vector<std::string> texts;
  int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    StackGuard element(L);
    lua_rawgeti(L, -1, i);
    // Numeric elements are read as their text, so {"a", 2} gives {"a", "2"}.
    if (!lua_isstring(L, -1)) fail_nil_value("lua_get_vec_of_strings");
    texts.emplace_back(lua_tostring(L, -1));
  }
  return texts;
}

int script::field_type(lua_State* L, const char* name, int table_index) {
  StackGuard guard(L);
  // The index is resolved before the push, so -1 names the table that was on top when the caller
  // called.
  lua_getfield(L, table_index, name);
  return lua_type(L, -1);
}

uint32_t script::parse_color_text(const std::string& text) {
  // The 'x' in the set lets "0xFF336699" take the base-16 branch, where strtoull accepts the 0x
  // prefix. Other text, such as "-1", is read in base 10 and then wraps to 0xFFFFFFFF.
  bool hexadecimal =
      text.find_first_not_of("0123456789aAbBcCdDeEfFx") == std::string::npos;
  if (hexadecimal)
    return static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 16));
  return static_cast<uint32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

hgeColorRGB script::color_from_argb(uint32_t argb) {
  // Channels come from ARGB byte positions: 0xFF336699 gives a = 1, r = 0.2, g = 0.4 and b = 0.6.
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
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  // The default is an ARGB number and goes through the same conversion as text.
  if (lua_isnil(L, -1)) return script::color_from_argb(def);
  if (!lua_isstring(L, -1)) fail_nil_value("lua_get_color_rgba");
  return script::color_from_argb(script::parse_color_text(lua_tostring(L, -1)));
}

hgeVector lua_get_vector(lua_State* L, const char* name, const hgeVector& def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  return vector_from_field(L, def);
}

hgeVector lua_get_vector_at(lua_State* L, int index, const hgeVector& def) {
  StackGuard guard(L);
  lua_rawgeti(L, -1, index);
  return vector_from_field(L, def);
}

hgeRect lua_get_rect(lua_State* L, const char* name, const hgeRect& def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (!lua_istable(L, -1)) return def;
  float x = checked_number_at(L, 1);
  float y = checked_number_at(L, 2);
  float w = checked_number_at(L, 3);
  float h = checked_number_at(L, 4);
  // Script rectangles are {x, y, w, h}, while hgeRect takes corners, so {10, 20, 30, 40} becomes
  // (10, 20)-(40, 60).
  return {x, y, x + w, y + h};
}

float lua_get_float(lua_State* L, const char* name, float def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  // Any value that is not a number, present or not, gives the default.
  return lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : def;
}

int lua_get_int(lua_State* L, const char* name, int def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (!lua_isnumber(L, -1)) return def;
  // Truncated toward zero: 2.7 gives 2 and -2.7 gives -2.
  return script::truncate_to_int(static_cast<float>(lua_tonumber(L, -1)));
}

bool lua_get_bool(lua_State* L, const char* name, bool def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (lua_isnil(L, -1)) return def;
  // Only false counts as false here; 0 and empty text are true, as in Lua.
  return lua_toboolean(L, -1) != 0;
}

std::string lua_get_string(lua_State* L, const char* name,
                           const std::string& def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  if (lua_isnil(L, -1)) return def;
  if (!lua_isstring(L, -1)) fail_nil_value("lua_get_string");
  size_t length = 0;
  // Reading with the length keeps text that holds zero bytes whole.
  const char* text = lua_tolstring(L, -1, &length);
  return std::string(text, length);
}

std::shared_ptr<hgeSprite> lua_get_sprite(lua_State* L, const char* name,
                                          bool copy) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  std::string id;
  // A nil or empty id means no sprite. A named sprite that cannot be obtained is fatal, whether
  // the manager is absent, throws or returns null.
  if (!resource_name(L, "lua_get_sprite", &id) || id.empty()) return nullptr;
  std::shared_ptr<hgeSprite> sprite;
  try {
    if (g_resource_manager) sprite = g_resource_manager->GetSprite(id);
  } catch (...) {
  }
  if (!sprite) fail("Can't load sprite with id " + id);
  // With copy the caller gets a new sprite built from the shared one, so changing it leaves the
  // manager's sprite alone.
  return copy ? std::make_shared<hgeSprite>(*sprite) : sprite;
}

HEFFECT lua_get_effect(lua_State* L, const char* name, HEFFECT def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  std::string id;
  if (!resource_name(L, "lua_get_effect", &id)) return def;
  // Nil gives the default, but an empty id gives 0, not the default.
  if (id.empty() || !g_resource_manager) return 0;
  return g_resource_manager->GetEffect(id);
}

std::shared_ptr<hgeAnimation> lua_get_anim(lua_State* L, const char* name) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  std::string id;
  if (!resource_name(L, "lua_get_anim", &id) || id.empty() ||
      !g_resource_manager)
    return nullptr;
  return g_resource_manager->GetAnimation(id);
}

std::shared_ptr<hgeFont> lua_get_font(lua_State* L, const char* name,
                                      bool use_default) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  std::string id;
  std::shared_ptr<hgeFont> font;
  if (resource_name(L, "lua_get_font", &id) && !id.empty() &&
      g_resource_manager)
    font = g_resource_manager->GetFont(id);
  // The system font also stands in for a named font that the manager did not return.
  if (!font && use_default) font = GetSystemFontShared();
  return font;
}

std::shared_ptr<hgeParticleSystem> lua_get_particle(
    lua_State* L, const char* name,
    const std::shared_ptr<hgeParticleSystem>& def) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  std::string id;
  if (!resource_name(L, "lua_get_particle", &id)) return def;
  // As with effects, nil gives the default and an empty id gives null.
  if (id.empty() || !g_resource_manager) return nullptr;
  return g_resource_manager->GetParticleSystem(id);
}

LuaAny lua_get_any(lua_State* L, const char* name) {
  StackGuard guard(L);
  lua_getfield(L, -1, name);
  // fail never returns, so no case falls through into the next one.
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
