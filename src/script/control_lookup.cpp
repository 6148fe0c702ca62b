/*
 * Keeps the ControlLookup installed by set_control_lookup in a file-local global and answers
 * lookups through it: an unset find gives null and an unset screen_id an empty id.
 */
#include "script/control_lookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <utility>

#include "app/crush_exception.h"

namespace {
ControlLookup g_control_lookup;
}  // namespace

void set_control_lookup(ControlLookup lookup) {
  g_control_lookup = std::move(lookup);
}

std::shared_ptr<Object> lookup_control(const std::string& id) {
  return g_control_lookup.find ? g_control_lookup.find(id) : nullptr;
}

std::string lookup_screen_id() {
  return g_control_lookup.screen_id ? g_control_lookup.screen_id() : "";
}

// __cxa_demangle returns a malloc'd buffer, hence free; when it fails the mangled name is kept and
// free receives null, which does nothing.
std::string control_type_name(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}

void fail_direct_control_lookup(const std::string& id) {
  CRUSH("can't find control with id:'" + id + "'.");
}
