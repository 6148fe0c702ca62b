// The base of location post-effects that read a list of named parameters,
// every one required, into a map of texts, numbers and truth values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "effects/ilocation_post_effect.h"
#include "script/table_readers.h"

class ALocationPostEffect : public ILocationPostEffect {
 public:
  explicit ALocationPostEffect(std::vector<std::string> parameter_names = {})
      : names_(std::move(parameter_names)) {}

  // Reads every listed parameter; a missing one is the fatal
  // "Error param '<name>' is nil".
  void LoadFromLua(lua_State* L) override;

 protected:
  // A number parameter (0 for one that is not a number).
  float Float(const std::string& name) const;
  // A text parameter (empty for one that is not a text).
  std::string Text(const std::string& name) const;

 private:
  std::vector<std::string> names_;
  std::map<std::string, LuaAny> values_;
};
