// Control lookup for the `hge` functions. The screens code installs how the
// current screen finds a control by id (null when it has none) and the
// current screen's id; without it no control is found.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/object.h"
#include "script_api/script_function.h"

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
