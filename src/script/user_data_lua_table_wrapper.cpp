#include "script/user_data_lua_table_wrapper.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/crush_exception.h"
#include "events/event.h"
#include "events/player.h"
#include "script/lua_support.h"
#include "script_api/script_function.h"

const char UserDataLuaTableWrapper::kTableName[] = "g_user_data";

namespace {

lua_State* state() {
  CRUSH_ASSERT(g_lua_state != nullptr, "script state missing");
  return g_lua_state;
}

// Pushes g_user_data, or fails when it is not a table.
void push_table(lua_State* L) {
  lua_getglobal(L, UserDataLuaTableWrapper::kTableName);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    CRUSH("No USER_DATA_LUA_TABLE_NAME");
  }
}

// Runs inside a protected call with (key, value): walks the dotted key
// from g_user_data and assigns the value, as the script statement
// "g_user_data.<key> = <value>" would. Holds no C++ objects, since a
// script error leaves it by longjmp.
int assign_field(lua_State* L) {
  const char* key = lua_tostring(L, 1);
  lua_getglobal(L, UserDataLuaTableWrapper::kTableName);
  const char* dot;
  while ((dot = std::strchr(key, '.')) != nullptr) {
    lua_pushlstring(L, key, static_cast<size_t>(dot - key));
    lua_gettable(L, -2);
    lua_replace(L, -2);
    key = dot + 1;
  }
  lua_pushstring(L, key);
  lua_pushvalue(L, 2);
  lua_settable(L, -3);
  return 0;
}

// Assigns the value `push_value` pushes to the field.
template <typename PushValue>
void set_field(const std::string& key, PushValue push_value) {
  lua_State* L = state();
  script::StackGuard guard(L);
  push_table(L);
  lua_pushcfunction(L, assign_field);
  lua_pushstring(L, key.c_str());
  push_value(L);
  if (script::protected_call(L, 2, 0) != 0) {
    if (!lua_isstring(L, -1))
      script::fail_nil_value("UserDataLuaTableWrapper::Set");
    CRUSH(lua_tostring(L, -1));
  }
}

void notify(const std::string& name, const std::string& param) {
  if (Player* player = Player::Get()) player->DispatchEvent(Event(name, param));
}

// A float in its default decimal text (six significant digits).
std::string float_text(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void UserDataLuaTableWrapper::PushField(const std::string& key) {
  lua_State* L = state();
  push_table(L);
  lua_getfield(L, -1, key.c_str());
}

float UserDataLuaTableWrapper::GetFloat(const std::string& key) {
  lua_State* L = state();
  script::StackGuard guard(L);
  PushField(key);
  return lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
}

int UserDataLuaTableWrapper::GetInt(const std::string& key) {
  return static_cast<int>(GetFloat(key));
}

std::string UserDataLuaTableWrapper::GetString(const std::string& key) {
  lua_State* L = state();
  script::StackGuard guard(L);
  PushField(key);
  if (!lua_isstring(L, -1))
    script::fail_nil_value("UserDataLuaTableWrapper::GetString");
  return lua_tostring(L, -1);
}

void UserDataLuaTableWrapper::SetInt(const std::string& key, int value,
                                     int delta) {
  set_field(key, [value](lua_State* L) { lua_pushnumber(L, value); });
  notify("CHANGE_USER_PROPERTY", key);
  if (key == "money" && delta > 0) {
    SetInt("money_total", static_cast<int>(GetFloat("money_total") + delta));
    notify("USER_ADD_MONEY", std::to_string(delta));
  }
}

void UserDataLuaTableWrapper::SetFloat(const std::string& key, float value,
                                       float delta) {
  // The value as its text reads back, so that 0.1f is stored as 0.1.
  const double stored = std::strtod(float_text(value).c_str(), nullptr);
  set_field(key, [stored](lua_State* L) { lua_pushnumber(L, stored); });
  notify("CHANGE_USER_PROPERTY", key);
  if (key == "money" && delta > 0) {
    SetFloat("money_total", GetFloat("money_total") + delta);
    notify("USER_ADD_MONEY", float_text(delta));
  }
}

void UserDataLuaTableWrapper::SetString(const std::string& key,
                                        const std::string& value) {
  set_field(key, [&value](lua_State* L) {
    lua_pushlstring(L, value.data(), value.size());
  });
  notify("CHANGE_USER_PROPERTY", key);
}
