// Entity holders: clicks bring the entity under the mouse to the top and
// are reported, drawing order and offset, the cursor's carry limits, and
// the reach holder's hover reports.
#include "controls/entity_holder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug.h"
#include "controls/reach_entity_holder.h"
#include "managers/cursor_manager.h"
#include "widget_fixture.h"

namespace {

using Controls::EntityHolder;
using Controls::ReachEntityHolder;

// Two entities at (10, 10) of the holder: "low" an opaque 8 x 8 square,
// above it "high" a 4 x 2 picture whose left half is clear.
const char kShelf[] =
    "rect = {100, 50, 200, 100}, on_mouse_l_button = 'record',"
    " graphics_entities = {"
    "   {id = 'low', sprite = 'track', position = {10, 10}},"
    "   {id = 'high', sprite = 'mask', position = {10, 10}}}";

// Widget fixture with an optional cursor; cursor stays null unless UseCursor runs.
class EntityHolderTest : public WidgetTest {
 protected:
  void TearDown() override {
    // Dropping any carried entity means the cursor holds nothing from this test's holder once it
    // ends.
    if (cursor) cursor->DropEntity();
    WidgetTest::TearDown();
  }
  std::shared_ptr<EntityHolder> Shelf(const std::string& extra = "") {
    return Load<EntityHolder>(std::string("{id = 'shelf', kind = "
                                          "'entity_holder', ") +
                              kShelf + extra + "}");
  }
  // Names in the manager's list order; clicks move the hit entity to the end of this list.
  std::vector<std::string> Order(const EntityHolder& holder) {
    std::vector<std::string> names;
    for (const auto& entity : holder.GetManager().GetEntities())
      names.push_back(entity->GetName());
    return names;
  }
  void UseCursor() {
    harness_.Start(GameHarness::Options().Cursor());
    // The cursor is borrowed from the harness, which owns it.
    cursor = harness_.cursor.get();
  }

  CursorManager* cursor = nullptr;
};

TEST_F(EntityHolderTest, HoldsTheTableEntitiesInOrder) {
  auto holder = Shelf();
  EXPECT_TRUE(holder->bEnabled);
  EXPECT_FALSE(holder->bStatic);
  EXPECT_TRUE(Shelf(", static = true")->bStatic);
  // Table order is kept, "low" first, and drawing follows it: track.png before mask.png.
  EXPECT_EQ((std::vector<std::string>{"low", "high"}), Order(*holder));
  holder->Render();
  EXPECT_EQ((std::vector<std::string>{"track.png", "mask.png"}), Drawn());
}

TEST_F(EntityHolderTest, ClicksBringTheEntityUnderTheMouseToTheTop) {
  auto holder = Shelf();
  struct Step {
    float x, y;
    bool down;
    std::vector<std::string> order;
    const char* call;
  };
  // "low" covers (110, 60)-(118, 68) and "high" (110, 60)-(114, 62) with x 110 to 112 clear; at
  // (111, 60) the hit goes through "high" to "low", which moves to the end. Each press and release
  // reports holder, entity and down, MouseLButton returns false every time, and (200, 100) hits
  // nothing, giving an empty entity name.
  const std::vector<Step> steps = {
      // Through the clear half of "high" onto "low".
      {111, 60, true, {"high", "low"}, "shelf,low,true"},
      {111, 60, false, {"high", "low"}, "shelf,low,false"},
      // "low" now covers "high" everywhere.
      {113, 60, true, {"high", "low"}, "shelf,low,true"},
      {200, 100, true, {"high", "low"}, "shelf,,true"},
      {200, 100, false, {"high", "low"}, "shelf,,false"},
  };
  for (const Step& step : steps) {
    MouseAt(step.x, step.y);
    EXPECT_FALSE(holder->MouseLButton(step.down));
    EXPECT_EQ(step.order, Order(*holder)) << step.call;
    EXPECT_EQ(std::vector<std::string>{step.call}, Calls());
  }
}

TEST_F(EntityHolderTest, DroppedCarriedEntityComesToTheTop) {
  auto holder = Shelf();
  UseCursor();
  cursor->CarryEntity(holder->GetManager().GetEntities()[0]);
  // The carried entity is skipped when hit testing, yet releasing still moves it to the top; with
  // nothing else under the mouse the report names no entity.
  MouseAt(111, 60);  // only the carried "low" is there: it is left out
  holder->MouseLButton(false);
  EXPECT_EQ((std::vector<std::string>{"high", "low"}), Order(*holder));
  EXPECT_EQ(std::vector<std::string>{"shelf,,false"}, Calls());
  holder->Render();
  // While carried, "low" is not drawn by the holder.
  EXPECT_EQ(std::vector<std::string>{"mask.png"}, Drawn());
}

TEST_F(EntityHolderTest, CarriedEntityStaysInsideItsHolder) {
  auto holder = Shelf();
  UseCursor();
  std::shared_ptr<Entity> low = holder->GetManager().GetEntities()[0];
  cursor->CarryEntity(low);
  // The 8 x 8 square must stay within (100, 50)-(300, 150).
  const struct {
    float mouse_x, mouse_y, x, y;
  } cases[] = {{150, 80, 150, 80},   {0, 0, 100, 50},      {500, 90, 292, 90},
               {120, 400, 120, 142}, {299, 149, 292, 142}, {100, 50, 100, 50}};
  // The square's top-left is clamped to x 100..292 and y 50..142, as 300 - 8 = 292 and 150 - 8 =
  // 142; mouse (500, 90) puts it at (292, 90).
  for (const auto& c : cases) {
    MouseAt(c.mouse_x, c.mouse_y);
    cursor->Render();
    EXPECT_FLOAT_EQ(c.x, low->GetPosition().x) << c.mouse_x;
    EXPECT_FLOAT_EQ(c.y, low->GetPosition().y) << c.mouse_y;
  }
  // A holder of no size keeps its entities on the screen only.
  auto flat = Load<EntityHolder>(
      "{id = 'flat', kind = 'entity_holder', rect = {100, 50, 0, 0},"
      " graphics_entities = {{id = 'f', sprite = 'track'}}}");
  std::shared_ptr<Entity> f = flat->GetManager().GetEntities()[0];
  // With no size the limits are the screen's: (400, 300) is kept and (-50, -50) gives x 0.
  cursor->CarryEntity(f);
  MouseAt(400, 300);
  cursor->Render();
  EXPECT_FLOAT_EQ(400.0f, f->GetPosition().x);
  MouseAt(-50, -50);
  cursor->Render();
  EXPECT_FLOAT_EQ(0.0f, f->GetPosition().x);
}

TEST_F(EntityHolderTest, RenderOffsetMovesTheEntitiesOnly) {
  auto holder = Shelf();
  holder->SetRenderOffset(hgeRect(5, 7, 0, 0));
  // The holder reports no offset of its own; only drawing moves: 110 + 5 = 115 and 60 + 7 = 67,
  // while the entity keeps position 110.
  EXPECT_FLOAT_EQ(0.0f, holder->GetRenderOffset().x1);
  holder->Render();
  ASSERT_EQ(2u, hge.quads.size());
  EXPECT_FLOAT_EQ(115.0f, hge.quads[0].v[0].x);
  EXPECT_FLOAT_EQ(67.0f, hge.quads[0].v[0].y);
  EXPECT_FLOAT_EQ(110.0f,
                  holder->GetManager().GetEntities()[0]->GetPosition().x);
}

TEST_F(EntityHolderTest, DeveloperModeTakesNoClicks) {
  auto holder = Shelf();
  // In developer mode a press is not handled: the order is unchanged and nothing is recorded.
  SetDeveloperMode(true);
  MouseAt(111, 60);
  EXPECT_FALSE(holder->MouseLButton(true));
  SetDeveloperMode(false);
  EXPECT_EQ((std::vector<std::string>{"low", "high"}), Order(*holder));
  EXPECT_TRUE(Calls().empty());
}

class ReachEntityHolderTest : public EntityHolderTest {
 protected:
  std::shared_ptr<ReachEntityHolder> Reach() {
    // The tests below rely on entities "a" at (110, 60) and "b" at (120, 60), both 8 x 8 track
    // sprites.
    return Load<ReachEntityHolder>(
        std::string("{id = 'reach', kind = 'reach_entity_holder', "
                    "on_mouse_over = 'record', on_mouse_ge_over = 'record', ") +
        kShelf +
        ", graphics_entities = {"
        "   {id = 'a', sprite = 'track', position = {10, 10}},"
        "   {id = 'b', sprite = 'track', position = {20, 10}}}}");
  }
};

TEST_F(ReachEntityHolderTest, ReportsEnteringAndLeavingEachEntity) {
  auto reach = Reach();
  const struct {
    float x, y;
    std::vector<std::string> calls;
  } steps[] = {
      {105, 55, {}},
      {112, 62, {"reach,a,true"}},
      {113, 62, {}},
      {122, 62, {"reach,a,false", "reach,b,true"}},
      {200, 62, {"reach,b,false"}},
      {200, 80, {}},
  };
  // Each Update compares the hovered entity with the last one: (113, 62) stays in "a", and (122,
  // 62) reports leaving "a" before entering "b".
  for (const auto& step : steps) {
    MouseAt(step.x, step.y);
    reach->Update(0.01f);
    EXPECT_EQ(step.calls, Calls()) << step.x;
  }
}

TEST_F(ReachEntityHolderTest, ControlHoverAndDisabledHolders) {
  auto reach = Reach();
  // Hovering the holder itself reports without an entity name; a disabled holder then reports no
  // entity hover at all.
  reach->MouseOver(true);
  EXPECT_TRUE(reach->IsOver());
  reach->MouseOver(false);
  EXPECT_EQ((std::vector<std::string>{"reach,true", "reach,false"}), Calls());
  reach->bEnabled = false;
  MouseAt(112, 62);
  reach->Update(0.01f);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ReachEntityHolderTest, AnEntityRemovedWhileHoveredIsReportedLeft) {
  auto reach = Reach();
  MouseAt(112, 62);
  reach->Update(0.01f);
  Calls();
  const Entity* a = reach->GetManager().GetEntities()[0].get();
  // Removing the hovered entity makes the next Update report it left although the mouse has not
  // moved.
  reach->GetManager().Remove(a);
  reach->Update(0.01f);
  EXPECT_EQ(std::vector<std::string>{"reach,a,false"}, Calls());
}

}  // namespace
