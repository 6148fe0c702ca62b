// Readers with which engine objects take their settings out of script
// tables. Each reads field `name` of the table at the top of the stack and
// leaves the stack as it found it; a nil field gives the default.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/hge_color.h"
#include "engine/hge_rect.h"
#include "engine/hge_vector.h"
#include "platform/hge.h"

class hgeAnimation;
class hgeFont;
class hgeParticleSystem;
class hgeSprite;

std::vector<std::string> lua_get_vec_of_strings(
    lua_State* L, const char* name, const std::vector<std::string>& def);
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
//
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

namespace script {

// The type (LUA_TNIL, LUA_TTABLE, ...) of field `name` of the table at
// `table_index` (LUA_GLOBALSINDEX for a global), leaving the stack as it was.
int field_type(lua_State* L, const char* name, int table_index = -1);

// A colour text: only hexadecimal digits and 'x' read as hexadecimal
// 0xAARRGGBB, anything else as a decimal integer.
uint32_t parse_color_text(const std::string& text);
// The colour of a 32-bit value 0xAARRGGBB, each channel divided by 255.
hgeColorRGB color_from_argb(uint32_t argb);

}  // namespace script
