// Turns the `controls` list of a screen's or a control's script table into
// controls of the right kind, appended to the screen's GUI list in order
// (children after their parent).
#pragma once

#include <cstddef>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>

class AControl;
class AScreen;
class hgeGUI;

// How deep controls may nest inside controls.
constexpr size_t kMaxControlDepth = 32;

// The list is on top of the stack. `parent` and `screen` may be null. Any
// fatal error is re-raised as "problem loading control \"id\" kind
// \"kind\" course: " + the inner message.
void LoadControls(lua_State* L, hgeGUI* gui, AControl* parent,
                  const std::string& screen_name, AScreen* screen);

// Creates an unloaded control of one kind.
using ControlCreator = std::function<std::shared_ptr<AControl>()>;
// Gives `kind` a creator in place of the built-in one; an empty creator
// makes the kind unavailable again. Returns the creator it replaces.
ControlCreator SetControlCreator(const std::string& kind,
                                 ControlCreator creator);
