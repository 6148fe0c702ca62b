// The control factory: the kind table, the order of the GUI list, screen
// registration and the wrapping of loading errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/globals.h"
#include "controls/control_factory.h"
#include "controls/hint_ex.h"
#include "support/control_loading_fixture.h"

namespace {

using FactoryTest = ControlLoadingTest;

// Children are inserted right after their parent, depth first, and share its GUI.
TEST_F(FactoryTest, ChildrenFollowTheirParentInTheGuiList) {
  Load(R"({{id = "a", kind = "box", controls = {{id = "a1", kind = "box"},
                                                {id = "a2", kind = "box"}}},
           {id = "b", kind = "box"}})");
  std::vector<int> expected;
  // The expected order is built from the loaded controls' own ids, looked up by name.
  for (const char* id : {"a", "a1", "a2", "b"}) {
    ASSERT_TRUE(Find(id)) << id;
    expected.push_back(Find(id)->id);
  }
  std::vector<int> order;
  for (const auto& object : Gui().GetCtrls()) order.push_back(object->id);
  EXPECT_EQ(expected, order);
  EXPECT_EQ(&Gui(), Find("a2")->gui);
}

TEST_F(FactoryTest, EveryKindOfTheTableIsKnown) {
  const char* kinds[] = {"button",
                         "transform_button",
                         "slider",
                         "check",
                         "label",
                         "image",
                         "input",
                         "dialog",
                         "hint_ex",
                         "hint",
                         "progress",
                         "post_render",
                         "number",
                         "video",
                         "area",
                         "light_render",
                         "entity_holder",
                         "reach_entity_holder",
                         "interactive_items_panel",
                         "search_items_panel",
                         "list",
                         "interactive_item_render"};
  // Each kind loads with no other fields; it may still fail for other reasons, but never as an
  // unknown kind.
  for (const char* kind : kinds) {
    std::string error = LoadError(std::string("{{id = \"k_") + kind +
                                  "\", kind = \"" + kind + "\"}}");
    EXPECT_EQ(std::string::npos, error.find("unknown kind")) << error;
  }
  // With its creator removed, slider fails with a separate not-available message.
  SetControlCreator("slider", nullptr);
  EXPECT_EQ(
      "problem loading control \"s\" kind \"slider\" course: control kind "
      "'slider' is not available yet, on screen: menu.",
      LoadError(R"({{id = "s", kind = "slider"}})"));
}

TEST_F(FactoryTest, LoadingErrorsNameTheControlAndEndWithTheCause) {
  struct Case {
    const char* list;
    const char* message;
  };
  // Nested errors wrap from the outer control inward, a control without id shows as "", the
  // control index is 1-based, and "previous control" names the last table loaded, empty when there
  // is none.
  const Case cases[] = {
      {R"({{id = "q", kind = "spinner"}})",
       "problem loading control \"q\" kind \"spinner\" course: unknown kind "
       "of control - 'spinner' on screen: menu."},
      {R"({{id = "q"}})",
       "problem loading control \"q\" kind \"\" course: unknown kind of "
       "control - '' on screen: menu."},
      {R"({{id = "p", kind = "box", controls = {
             {id = "c", kind = "box", controls = {{kind = "box"}}}}}})",
       "problem loading control \"p\" kind \"box\" course: problem loading "
       "control \"c\" kind \"box\" course: problem loading control \"\" kind "
       "\"box\" course: no id element."},
      {R"({{id = "a", kind = "box"}, {id = "a", kind = "box"}})",
       "problem loading control \"a\" kind \"box\" course: second id: a in "
       "screen: menu"},
      {R"({{id = "a", kind = "box"}, 5})",
       "control not table. Index of control: 2 on screen with id:menu "
       "previous control kind: box id = a"},
      {R"({"first"})",
       "control not table. Index of control: 1 on screen with id:menu "
       "previous control kind:  id = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(c.message, LoadError(c.list));
    // A fresh screen per case keeps ids from one case from clashing with the next.
    screen_ = std::make_shared<TestScreen>("menu");
  }
}

// A list `depth` controls deep, each the only child of the one before.
std::string Nested(int depth) {
  // The list is built inside Lua, with ids c1 up to c<depth>.
  return "(function() local root = {} local list = root for i = 1, " +
         std::to_string(depth) +
         " do local c = {id = 'c' .. i, kind = 'box', controls = {}} "
         "list[1] = c list = c.controls end return root end)()";
}

TEST_F(FactoryTest, DeepOrSelfContainingTablesStopWithAClearError) {
  // One level under the limit loads, and its deepest id is c31, matching the limit of 32 in the
  // message.
  Load(Nested(static_cast<int>(kMaxControlDepth) - 1));
  EXPECT_TRUE(Find("c31"));

  // At the limit and far beyond it, up to 5000 levels, loading stops with the same depth message.
  for (int depth : {static_cast<int>(kMaxControlDepth), 200, 5000}) {
    screen_ = std::make_shared<TestScreen>("menu");
    std::string error = LoadError(Nested(depth));
    EXPECT_NE(std::string::npos,
              error.find("course: controls nested deeper than 32 levels on "
                         "screen: menu."))
        << depth << ": " << error.substr(0, 200);
  }

  screen_ = std::make_shared<TestScreen>("menu");
  // A table that lists itself among its own controls is reported instead of loaded.
  std::string error = LoadError(
      "(function() local c = {id = 'loop', kind = 'box'} c.controls = {c} "
      "return {c} end)()");
  EXPECT_NE(std::string::npos,
            error.find("controls table contains itself on screen: menu."))
      << error;
  // After these errors the Lua stack is empty again.
  EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(FactoryTest, ExtendedHintsStartHiddenAndClear) {
  // A hidden hint's x of 40 reads as 10040, and its colour has zero alpha.
  Load(R"({{id = "h", kind = "hint_ex", rect = {40, 0, 1, 1},
            on_show_event = {"SHOW_H"}, on_hide_event = {"HIDE_H"}}})");
  auto h = Find("h");
  EXPECT_FALSE(h->bVisible);
  EXPECT_FLOAT_EQ(10040, h->rect.x1);
  EXPECT_EQ(0x00FFFFFFu, h->color);
}

// A screen built from its script file loads its "controls" list.
class ScreenTableTest : public ControlLoadingTest {
 protected:
  void TearDown() override {
    std::remove(path_.c_str());
    ControlLoadingTest::TearDown();
  }
  // The file name carries the run's random seed so separate runs do not share a file; TearDown
  // deletes it.
  std::string path_ =
      std::string(BINARY_DIR) + "/factory_screen_" +
      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
      ".lua";
};

TEST_F(ScreenTableTest, ScreensLoadTheirControls) {
  // The script defines a global table named after the screen id, and its controls list is loaded:
  // three controls counting the child.
  std::ofstream(path_) << R"(room = {controls = {
      {id = "a", kind = "box", rect = {1, 2, 3, 4}},
      {id = "b", kind = "box", controls = {{id = "c", kind = "box"}}}}})";
  TestFileScreen screen(path_, "room");
  EXPECT_EQ(3u, screen.GetGui()->GetCtrls().size());
  int a = screen.GetControlId("a");
  ASSERT_NE(-1, a);
  auto* control = dynamic_cast<AControl*>(screen.GetGui()->GetCtrl(a));
  ASSERT_NE(nullptr, control);
  EXPECT_EQ("room", control->GetScreenName());
  // rect {1, 2, 3, 4} gives x2 of 4, the x of 1 plus the width of 3.
  EXPECT_FLOAT_EQ(4, control->rect.x2);
  EXPECT_NE(-1, screen.GetControlId("c"));
  EXPECT_EQ(0, lua_gettop(L));

  std::ofstream(path_) << R"(bad = {controls = {{id = "a", kind = "zz"}}})";
  std::string message =
      MessageOf(FatalText([&] { TestFileScreen bad(path_, "bad"); }));
  // The screen's error starts with its file path and goes on to the control's own error.
  EXPECT_EQ(0u, message.find("error loading screen \"" + path_ + "\" course: "))
      << message;
  const std::string cause =
      "problem loading control \"a\" kind \"zz\" course: unknown kind of "
      "control - 'zz' on screen: bad.";
  EXPECT_NE(std::string::npos, message.find(cause)) << message;
  EXPECT_EQ(0, lua_gettop(L));
}

}  // namespace
