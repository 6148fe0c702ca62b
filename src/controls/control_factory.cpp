/*
 * Builds controls from the `controls` array of a script table and wires them in. Each kind name
 * maps to a creator in one process-wide table, which SetControlCreator can change at run time. For
 * each entry, LoadControls creates the control and puts a dialog's dimming button into the GUI
 * list ahead of it. It then adds the control, loads it from its table and links it to its parent
 * and screen. A static path of tables shared by nested calls bounds the depth and catches
 * self-containing tables. Any error while building an entry is raised again with that entry's id
 * and kind.
 */
#include "controls/control_factory.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/crush_exception.h"
#include "controls/acontrol.h"
#include "controls/button.h"
#include "controls/check.h"
#include "controls/dialog.h"
#include "controls/entity_holder.h"
#include "controls/hint.h"
#include "controls/hint_ex.h"
#include "controls/image.h"
#include "controls/input.h"
#include "controls/interactive_area.h"
#include "controls/label.h"
#include "controls/light_render.h"
#include "controls/list.h"
#include "controls/number.h"
#include "controls/post_render.h"
#include "controls/progress_bar.h"
#include "controls/reach_entity_holder.h"
#include "controls/slider.h"
#include "controls/transform_button.h"
#include "controls/video.h"
#include "engine/hge_gui.h"
#include "items/interactive_item_render.h"
#include "items/interactive_items_panel.h"
#include "items/search_items_panel.h"
#include "screens/ascreen.h"
#include "script/stack_guard.h"

namespace {

// Every kind a script table may name. An empty creator marks a kind whose
// control is not part of this build yet.
std::map<std::string, ControlCreator>& kind_table() {
  // The function-local static is built on the first call. SetControlCreator edits this same map,
  // so a replacement holds for every later load in the process.
  static std::map<std::string, ControlCreator> table = {
      {"button", [] { return std::make_shared<Controls::Button>(); }},
      {"transform_button",
       [] { return std::make_shared<Controls::TransformButton>(); }},
      {"slider", [] { return std::make_shared<Controls::Slider>(); }},
      {"check", [] { return std::make_shared<Controls::Check>(); }},
      {"label", [] { return std::make_shared<Controls::Label>(); }},
      {"image", [] { return std::make_shared<Controls::Image>(); }},
      {"input", [] { return std::make_shared<Controls::Input>(); }},
      // A dialog's dimming button goes into the GUI list just before it;
      // loaded, the dialog is hidden and joins its screen's dialogs.
      {"dialog", [] { return std::make_shared<Controls::Dialog>(); }},
      {"hint_ex", [] { return std::make_shared<Controls::HintEx>(); }},
      {"hint", [] { return std::make_shared<Controls::Hint>(); }},
      {"progress", [] { return std::make_shared<Controls::ProgressBar>(); }},
      {"post_render", [] { return std::make_shared<Controls::PostRender>(); }},
      {"number", [] { return std::make_shared<Controls::Number>(); }},
      {"video", [] { return std::make_shared<Controls::Video>(); }},
      {"area", [] { return std::make_shared<Controls::InteractiveArea>(); }},
      // These five read their extra keys in their own loader, after the
      // common one.
      {"light_render",
       [] { return std::make_shared<Controls::LightRender>(); }},
      {"entity_holder",
       [] { return std::make_shared<Controls::EntityHolder>(); }},
      {"reach_entity_holder",
       [] { return std::make_shared<Controls::ReachEntityHolder>(); }},
      {"interactive_items_panel",
       [] { return std::make_shared<InteractiveItemsPanel>(); }},
      {"search_items_panel",
       [] { return std::make_shared<SearchItemsPanel>(); }},
      {"list", [] { return std::make_shared<Controls::List>(); }},
      {"interactive_item_render",
       [] { return std::make_shared<InteractiveItemRender>(); }},
  };
  return table;
}

std::shared_ptr<AControl> create(const std::string& kind,
                                 const std::string& screen_name) {
  auto& table = kind_table();
  auto row = table.find(kind);
  // A name missing from the table and one whose creator was emptied give different messages.
  if (row == table.end())
    CRUSH("unknown kind of control - '" + kind + "' on screen: " + screen_name +
          ".");
  if (!row->second)
    CRUSH("control kind '" + kind +
          "' is not available yet, on screen: " + screen_name + ".");
  std::shared_ptr<AControl> control = row->second();
  CRUSH_ASSERT(control != nullptr, "control creator gave no control");
  return control;
}

// Runs after loading, so the name registered is the one read from the table. A hint becomes its
// parent's attached control instead of a child. A dialog also joins the screen's dialog list.
void Link(const std::shared_ptr<AControl>& control, AControl* parent,
          AScreen* screen) {
  if (parent) {
    if (control->IsHint())
      parent->SetAttachedControl(control);
    else
      parent->AddChild(control.get());
  }
  if (screen) {
    screen->RegisterControlId(control->GetName(), control->id);
    if (auto dialog = std::dynamic_pointer_cast<Controls::Dialog>(control))
      screen->AddDialog(dialog);
  }
}

// A text or number field, else "".
std::string field_text(lua_State* L, const char* name) {
  // The returned string is built before the guard's destructor pops the field, so the text is
  // copied while it is still on the stack.
  script::StackGuard guard(L);
  lua_getfield(L, -1, name);
  return lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
}

// A fatal error's own message, without the source place, so that wrapped
// causes read as one sentence.
std::string inner_message(const std::exception& error) {
  const auto* crush = dynamic_cast<const crush_exception*>(&error);
  return crush ? crush->message() : error.what();
}

}  // namespace

ControlCreator SetControlCreator(const std::string& kind,
                                 ControlCreator creator) {
  // operator[] inserts an empty creator for a new kind, so the returned previous creator is empty
  // in that case.
  ControlCreator& row = kind_table()[kind];
  ControlCreator previous = std::move(row);
  row = std::move(creator);
  return previous;
}

void LoadControls(lua_State* L, hgeGUI* gui, AControl* parent,
                  const std::string& screen_name, AScreen* screen) {
  CRUSH_ASSERT(gui != nullptr, "controls are loaded into a GUI list");
  if (!lua_istable(L, -1))
    CRUSH("controls is not a table on screen: " + screen_name + ".");
  // Children load recursively: the tables on the way down bound the depth,
  // and a table met again on that way would never end.
  static std::vector<const void*> path;
  // The check comes before the push, so at most kMaxControlDepth tables are ever on the path; a
  // call with 32 already on it fails.
  if (path.size() >= kMaxControlDepth)
    CRUSH("controls nested deeper than " + std::to_string(kMaxControlDepth) +
          " levels on screen: " + screen_name + ".");
  // Tables are compared by identity, so two equal but separate tables are not a cycle.
  const void* table = lua_topointer(L, -1);
  if (std::find(path.begin(), path.end(), table) != path.end())
    CRUSH("controls table contains itself on screen: " + screen_name + ".");
  // Guarantees the 16 stack slots the loaders below may push.
  if (!lua_checkstack(L, 16))
    CRUSH("no script stack left for the controls of screen: " + screen_name +
          ".");
  path.push_back(table);
  // The destructor pops this table on every exit, thrown errors included, so the shared path is
  // balanced for the next load.
  struct Leave {
    ~Leave() { path.pop_back(); }
  } leave;
  std::string previous_kind;
  std::string previous_id;
  // Only the array part is read, by raw index from 1 to the length; other keys are ignored.
  const int count = static_cast<int>(lua_objlen(L, -1));
  for (int i = 1; i <= count; ++i) {
    // The per-entry guard pops the pushed element whatever the entry does to the stack.
    script::StackGuard guard(L);
    lua_rawgeti(L, -1, i);
    // A non-table entry has no id of its own, so the message names the entry before it.
    if (!lua_istable(L, -1))
      CRUSH("control not table. Index of control: " + std::to_string(i) +
            " on screen with id:" + screen_name + " previous control kind: " +
            previous_kind + " id = " + previous_id);
    // Read outside the try so the catch can name them; a missing field gives "".
    std::string kind = field_text(L, "kind");
    std::string id = field_text(L, "id");
    try {
      std::shared_ptr<AControl> control = create(kind, screen_name);
      // The dimming button goes in just before its dialog; SpecialButton::Owner finds its dialog
      // as the next entry of the list.
      if (auto dialog = std::dynamic_pointer_cast<Controls::Dialog>(control))
        if (const auto& special = dialog->GetSpecialButton()) {
          gui->AddCtrl(special);
          special->gui = gui;
        }
      // The control is in the list with gui set before its table is read, so its loader already
      // sees the GUI it belongs to.
      gui->AddCtrl(control);
      control->gui = gui;
      control->LoadFromLuaTable(L, screen_name, screen);
      control->AfterLoad();
      Link(control, parent, screen);
    } catch (const std::exception& error) {
      // Nested loads wrap again, so a child's failure reads as a chain of "course:" clauses.
      CRUSH("problem loading control \"" + id + "\" kind \"" + kind +
            "\" course: " + inner_message(error));
    }
    previous_kind = kind;
    previous_id = id;
  }
}
