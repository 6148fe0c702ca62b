/*
 * Fills a fixed 256-entry table once from the platform key table, so each later Get is a plain
 * index lookup.
 */
#include "app/key_names.h"

#include "platform/key_table.h"

void KeyNames::Build() {
  for (size_t code = 0; code < names_.size(); ++code)
    names_[code] = platform::KeyTable::ScriptName(static_cast<int>(code));
}

const std::string& KeyNames::Get(int code) {
  static const std::string kNone;
  if (code < 0 || code >= 256) return kNone;
  return names_[static_cast<size_t>(code)];
}
