/*
 * Fills the parameter map from the Lua table, then hands values back by type, giving 0 or empty
 * text for a name that is absent or holds another type.
 */
#include "effects/alocation_post_effect.h"

void ALocationPostEffect::LoadFromLua(lua_State* L) {
  // A second load overwrites the same names; keys not in the list are never stored.
  for (const std::string& name : names_)
    values_[name] = lua_get_any(L, name.c_str());
}

float ALocationPostEffect::Float(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0.0f;
  const double* number = std::get_if<double>(&it->second);
  return number ? static_cast<float>(*number) : 0.0f;
}

std::string ALocationPostEffect::Text(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return {};
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}
