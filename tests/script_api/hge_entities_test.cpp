// The entity and transform functions of the `hge` library: finding the
// entity of a control, the start state and run of the transforms they
// start, their argument errors, and the enter and leave animations that
// controls play during a screen switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/hge_sprite.h"
#include "entities/entity.h"
#include "managers/cursor_manager.h"
#include "support/control_loading_fixture.h"

namespace {

// Every test starts with one control, "box", at x 100 and y 200, holding two entities: "e", placed
// at {10, 20}, and "plain", which has no position. Each test changes them through the `hge`
// functions and reads them back through E().
class HgeEntitiesTest : public ControlLoadingTest {
 protected:
  void SetUp() override {
    ControlLoadingTest::SetUp();
    Load(R"({{id = "box", kind = "box", rect = {100, 200, 50, 50},
              graphics_entities = {
                {id = "e", animation_ex = {name = "still"}, position = {10, 20}},
                {id = "plain", animation_ex = {name = "still"}}}}})");
  }
  // Looks the entity up through the box control on each call, so a test always sees the entity's
  // current state. The result is dereferenced without a check, so the id must be one of those
  // loaded in SetUp.
  std::shared_ptr<Entity> E(const char* id = "e") {
    return Find("box")->FindEntity(id);
  }
  // Advances the box (and so its entities) by `seconds` in `steps` frames.
  void Advance(float seconds, int steps = 1) {
    // Each frame gets an equal share of the time. For example, Advance(1.0f, 4) makes four updates
    // of 0.25 s. Tests use several frames to check that a transform which has already ended is not
    // run again.
    for (int i = 0; i < steps; ++i) Find("box")->Update(seconds / steps);
  }
};

// Set and get are paired for each property. Rotation shows that add_rotation is relative to the
// current angle: 1 + 0.5 reads back as 1.5. Alpha is compared within 0.01 rather than exactly.
TEST_F(HgeEntitiesTest, PropertiesOfAnEntity) {
  Exec(R"(hge.control_ge_set_position("box", "e", 300, 400)
          x, y = hge.control_ge_get_position("box", "e")
          hge.control_ge_set_alpha("box", "e", 0.5)
          alpha = hge.control_ge_get_alpha("box", "e")
          hge.control_ge_set_rotation("box", "e", 1)
          hge.control_ge_add_rotation("box", "e", 0.5)
          rotation = hge.control_ge_get_rotation("box", "e")
          hge.control_ge_set_hide("box", "e", true)
          hidden = tostring(hge.control_ge_get_hide("box", "e")))");
  EXPECT_EQ("300", GlobalText("x"));
  EXPECT_EQ("400", GlobalText("y"));
  EXPECT_NEAR(0.5, std::stod(GlobalText("alpha")), 0.01);
  EXPECT_EQ("1.5", GlobalText("rotation"));
  EXPECT_EQ("true", GlobalText("hidden"));
}

TEST_F(HgeEntitiesTest, MissingEntitiesAndBadArgumentsAreFatal) {
  // A sprite has nothing to restart or finish.
  E("plain")->SetSprite(hgeSprite(0, 0, 0, 1, 1));
  struct Case {
    const char* call;
    const char* message;
  };
  // Three spellings of the missing-entity message are pinned. Each family of functions is expected
  // to produce its own text exactly, so wording changes in the library fail these cases.
  const std::string upper =
      "Can't find graphic entity with id:'nope' for control with id: box";
  const std::string lower =
      "can't find graphic entity with id:'nope' for control with id: box";
  const std::string table =
      "entity should be not NULL entity id: nope in "
      "control: box";
  // Beyond missing entities, the cases pin the following argument checks. restart and finish
  // report the same "can't restart" text. Flat number lists in place of {x, y} pairs are refused
  // for both time lines and points. Alpha key frames must lie within 0 to 1. Leaving out the
  // entity id fails as a nil argument.
  const std::vector<Case> cases = {
      {"hge.control_ge_get_position('box', 'nope')", upper.c_str()},
      {"hge.control_ge_set_position('box', 'nope', 1, 2)", upper.c_str()},
      {"hge.control_ge_get_hotspot('box', 'nope')", upper.c_str()},
      {"hge.control_ge_set_hotspot('box', 'nope', 1, 2)", upper.c_str()},
      {"hge.control_ge_get_alpha('box', 'nope')", lower.c_str()},
      {"hge.control_ge_set_rotation('box', 'nope', 1)", lower.c_str()},
      {"hge.control_ge_remove_transform('box', 'nope')", lower.c_str()},
      {"hge.control_ge_attach_ge('box', 'e', 'box', 'nope')", lower.c_str()},
      {"hge.control_ge_move_to{control_id = 'box', entity_id = 'nope', "
       "points = {{0, 0}}}",
       table.c_str()},
      {"hge.control_ge_alpha_to{control_id = 'box', entity_id = 'nope', "
       "time_line = {{0, 0}}}",
       table.c_str()},
      {"hge.control_ge_restart('box', 'plain')",
       "can't restart graphics entity with id:'plain' for control with id: "
       "box"},
      {"hge.control_ge_finish('box', 'plain')",
       "can't restart graphics entity with id:'plain' for control with id: "
       "box"},
      {"hge.control_ge_rotate_to{control_id = 'box', entity_id = 'e'}",
       "no table 'time_line'"},
      {"hge.control_ge_scale_to{control_id = 'box', entity_id = 'e', "
       "time_line = {1, 2}}",
       "error insize points table. separate x, y in tables."},
      {"hge.control_ge_move_to{control_id = 'box', entity_id = 'e'}",
       "no table 'points'"},
      {"hge.control_move_to{control_id = 'box', points = {1, 2}}",
       "error insize points table. separate x, y in tables."},
      {"hge.control_ge_alpha_to{control_id = 'box', entity_id = 'e', "
       "time_line = {{0, 0}, {1, 1.5}}}",
       "Assert error: error keyFrame.m_value <= 1.f"},
      {"hge.control_alpha_to{control_id = 'box', time_line = {{0, -1}}}",
       "Assert error: error keyFrame.m_value >= 0.f"},
      {"hge.control_ge_sync_with_sound('box', 'e', 'tick', '')",
       "Assert error: NULL ptr. m_entity"},
      {"hge.control_ge_get_alpha('box')", "Nil value occure"},
  };
  // Each call runs alone through ExecFatal, and the message it ended with is compared. Streaming
  // the call names the failing case in the output.
  for (const Case& c : cases) EXPECT_EQ(c.message, ExecFatal(c.call)) << c.call;
}

// Unlike a missing entity, a missing control raises an ordinary script error. pcall catches it and
// the chunk goes on, so both flags read "false".
TEST_F(HgeEntitiesTest, AMissingControlIsAScriptError) {
  Exec(R"(ok = tostring(pcall(hge.control_ge_get_alpha, "nope", "e"))
          ok2 = tostring(pcall(hge.control_move_to, {control_id = "nope",
                                                     points = {{0, 0}}})))");
  EXPECT_EQ("false", GlobalText("ok"));
  EXPECT_EQ("false", GlobalText("ok2"));
}

// The path runs (0,0) to (100,0) to (100,100) at speed 100, so it takes 200 units or 2 s. The
// entity jumps to the first point at once, dropping its loaded x of 10. After 0.5 s it has covered
// 50 units. After 1.5 s it has covered 150 units: 100 across and 50 down, giving (100, 50).
TEST_F(HgeEntitiesTest, MotionStartsAtTheFirstPointAndCallsBackOnce) {
  Run(R"(done = 0 who = ""
         function arrived(control, entity)
           done = done + 1 who = control .. "/" .. entity end)");
  Exec(R"(hge.control_ge_move_to{control_id = "box", entity_id = "e",
            points = {{0, 0}, {100, 0}, {100, 100}}, speed = 100,
            on_finish = "arrived"})");
  EXPECT_FLOAT_EQ(0, E()->GetPosition().x);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(50, E()->GetPosition().x);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(100, E()->GetPosition().x);
  EXPECT_FLOAT_EQ(50, E()->GetPosition().y);
  // Four 0.25 s frames reach the end at 2 s. Later frames must not call back again, because the
  // transform is already gone.
  Advance(1.0f, 4);
  EXPECT_FLOAT_EQ(100, E()->GetPosition().y);
  EXPECT_EQ("1", GlobalText("done"));
  EXPECT_EQ("box/e", GlobalText("who"));
  EXPECT_EQ(0u, E()->GetTransformCount()) << "finished transforms go";
}

// The time line gives 180 at t = 1, so at t = 0.5 the value is 90 degrees, which GetRotation
// reports in radians as π/2.
TEST_F(HgeEntitiesTest, TimeLineAnglesAreDegrees) {
  Exec(R"(hge.control_ge_rotate_to{control_id = "box", entity_id = "e",
            time_line = {{0, 0}, {1, 180}}})");
  Advance(0.5f);
  EXPECT_NEAR(M_PI / 2, E()->GetRotation(), 1e-5);
  // rotate_ex_to places the entity on a circle of radius 10 around the anchor, starting at once at
  // the first key frame. The numbers show that 90 degrees gives (anchor.x + 10, anchor.y) and 0
  // degrees gives (anchor.x, anchor.y − 10).
  Exec(R"(hge.control_ge_rotate_ex_to{control_id = "box", entity_id = "e",
            anchor = {100, 100}, radius = 10, time_line = {{0, 90}, {1, 0}}})");
  EXPECT_NEAR(110, E()->GetPosition().x, 1e-4) << "starts at 90 degrees";
  EXPECT_NEAR(100, E()->GetPosition().y, 1e-4);
  Exec(R"(hge.control_ge_set_rotation_ex{control_id = "box", entity_id = "e",
            rotation = 0, anchor = {100, 100}, radius = 10})");
  EXPECT_NEAR(100, E()->GetPosition().x, 1e-4);
  EXPECT_NEAR(90, E()->GetPosition().y, 1e-4);
}

// A plain remove drops the 100 s fade silently. Passing true first runs it to its end, so the
// callback fires and alpha reaches its last key frame of 1 at once.
TEST_F(HgeEntitiesTest, RemovingTransformsFinishesThemOnlyWhenAsked) {
  Run(R"(done = 0 function faded() done = done + 1 end)");
  Exec(R"(hge.control_ge_alpha_to{control_id = "box", entity_id = "e",
            time_line = {{0, 0}, {100, 1}}, on_finish = "faded"}
          hge.control_ge_remove_transform("box", "e"))");
  EXPECT_EQ("0", GlobalText("done"));
  EXPECT_EQ(0u, E()->GetTransformCount());
  Exec(R"(hge.control_ge_alpha_to{control_id = "box", entity_id = "e",
            time_line = {{0, 0}, {100, 1}}, on_finish = "faded"}
          hge.control_ge_remove_transform("box", "e", true))");
  EXPECT_EQ("1", GlobalText("done"));
  EXPECT_NEAR(1.0f, E()->GetAlpha(), 0.01f) << "the end state is reached";
}

// control_move_to moves the control's rect and carries its entities with it. With the box at x 0,
// entity e reads x 10. control_alpha_to changes the top byte of the control's color. The move
// covers 100 units at speed 100, which takes 1 s, and the callback receives only the control id.
TEST_F(HgeEntitiesTest, ControlsMoveAndFadeWithTheirChildrenAndEntities) {
  Run(R"(moved = "" function moved_cb(id) moved = moved .. id end)");
  Exec(R"(hge.control_move_to{control_id = "box", speed = 100,
            points = {{0, 0}, {0, 100}}, on_finish = "moved_cb"}
          hge.control_alpha_to{control_id = "box",
            time_line = {{0, 0}, {1, 1}}})");
  auto box = Find("box");
  EXPECT_FLOAT_EQ(0, box->rect.x1);
  EXPECT_FLOAT_EQ(10, E()->GetPosition().x) << "entities move along";
  EXPECT_EQ(0u, box->color >> 24);
  Advance(1.0f, 2);
  EXPECT_FLOAT_EQ(100, box->rect.y1);
  EXPECT_EQ(255u, box->color >> 24);
  EXPECT_EQ("box", GlobalText("moved"));
  EXPECT_TRUE(box->GetTransforms().empty());
}

// The cursor functions reach the cursor through the global pointer. Restore clears it when the
// test body is left, so no later test sees a manager that has already been destroyed.
TEST_F(HgeEntitiesTest, CursorCarriesAnEntityAndAttachedEntitiesFollow) {
  CursorManager cursor(&hge);
  g_cursor_manager = &cursor;
  struct Restore {
    ~Restore() { g_cursor_manager = nullptr; }
  } restore;
  // The cursor's entity id reads as an empty string both before anything is attached and after
  // detaching. An entity attached with "same" follows its target's position exactly: moving e to
  // (7, 8) moves plain there too.
  Exec(R"(before = hge.cursor_get_ge_id()
          hge.control_ge_attach_to_mouse("box", "e", "none")
          carried = hge.cursor_get_ge_id()
          hge.cursor_detach_ge()
          after = hge.cursor_get_ge_id()
          hge.control_ge_attach_ge("box", "plain", "box", "e", "same")
          hge.control_ge_set_position("box", "e", 7, 8))");
  EXPECT_EQ("", GlobalText("before"));
  EXPECT_EQ("e", GlobalText("carried"));
  EXPECT_EQ("", GlobalText("after"));
  EXPECT_FLOAT_EQ(7, E("plain")->GetPosition().x);
  EXPECT_FLOAT_EQ(8, E("plain")->GetPosition().y);
}

// The three time lines are empty, out of time order (t = 1 before t = 0) and NaN (0/0 in Lua).
// None of them raises an error. After one short frame the transform is simply gone, and speed 0
// ends a move in the same way.
TEST_F(HgeEntitiesTest, BadTimeLinesEndTheTransformAtOnce) {
  for (const char* time_line :
       {"{}", "{{1, 0.5}, {0, 1}}", "{{0, 0/0}, {1, 1}}"}) {
    Exec(std::string("hge.control_ge_scale_to{control_id = 'box', "
                     "entity_id = 'e', time_line = ") +
         time_line + "}");
    Advance(0.01f);
    EXPECT_EQ(0u, E()->GetTransformCount()) << time_line;
  }
  Exec(R"(hge.control_ge_move_to{control_id = "box", entity_id = "e",
            points = {{1, 2}, {3, 4}}, speed = 0})");
  Advance(0.01f);
  EXPECT_EQ(0u, E()->GetTransformCount()) << "zero speed";
}

// Enter and leave animations of a screen switch.
class StageAnimationTest : public ControlLoadingTest {};

// The animation points are offsets from the control's loaded rect (100, 50). The enter animation
// starts at x1 = 100 − 100 = 0 and reaches 100 after 1 s at speed 100. "hidden" would take 100 s
// at speed 1, but being hidden it is not waited for. "still" has no animations at all.
TEST_F(StageAnimationTest, ControlsSlideInAndOutAndComeBackForTheNextEntry) {
  Load(R"({{id = "b", kind = "box", rect = {100, 50, 10, 10},
            enter_animation = {points = {{-100, 0}, {0, 0}}, speed = 100},
            leave_animation = {points = {{0, 0}, {0, 50}}, speed = 100,
                               time_line = {{0, 1}, {0.5, 0}}}},
           {id = "still", kind = "box", rect = {0, 0, 1, 1}},
           {id = "hidden", kind = "box", rect = {0, 0, 1, 1},
            enter_animation = {points = {{-100, 0}, {0, 0}}, speed = 1}}})");
  Find("hidden")->SetHide(true);
  auto b = Find("b");
  screen_->LoadResources(0.0f);
  EXPECT_FLOAT_EQ(0, b->rect.x1) << "the enter animation's first point";
  EXPECT_FALSE(screen_->AnimationEnter(0.5f));
  EXPECT_FLOAT_EQ(50, b->rect.x1);
  EXPECT_TRUE(screen_->AnimationEnter(0.5f))
      << "done once the moving control arrives; hidden ones are not waited";
  EXPECT_FLOAT_EQ(100, b->rect.x1);

  // The leave animation moves down 50 units at speed 100 and fades alpha from 1 to 0 over 0.5 s.
  // At 0.25 s the control is halfway: y 75.
  screen_->StartLeaveAnimation();
  EXPECT_FALSE(screen_->AnimationLeave(0.25f));
  EXPECT_FLOAT_EQ(75, b->rect.y1);
  EXPECT_TRUE(screen_->AnimationLeave(0.25f));
  EXPECT_FLOAT_EQ(100, b->rect.y1);
  EXPECT_EQ(0u, b->color >> 24);

  // Loading again puts the control back at its enter start (x 0), at its loaded y of 50 and at
  // full alpha. The offset of +50 and the fade from the last leave are both undone.
  screen_->LoadResources(0.0f);
  EXPECT_FLOAT_EQ(0, b->rect.x1);
  EXPECT_FLOAT_EQ(50, b->rect.y1) << "back in its place before entering";
  EXPECT_EQ(255u, b->color >> 24);
}

// A negative speed does not hold up the switch: the enter reports done on its first frame and the
// control stays at x 100. A move of 1e6 units with no speed given is still removed by
// FreeResources, which also reports done at once.
TEST_F(StageAnimationTest, TransformsThatCannotEndDoNotHoldTheSwitch) {
  Load(R"({{id = "b", kind = "box", rect = {100, 50, 10, 10},
            enter_animation = {points = {{-100, 0}, {0, 0}}, speed = -5}}})");
  screen_->LoadResources(0.0f);
  EXPECT_TRUE(screen_->AnimationEnter(0.02f));
  EXPECT_FLOAT_EQ(100, Find("b")->rect.x1) << "a bad speed does not move it";
  Exec(R"(hge.control_move_to{control_id = "b", points = {{0, 0}, {1e6, 0}}})");
  EXPECT_TRUE(screen_->FreeResources(0.02f));
  EXPECT_TRUE(Find("b")->GetTransforms().empty())
      << "freeing the screen cuts what would run for days";
}

}  // namespace
