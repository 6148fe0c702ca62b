/*
 * Tests the cursor manager on a fake engine that records drawn quads, mouse position and engine
 * flags. Parameterised cases check how a cursor name maps to a system cursor code. Fixture tests
 * add drawn cursors in idle-replay or click-replay mode, select them by name, drive Update and
 * Render, and inspect the animation frame, the quads and the engine states. The last tests carry
 * an entity or an item and check where it is drawn and how far it may go.
 */
#include <gtest/gtest.h>

#include "controls/acontrol.h"
#include "engine/hge_sprite.h"
#include "entities/entity.h"
#include "managers/entity_manager.h"
#include "support/cursor_fixture.h"

namespace {

// One row per name, with the code the lookup must return, or 0 when no table text is found.
struct SystemCursorCase {
  const char* name;
  int cursor;
};

class SystemCursorNames : public ::testing::TestWithParam<SystemCursorCase> {};

// Longer names win over their prefixes because the table is tried from
// its last row up.
TEST_P(SystemCursorNames, MatchTheLastRowContainedInTheName) {
  EXPECT_EQ(GetParam().cursor, CursorManager::SystemCursorFor(GetParam().name))
      << GetParam().name;
}

// "drag_sizeall" and "hand_over_button" match by containment, not by whole name; "default" shares
// the code of "arrow", and "pointer" and "" give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemCursorNames,
    ::testing::Values(SystemCursorCase{"sizenesw", 32643},
                      SystemCursorCase{"size", 32640},
                      SystemCursorCase{"drag_sizeall", 32646},
                      SystemCursorCase{"uparrow", 32516},
                      SystemCursorCase{"arrow", 32512},
                      SystemCursorCase{"cursor_no", 32648},
                      SystemCursorCase{"hand_over_button", 32649},
                      SystemCursorCase{"default", 32512},
                      SystemCursorCase{"pointer", 0}, SystemCursorCase{"", 0}));

TEST_F(CursorTest, SelectKeepsTheCurrentCursorForAnUnknownName) {
  AddCursor("default", 2.0f);
  manager->Select("default");
  // An unknown name leaves the current cursor selected.
  manager->Select("missing");
  ASSERT_NE(nullptr, manager->GetCurrent());
  EXPECT_EQ("default", manager->GetCurrent()->GetName());
}

TEST_F(CursorTest, AddingUnderTheCurrentNameReplacesTheCurrentCursor) {
  AddCursor("default", 2.0f);
  manager->Select("default");
  // Adding under the current name moves the current pointer to the new cursor, and only it is
  // drawn: one quad.
  auto replacement = AddCursor("default", Helpers::Cursor::kReplayOnClick);
  EXPECT_EQ(replacement.get(), manager->GetCurrent());
  manager->Update(0.1f);
  manager->Render();
  EXPECT_EQ(1u, hge.quads.size());
}

TEST_F(CursorTest, SelectShowsTheMatchingSystemCursorOnlyInSystemMode) {
  AddCursor("sizenesw", 2.0f);
  AddCursor("pointer", 2.0f);
  manager->Select("sizenesw");
  // Outside system mode, Select never writes the system cursor state.
  EXPECT_EQ(0u, hge.int_states.count(HGE_SYSTEMCURSOR));

  manager->SetSystem(true, false);
  manager->Select("sizenesw");
  EXPECT_EQ(32643, hge.int_states[HGE_SYSTEMCURSOR]);

  // No table text in the name: only the drawn cursor changes.
  manager->Select("pointer");
  EXPECT_EQ(32643, hge.int_states[HGE_SYSTEMCURSOR]);
  EXPECT_EQ("pointer", manager->GetCurrent()->GetName());
}

TEST_F(CursorTest, ClickReplayRewindsOnEachRelease) {
  auto cursor = AddCursor("default", Helpers::Cursor::kReplayOnClick);
  manager->Select("default");
  hgeAnimation& animation = cursor->GetAnimation();
  EXPECT_FALSE(animation.IsPlaying());

  // Each round needs press then release. The release restarts the animation at frame 0, and 2 s of
  // updates run it to frame 3, where it stops.
  for (int click = 0; click < 2; ++click) {
    hge.Press(HGEK_LBUTTON);
    manager->Update(0.05f);
    EXPECT_FALSE(animation.IsPlaying()) << "a press alone does not replay";
    hge.Release(HGEK_LBUTTON);
    manager->Update(0.05f);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_EQ(0, animation.GetFrame());
    for (int frame = 0; frame < 20; ++frame) manager->Update(0.1f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(3, animation.GetFrame());
  }
}

TEST_F(CursorTest, IdleReplayWaitsForTheMouseToRest) {
  auto cursor = AddCursor("default", 2.0f);
  manager->Select("default");
  hgeAnimation& animation = cursor->GetAnimation();
  // Within 1 s of updates the idle-replay animation finishes, and it then waits for the mouse to
  // rest.
  EXPECT_TRUE(animation.IsPlaying()) << "an idle-replay cursor starts playing";
  for (int frame = 0; frame < 10; ++frame) manager->Update(0.1f);
  ASSERT_FALSE(animation.IsPlaying());

  // Movement restarts the wait: 2.5 s have passed, 1.5 s of them still.
  hge.mouse_x += 5.0f;
  manager->Update(0.1f);
  for (int frame = 0; frame < 15; ++frame) manager->Update(0.1f);
  EXPECT_FALSE(animation.IsPlaying());

  // Six more steps bring the rest time from 1.5 s to 2.1 s, past the 2 s wait.
  for (int frame = 0; frame < 6; ++frame) manager->Update(0.1f);
  EXPECT_TRUE(animation.IsPlaying()) << "2 s after the mouse stopped";
}

TEST_F(CursorTest, RenderDrawsTheCursorWithItsHotSpotAtTheMouse) {
  auto cursor = AddCursor("default", 2.0f);
  cursor->GetAnimation().SetHotSpot(2.0f, 3.0f);
  manager->Select("default");
  hge.mouse_x = 300.0f;
  hge.mouse_y = 200.0f;
  manager->Render();
  ASSERT_EQ(1u, hge.quads.size());
  // The hot spot (2, 3) is taken off the mouse position: 300 - 2 = 298 and 200 - 3 = 197.
  EXPECT_FLOAT_EQ(298.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(197.0f, hge.quads[0].v[0].y);
}

TEST_F(CursorTest, HiddenSystemSuspendedOrOutsideDrawsNoCursor) {
  AddCursor("default", 2.0f);
  manager->Select("default");
  struct Case {
    const char* what;
    bool hidden, system, suspended, over;
  };
  for (const Case& c : {Case{"hidden", true, false, false, true},
                        Case{"system", false, true, false, true},
                        Case{"suspended", false, false, true, true},
                        Case{"outside", false, false, false, false}}) {
    // All four flags are set in each round, so only the named condition is on, and any one of them
    // alone suppresses drawing.
    manager->SetHidden(c.hidden, false);
    manager->SetSystem(c.system, false);
    manager->SetSuspended(c.suspended);
    hge.mouse_over = c.over;
    hge.quads.clear();
    manager->Render();
    EXPECT_TRUE(hge.quads.empty()) << c.what;
  }
}

TEST_F(CursorTest, FlagsDriveTheEngineMouseStates) {
  manager->SetSystem(true, false);
  EXPECT_FALSE(hge.bool_states[HGE_HIDEMOUSE]);
  manager->SetHidden(true, false);
  EXPECT_TRUE(hge.bool_states[HGE_HIDEMOUSE]) << "follows hidden in system";

  // Hidden system cursor: suspension shows it (and re-sets the position),
  // the frame loop's clearing hides it again.
  const int sets = hge.mouse_sets;
  manager->SetSuspended(true);
  EXPECT_FALSE(hge.bool_states[HGE_HIDEMOUSE]);
  EXPECT_EQ(sets + 1, hge.mouse_sets);
  manager->ClearSuspended();
  EXPECT_TRUE(hge.bool_states[HGE_HIDEMOUSE]);
  EXPECT_FALSE(manager->IsSuspended());

  manager->SetSystem(false, false);
  EXPECT_TRUE(hge.bool_states[HGE_HIDEMOUSE]) << "the game draws its own";
  manager->SetHidden(false, true);
  EXPECT_TRUE(hge.bool_states[HGE_HIDEMOUSE]) << "untouched outside system";

  // Both calls write the engine's button flags directly.
  manager->DisableButtons(true);
  manager->DisableRightButton(true);
  EXPECT_TRUE(hge.bool_states[HGE_MOUSEBUTTONSOFF]);
  EXPECT_TRUE(hge.bool_states[HGE_RBUTTONOFF]);
}

TEST_F(CursorTest, UpdateLeavesTheAnimationAloneWhileHiddenOrSystem) {
  auto cursor = AddCursor("default", 2.0f);
  manager->Select("default");
  manager->SetHidden(true, false);
  manager->Update(0.25f);
  EXPECT_EQ(0, cursor->GetAnimation().GetFrame());
  manager->SetHidden(false, false);
  // After this, 0.25 s moves the animation from frame 0 to frame 2.
  manager->Update(0.0f);  // the first update only starts the frame clock
  manager->Update(0.25f);
  EXPECT_EQ(2, cursor->GetAnimation().GetFrame());
}

TEST_F(CursorTest, CarriedEntityStaysInsideTheScreenAndOutOfItsManager) {
  auto entity = std::make_shared<Entity>();
  entity->SetName("key");
  entity->SetSprite(hgeSprite(0, 0.0f, 0.0f, 64.0f, 48.0f));
  manager->CarryEntity(entity);
  EXPECT_EQ("key", manager->GetCarriedEntityId());
  // Carrying registers the entity as the entity manager's cursor entity; dropping clears both.
  EXPECT_EQ(entity.get(), EntityManager::GetCursorEntity());

  hge.mouse_x = 1000.0f;
  hge.mouse_y = 750.0f;
  manager->Render();
  const hgeRect box = entity->GetBoundingBox();
  // At (1000, 750) the 64x48 box would cross the screen, so it is pushed back to 1024 and 768, and
  // the quad starts at 1024 - 64 = 960.
  EXPECT_FLOAT_EQ(1024.0f, box.x2);
  EXPECT_FLOAT_EQ(768.0f, box.y2);
  ASSERT_FALSE(hge.quads.empty());
  EXPECT_FLOAT_EQ(960.0f, hge.quads[0].v[0].x);

  hge.mouse_x = 500.0f;
  hge.mouse_y = 300.0f;
  manager->Render();
  EXPECT_FLOAT_EQ(500.0f, entity->GetPosition().x) << "inside: at the mouse";

  manager->DropEntity();
  EXPECT_EQ("", manager->GetCarriedEntityId());
  EXPECT_EQ(nullptr, EntityManager::GetCursorEntity());
}

// A control that keeps its entities inside, as the entity holders do.
class HolderControl : public AControl {
 public:
  using AControl::AControl;
  // The override makes the carried entity stay within this control's rect.
  bool KeepsEntitiesInside() const override { return true; }
};

TEST_F(CursorTest, EntityCarriedFromAHolderStaysInsideTheHolder) {
  struct Case {
    const char* kind;
    bool holder;
    float x2;  // right edge of the 64-wide entity at the mouse x = 290
  };
  // With the owner's rect at 100..300 and the entity's left edge at mouse x 290, a holder pulls
  // the right edge back to 300. A plain image control lets it reach 290 + 64 = 354.
  for (const Case& c : {Case{"entity_holder", true, 300.0f},
                        Case{"reach_entity_holder", true, 300.0f},
                        Case{"image", false, 354.0f}}) {
    std::unique_ptr<AControl> owner_control =
        c.holder ? std::make_unique<HolderControl>(c.kind)
                 : std::make_unique<AControl>(c.kind);
    AControl& owner = *owner_control;
    owner.rect.Set(100.0f, 100.0f, 300.0f, 300.0f);
    auto entity = std::make_shared<Entity>();
    entity->SetSprite(hgeSprite(0, 0.0f, 0.0f, 64.0f, 48.0f));
    entity->SetOwner(&owner);
    manager->CarryEntity(entity);
    hge.mouse_x = 290.0f;
    hge.mouse_y = 120.0f;
    manager->Render();
    EXPECT_FLOAT_EQ(c.x2, entity->GetBoundingBox().x2) << c.kind;
    manager->DropEntity();
  }
}

TEST_F(CursorTest, CarriedItemIsDrawnForOneFrameUnlessSuspended) {
  Entity item;
  item.SetSprite(hgeSprite(0, 0.0f, 0.0f, 8.0f, 8.0f));
  // A carried item is drawn only by a Render that is not suspended. The next Update clears it, so
  // it must be carried again for each frame.
  manager->CarryItem(&item);
  manager->SetSuspended(true);
  manager->Render();
  EXPECT_TRUE(hge.quads.empty());
  manager->SetSuspended(false);
  manager->Render();
  EXPECT_EQ(1u, hge.quads.size());
  manager->Update(0.1f);
  hge.quads.clear();
  manager->Render();
  EXPECT_TRUE(hge.quads.empty()) << "cleared by the update";
}

}  // namespace
