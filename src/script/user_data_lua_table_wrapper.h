// Engine-side access to the scripts' user data table "g_user_data": single
// fields read and written, every change announced as "CHANGE_USER_PROPERTY"
// through the player, and the running money total kept.
#pragma once

#include <lua.hpp>
#include <string>

#include "app/object.h"

class UserDataLuaTableWrapper : public Object {
 public:
  UserDataLuaTableWrapper() : Object("UserDataLuaTableWrapper") {}

  // Each operation fails with "No USER_DATA_LUA_TABLE_NAME" when
  // g_user_data is not a table. A key may name a nested field as "a.b".
  static float GetFloat(const std::string& key);  // 0 for a non-number
  static int GetInt(const std::string& key);
  static std::string GetString(const std::string& key);
  // Leaves the table and its field on the stack; the caller pops both.
  static void PushField(const std::string& key);

  // Write the field, announce it and apply the money rule: a positive
  // delta on "money" raises "money_total" by delta and fires
  // "USER_ADD_MONEY" with the delta's text.
  static void SetInt(const std::string& key, int value, int delta = 0);
  static void SetFloat(const std::string& key, float value, float delta = 0);
  static void SetString(const std::string& key, const std::string& value);

  static const char kTableName[];
};
