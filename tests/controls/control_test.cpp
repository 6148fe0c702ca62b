// The control base: loading the common keys, ids, children, hiding by
// parking, colours, events with the location check, per-frame lists and
// the descriptive text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/icontrol_effect.h"
#include "entities/itransform.h"
#include "entities/sync_entity.h"
#include "support/control_loading_fixture.h"

namespace {

using ControlTest = ControlLoadingTest;

// Tables give a rect as x, y, width, height, but a control stores corners, so the expected values
// here are corners.
void ExpectRect(const AControl& control, float x1, float y1, float x2,
                float y2) {
  EXPECT_FLOAT_EQ(x1, control.rect.x1);
  EXPECT_FLOAT_EQ(y1, control.rect.y1);
  EXPECT_FLOAT_EQ(x2, control.rect.x2);
  EXPECT_FLOAT_EQ(y2, control.rect.y2);
}

// rect {1, 2, 3, 4} becomes the corners (1, 2) and (4, 6). The colour string is read as hex ARGB.
// A box loads as static and disabled, on the screen it was loaded for.
TEST_F(ControlTest, CommonKeysAreRead) {
  Load(R"({{id = "a", kind = "box", rect = {1, 2, 3, 4}, param = "p",
            is_container = true, color = "0x80FF0000"}})");
  auto a = Find("a");
  ASSERT_TRUE(a);
  ExpectRect(*a, 1, 2, 4, 6);
  EXPECT_EQ("p", a->GetParam());
  EXPECT_TRUE(a->IsContainer());
  EXPECT_EQ(0x80FF0000u, a->color);
  EXPECT_EQ("menu", a->GetScreenName());
  EXPECT_TRUE(a->bStatic);
  EXPECT_FALSE(a->bEnabled);
}

// Ids are numbered in load order starting at 1024 or above. An id_in_cpp of 0 or -1 still takes
// the next number (a+1, a+2), while 7 is kept as given.
TEST_F(ControlTest, AutomaticIdsUnlessTheTableGivesOne) {
  Load(R"({{id = "a", kind = "box"}, {id = "b", kind = "box", id_in_cpp = 0},
           {id = "c", kind = "box", id_in_cpp = -1},
           {id = "d", kind = "box", id_in_cpp = 7}})");
  int a = Find("a")->id;
  EXPECT_GE(a, 1024);
  EXPECT_EQ(a + 1, Find("b")->id);
  EXPECT_EQ(a + 2, Find("c")->id);
  EXPECT_EQ(7, Find("d")->id);
}

TEST_F(ControlTest, LoaderErrors) {
  struct Case {
    const char* table;
    const char* cause;
  };
  const Case cases[] = {
      {R"({kind = "box"})", "no id element."},
      {R"({id = "x"})", "no 'kind' element in table."},
      {R"({id = "x", kind = "box", on_event = {}})",
       "can't find 'event_names' element."},
  };
  // Each broken table must give its own fatal cause, and the loader must leave the table on the
  // stack (top 1), so the stack is reset before the next case.
  for (const Case& c : cases) {
    ASSERT_EQ(0, luaL_dostring(L, (std::string("return ") + c.table).c_str()));
    BoxControl box;
    EXPECT_EQ(
        c.cause,
        MessageOf(FatalText([&] { box.LoadFromLuaTable(L, "menu", nullptr); })))
        << c.table;
    EXPECT_EQ(1, lua_gettop(L)) << "the table stays on top";
    lua_settop(L, 0);
  }
  // A kind the control does not have, and values of the wrong type.
  ASSERT_EQ(0, luaL_dostring(L, R"(return {id = "x", kind = "label"})"));
  BoxControl box;
  EXPECT_EQ(
      "kind is not 'box'.",
      MessageOf(FatalText([&] { box.LoadFromLuaTable(L, "menu", nullptr); })));
  lua_settop(L, 0);
  // Keys of the wrong type all fail with the same message, reported by AControl::LoadFromLuaTable.
  for (const char* table :
       {R"({id = {}, kind = "box"})", R"({id = "x", kind = true})",
        R"({id = "x", kind = "box", on_event = {event_names = {{}}}})"}) {
    ASSERT_EQ(0, luaL_dostring(L, (std::string("return ") + table).c_str()));
    std::string fatal =
        FatalText([&] { box.LoadFromLuaTable(L, "menu", nullptr); });
    EXPECT_EQ("Nil value occure", MessageOf(fatal)) << table;
    EXPECT_EQ("AControl::LoadFromLuaTable", ReporterOf(fatal)) << table;
    lua_settop(L, 0);
  }
  lua_pushnumber(L, 1);
  EXPECT_EQ(
      "not table on top of stack.",
      MessageOf(FatalText([&] { box.LoadFromLuaTable(L, "menu", nullptr); })));
}

// Each rect is offset by its parent's corner. c lands at (100+10, 200+10) with size 50x20, which
// gives (110, 210, 160, 230). g then lands at (110+1, 210+2), which gives (111, 212, 114, 216).
TEST_F(ControlTest, ChildRectIsRelativeToItsParent) {
  Load(R"({{id = "p", kind = "box", rect = {100, 200, 300, 100}, controls = {
              {id = "c", kind = "box", rect = {10, 10, 50, 20}, controls = {
                 {id = "g", kind = "box", rect = {1, 2, 3, 4}}}}}}})");
  auto parent = Find("p");
  auto child = Find("c");
  ExpectRect(*child, 110, 210, 160, 230);
  ExpectRect(*Find("g"), 111, 212, 114, 216);
  EXPECT_EQ(parent.get(), child->GetParent());
  ASSERT_EQ(1u, parent->GetChildren().size());
  EXPECT_EQ(child.get(), parent->GetChildren()[0]);
  // Moving the parent carries the whole tree; SetPosition aims the corner.
  parent->SetPosition(0, 0);
  ExpectRect(*child, 10, 10, 60, 30);
  ExpectRect(*Find("g"), 11, 12, 14, 16);
  // SetRect moves nothing else.
  parent->SetRect(hgeRect(5, 5, 6, 6));
  ExpectRect(*child, 10, 10, 60, 30);
}

// Entities start at the control's top-left corner, and sync = true makes a SyncEntity. When two
// entities share an id, FindEntity returns the later one. Move shifts the entities by the same
// amount as the control.
TEST_F(ControlTest, EntitiesArePlacedInsideTheControlAndFollowIt) {
  Load(R"({{id = "p", kind = "box", rect = {100, 50, 10, 10},
            graphics_entities = {{id = "e", animation_ex = {name = "still"}},
                                 {id = "s", animation_ex = {name = "still"}, sync = true},
                                 {id = "e", animation_ex = {name = "still"}}}}})");
  auto p = Find("p");
  ASSERT_EQ(3u, p->GetEntities().size());
  EXPECT_TRUE(std::dynamic_pointer_cast<SyncEntity>(p->GetEntities()[1]));
  auto e = p->FindEntity("e");
  EXPECT_EQ(p->GetEntities()[2], e) << "the last entity of that name";
  EXPECT_EQ(p.get(), e->GetOwner());
  EXPECT_FLOAT_EQ(100, e->GetPosition().x);
  EXPECT_FLOAT_EQ(50, e->GetPosition().y);
  p->Move(5, -5);
  EXPECT_FLOAT_EQ(105, e->GetPosition().x);
  EXPECT_FLOAT_EQ(45, e->GetPosition().y);
  EXPECT_EQ(nullptr, p->FindEntity("missing"));
}

// Loading a control whose entity reuses the id of a control already on the screen fails, and the
// message names the loading control, its kind and the clashing id.
TEST_F(ControlTest, EntityNamedLikeAControlOfTheScreenIsFatal) {
  Load(R"({{id = "door", kind = "box"}})");
  EXPECT_EQ(
      "problem loading control \"frame\" kind \"box\" course: entity with "
      "id:door collide with control with this id.",
      LoadError(R"({{id = "frame", kind = "box",
                     graphics_entities = {{id = "door", animation_ex = {name = "still"}}}}})"));
}

// Hiding parks a control by adding 10000 to its x, and only the first hide moves it. Non-container
// children are parked and made invisible too, containers keep their flag, and entities are hidden.
// Showing reverses all of this, and a second show moves nothing.
TEST_F(ControlTest, HidingParksOnceAndShowingReturns) {
  Load(R"({{id = "p", kind = "box", rect = {100, 20, 10, 10},
            graphics_entities = {{id = "e", animation_ex = {name = "still"}}}, controls = {
              {id = "c", kind = "box"},
              {id = "box", kind = "box", is_container = true}}}})");
  auto p = Find("p");
  auto child = Find("c");
  auto container = Find("box");
  p->SetHide(true);
  EXPECT_FLOAT_EQ(10100, p->rect.x1);
  p->SetHide(true);
  EXPECT_FLOAT_EQ(10100, p->rect.x1) << "hiding twice moves once";
  EXPECT_FALSE(p->bVisible);
  EXPECT_FALSE(child->bVisible);
  EXPECT_FLOAT_EQ(10100, child->rect.x1);
  EXPECT_TRUE(container->bVisible) << "containers keep their visibility";
  EXPECT_TRUE(p->FindEntity("e")->IsHidden());
  p->SetHide(false);
  EXPECT_FLOAT_EQ(100, p->rect.x1);
  EXPECT_FLOAT_EQ(100, child->rect.x1);
  EXPECT_TRUE(p->bVisible);
  EXPECT_TRUE(child->bVisible);
  EXPECT_FALSE(p->FindEntity("e")->IsHidden());
  p->SetHide(false);
  EXPECT_FLOAT_EQ(100, p->rect.x1);
}

// A hint becomes the parent's attached control rather than a child, and it starts invisible beyond
// kParkedX. Hovering shows it at its own x of 0, not offset by the parent's 10. Leaving the
// parent, or hiding it, makes the hint invisible again.
TEST_F(ControlTest, HintIsAttachedHiddenAndShownWhileHovered) {
  Load(R"({{id = "p", kind = "box", rect = {10, 10, 10, 10}, controls = {
              {id = "tip", kind = "hint", rect = {0, 20, 50, 10}},
              {id = "c", kind = "box"}}}})");
  auto p = Find("p");
  auto tip = Find("tip");
  EXPECT_EQ(tip, p->GetAttachedControl());
  EXPECT_EQ(1u, p->GetChildren().size()) << "a hint is no child";
  EXPECT_FALSE(tip->bVisible);
  EXPECT_GT(tip->rect.x1, AControl::kParkedX);
  p->MouseOver(true);
  EXPECT_TRUE(tip->bVisible);
  EXPECT_FLOAT_EQ(0, tip->rect.x1);
  p->MouseOver(false);
  EXPECT_FALSE(tip->bVisible);
  p->MouseOver(true);
  p->SetHide(true);
  EXPECT_FALSE(tip->bVisible);
}

// SetColor reaches children and entities. SetAlpha replaces only the top byte: 0.5 times 255 gives
// 127.5, truncated to 0x7F. Values above 1 clamp to 0xFF and values below 0 clamp to 0x00. The
// render offset also reaches children.
TEST_F(ControlTest, ColourAndAlphaGoDownTheTree) {
  Load(R"({{id = "p", kind = "box",
            graphics_entities = {{id = "e", animation_ex = {name = "still"}}},
            controls = {{id = "c", kind = "box"}}}})");
  auto p = Find("p");
  p->SetColor(0x11223344);
  EXPECT_EQ(0x11223344u, Find("c")->color);
  EXPECT_EQ(0x11223344u, p->FindEntity("e")->GetColor());
  p->SetAlpha(0.5f);
  EXPECT_EQ(0x7F223344u, p->color);
  EXPECT_EQ(0x7F223344u, Find("c")->color);
  p->SetAlpha(2.0f);
  EXPECT_EQ(0xFF223344u, p->color) << "alpha stays within one byte";
  p->SetAlpha(-1.0f);
  EXPECT_EQ(0x00223344u, p->color);
  p->SetRenderOffset(hgeRect(3, 4, 0, 0));
  EXPECT_FLOAT_EQ(4, Find("c")->GetRenderOffset().y1);
}

// With check_location set, a handler runs only while the control's own screen is shown. On
// "other", only b fires; on "menu", both fire. A handler may be given as a function or as its
// global name.
TEST_F(ControlTest, EventsReachTheHandlerOnlyOnTheControlsScreen) {
  Run(R"(calls = ""
         function on_box_event(name, param) calls = calls .. name .. param .. ";" end)");
  Load(R"({{id = "a", kind = "box", on_event = {event_names = {"ping"},
             handler = on_box_event, check_location = true}},
           {id = "b", kind = "box", on_event = {event_names = {"ping"},
             handler = "on_box_event"}}})");
  EXPECT_TRUE(Find("a")->ChecksLocation());
  Show("other");
  harness_.player->DispatchEvent(Event("ping", "1"));
  EXPECT_EQ("ping1;", GlobalText("calls")) << "only the unchecked control";
  Show("menu");
  harness_.player->DispatchEvent(Event("ping", "2"));
  EXPECT_EQ("ping1;ping2;ping2;", GlobalText("calls"));
  // An event the control never registered is a fault of its kind.
  EXPECT_EQ("can't find event name 'pong'.",
            MessageOf(FatalText([&] { Box("a")->OnEvent(Event("pong")); })));
  // A dropped control stops listening.
  Gui().Clear();
  harness_.player->DispatchEvent(Event("ping", "3"));
  EXPECT_EQ("ping1;ping2;ping2;", GlobalText("calls"));
}

// ToString shows the rect as x, y, width, height, the parent offset in braces, the flags as 0 or
// 1, and the colour in lowercase hex. c's rect is (10+5, 20+6) with its own size.
TEST_F(ControlTest, ToStringDescribesTheControl) {
  Load(R"({{id = "p", kind = "box", rect = {10, 20, 30, 40}, param = "x y",
            controls = {{id = "c", kind = "box", rect = {5, 6, 1.5, 2},
                         color = "0x0A0B0C0D"}}}})");
  EXPECT_EQ(
      "id = \"p\"\nkind = \"box\"\nrect = {10, 20, 30, 40}\n"
      "parent = {0 ,0}\nbStatic = 1\nbEnabled = 0\nbVisible = 1\n"
      "color = ffffffff\nparam = x y\n",
      Find("p")->ToString());
  auto c = Find("c");
  c->bEnabled = true;
  EXPECT_EQ(
      "id = \"c\"\nkind = \"box\"\nrect = {15, 26, 1.5, 2}\n"
      "parent = {5 ,6}\nbStatic = 1\nbEnabled = 1\nbVisible = 1\n"
      "color = abcd\nparam = \n",
      c->ToString());
}

// Reports finished once Update has been called as many times as the count given.
class CountingTransform : public ITransform {
 public:
  explicit CountingTransform(int steps) : steps_(steps) {}
  void Reset() override {}
  void Update(float) override { --steps_; }
  void OnFinish() override {}
  bool IsFinished() const override { return steps_ <= 0; }

 private:
  int steps_;
};

// Stays alive until Update has been called the given number of times, and counts its renders.
class CountingEffect : public IControlEffect {
 public:
  explicit CountingEffect(int frames) : frames_(frames) {}
  void Update(float) override { --frames_; }
  void Render() override { ++renders; }
  bool IsAlive() const override { return frames_ > 0; }
  int renders = 0;

 private:
  int frames_;
};

// Each Update steps every transform and effect and then drops the finished or dead ones. After the
// first Update, the one-step transform and the one-frame effect are gone, so Render draws only the
// surviving effect. Clear and detach empty both lists without any updates.
TEST_F(ControlTest, UpdateDropsFinishedTransformsAndDeadEffects) {
  BoxControl box;
  box.AddTransform(std::make_shared<CountingTransform>(1));
  box.AddTransform(std::make_shared<CountingTransform>(2));
  auto effect = std::make_shared<CountingEffect>(2);
  box.AttachEffect(effect);
  box.AttachEffect(std::make_shared<CountingEffect>(1));
  box.Update(0.1f);
  EXPECT_EQ(1u, box.GetTransforms().size());
  EXPECT_EQ(1u, box.GetEffectCount());
  box.Render();
  EXPECT_EQ(1, effect->renders);
  box.Update(0.1f);
  EXPECT_TRUE(box.GetTransforms().empty());
  EXPECT_EQ(0u, box.GetEffectCount());
  box.AddTransform(std::make_shared<CountingTransform>(5));
  box.AttachEffect(std::make_shared<CountingEffect>(5));
  box.ClearTransforms();
  box.DetachEffects();
  EXPECT_TRUE(box.GetTransforms().empty());
  EXPECT_EQ(0u, box.GetEffectCount());
}

// OnTransformStep calls the control's on_transform with its id and then does the same for its
// children, giving "p;c;". OnTransformFinished calls the named function with the control's id.
TEST_F(ControlTest, TransformCallbacksCallScripts) {
  Run(R"(steps = "" finished = ""
         function on_step(id) steps = steps .. id .. ";" end
         function on_done(id) finished = id end)");
  Load(R"({{id = "p", kind = "box", on_transform = on_step, controls = {
              {id = "c", kind = "box", on_transform = "on_step"}}}})");
  Find("p")->OnTransformStep();
  EXPECT_EQ("p;c;", GlobalText("steps"));
  Find("p")->OnTransformFinished("on_done");
  EXPECT_EQ("p", GlobalText("finished"));
}

using ControlScriptTest = ControlLoadingTest;

// A hidden control still reports its shown place (100, 50). set_position while parked keeps it
// parked at 10200 and carries child c to 10200+1. set_rect while parked moves only the control, to
// 10005. Showing it then gives corners (5, 6) and (5+7, 6+8).
TEST_F(ControlScriptTest, ParkedControlsReportAndKeepTheirShownPlace) {
  Load(R"({{id = "a", kind = "box", rect = {100, 50, 20, 10},
            controls = {{id = "c", kind = "box", rect = {1, 1, 1, 1}}}}})");
  Exec(R"(hge.control_set_hide("a", true)
          x, y = hge.control_get_position("a")
          hidden = tostring(hge.control_get_hide("a"))
          hge.control_set_position("a", 200, 60)
          rx, ry, rw, rh = hge.control_get_rect("a"))");
  EXPECT_EQ("100", GlobalText("x"));
  EXPECT_EQ("50", GlobalText("y"));
  EXPECT_EQ("true", GlobalText("hidden"));
  EXPECT_FLOAT_EQ(10200, Find("a")->rect.x1) << "still parked";
  EXPECT_FLOAT_EQ(10201, Find("c")->rect.x1) << "children move along";
  EXPECT_EQ("200", GlobalText("rx"));
  EXPECT_EQ("60", GlobalText("ry"));
  EXPECT_EQ("20", GlobalText("rw"));
  EXPECT_EQ("10", GlobalText("rh"));
  Exec(R"(hge.control_set_rect("a", 5, 6, 7, 8))");
  EXPECT_FLOAT_EQ(10005, Find("a")->rect.x1);
  EXPECT_FLOAT_EQ(10201, Find("c")->rect.x1) << "children stay";
  Exec(R"(hge.control_set_hide("a", false))");
  auto a = Find("a");
  EXPECT_FLOAT_EQ(5, a->rect.x1);
  EXPECT_FLOAT_EQ(6, a->rect.y1);
  EXPECT_FLOAT_EQ(12, a->rect.x2);
  EXPECT_FLOAT_EQ(14, a->rect.y2);
}

TEST_F(ControlScriptTest, ColourChannelsAreTruncatedToBytes) {
  Load(R"({{id = "a", kind = "box", controls = {{id = "c", kind = "box"}}}})");
  Exec(R"(hge.control_set_color("a", 1, 0.5, 0, 0.25)
          a, r, g, b = hge.control_get_color("a"))");
  EXPECT_EQ(0xFF7F003Fu, Find("a")->color);
  EXPECT_EQ(0xFF7F003Fu, Find("c")->color);
  lua_getglobal(L, "a");
  lua_getglobal(L, "r");
  lua_getglobal(L, "g");
  lua_getglobal(L, "b");
  EXPECT_DOUBLE_EQ(1.0, lua_tonumber(L, -4));
  EXPECT_NEAR(127.0 / 255.0, lua_tonumber(L, -3), 1e-6);
  EXPECT_DOUBLE_EQ(0.0, lua_tonumber(L, -2));
  EXPECT_NEAR(63.0 / 255.0, lua_tonumber(L, -1), 1e-6);
  lua_settop(L, 0);
  EXPECT_EQ("Incorrect parameters count.",
            ExecFatal(R"(hge.control_set_color("a", 1, 0.5, 0))"));
  EXPECT_EQ("Incorrect parameters count.",
            ExecFatal(R"(hge.control_set_color("a", 1, 0.5, 0, 0, 0))"));
}

// set_visible changes only the flag. The numeric param comes back as the text "42". A left press
// on a box reports unhandled.
TEST_F(ControlScriptTest, FlagsParamAndText) {
  Load(R"({{id = "a", kind = "box", rect = {10, 20, 30, 40}}})");
  Exec(R"(hge.control_set_enable("a", true)
          hge.control_set_visible("a", false)
          enabled = tostring(hge.control_get_enable("a"))
          visible = tostring(hge.control_get_visible("a"))
          hge.control_set_param("a", 42)
          param = hge.control_get_param("a")
          text = hge.control_to_string("a")
          pressed = tostring(hge.control_mouse_l_button("a", true)))");
  auto a = Find("a");
  EXPECT_TRUE(a->bEnabled);
  EXPECT_FALSE(a->bVisible);
  EXPECT_FLOAT_EQ(10, a->rect.x1) << "the visible flag alone moves nothing";
  EXPECT_EQ("true", GlobalText("enabled"));
  EXPECT_EQ("false", GlobalText("visible"));
  EXPECT_EQ("42", GlobalText("param"));
  EXPECT_EQ(a->ToString(), GlobalText("text"));
  EXPECT_NE(std::string::npos, GlobalText("text").find(
                                   "rect = {10, 20, 30, 40}\nparent = {0 ,0}"));
  EXPECT_EQ("false", GlobalText("pressed"));
}

// Both script calls empty their lists at once, without waiting for the transforms or effects to
// finish.
TEST_F(ControlScriptTest, ListsAreClearedByScripts) {
  Load(R"({{id = "a", kind = "box"}})");
  auto a = Find("a");
  a->AddTransform(std::make_shared<CountingTransform>(3));
  a->AttachEffect(std::make_shared<CountingEffect>(3));
  Exec(R"(hge.control_clear_transformations("a")
          hge.control_detach_magic_particles("a"))");
  EXPECT_TRUE(a->GetTransforms().empty());
  EXPECT_EQ(0u, a->GetEffectCount());
}

// control_set_hide with an unknown id raises a Lua error that pcall catches. The position and rect
// calls fail fatally instead, and set_position with no arguments reports a nil value.
TEST_F(ControlScriptTest, MissingControlsAreScriptOrFatalErrorsByFunction) {
  Exec(R"(ok, message = pcall(hge.control_set_hide, "nope", true)
          ok = tostring(ok))");
  EXPECT_EQ("false", GlobalText("ok"));
  EXPECT_NE(std::string::npos,
            GlobalText("message").find(
                "can't find control with id:'nope and type: AControl'. on "
                "screen: 'menu'.'"))
      << GlobalText("message");
  for (const char* call :
       {"hge.control_get_position('nope')", "hge.control_get_rect('nope')",
        "hge.control_set_rect('nope', 1, 2, 3, 4)"})
    EXPECT_EQ("can't find control with id:'nope'.", ExecFatal(call)) << call;
  EXPECT_EQ("Nil value occure", ExecFatal("hge.control_set_position()"));
}

}  // namespace
