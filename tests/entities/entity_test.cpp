// Graphic entities: loading from entity tables, switching what they show,
// hit tests, bounding boxes, transforms, followers and the entity list.
#include "entities/entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <memory>
#include <string>

#include "app/crush_exception.h"
#include "engine/hge_animation.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"
#include "entities/sync_entity.h"
#include "managers/entity_manager.h"
#include "managers/resourse_manager.h"
#include "support/game_harness.h"

namespace {

// Alpha 0 and alpha 0xFF. Hit tests depend only on this byte.
constexpr uint32_t kClear = 0x00FFFFFF;
constexpr uint32_t kOpaque = 0xFF336699;

class EntityTest : public testing::Test {
 protected:
  // The half.png texture covers hit tests and the walk frames, and box.png gives a 10 x 20 sprite
  // with hot spot (5, 10).
  void SetUp() override {
    // 8 x 4 texture: the left half of every row is transparent, except the
    // bottom two rows, which are opaque throughout.
    std::vector<uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x)
        pixels[y * 8 + x] = (x >= 4 || y >= 2) ? kOpaque : kClear;
    hge.AddImage("half.png", 8, 4, pixels);
    hge.AddImage("box.png", 10, 20);
    hge.AddFile("sparks.psi", std::string(128, '\0'));
    hge.AddFile("s.res",
                "Texture half { filename = half.png }\n"
                "Sprite half_spr { texture = half rect = 0, 0, 8, 4 }\n"
                "Sprite box { texture = box.png rect = 0, 0, 10, 20\n"
                "  hotspot = 5, 10 }\n"
                "Animation walk { texture = half rect = 0, 0, 4, 2\n"
                "  frames = 4 fps = 10 hotspot = 2, 1 }\n"
                "Particle sparks { filename = sparks.psi sprite = box }\n"
                "Font label { filename = nofont.fnt }\n");
    harness_.Start(GameHarness::Options().Script().Resources("s.res"));
    L = harness_.L;
  }
  void TearDown() override { harness_.Stop(); }

  // Loads an entity from the table the Lua expression gives.
  template <class E = Entity>
  std::shared_ptr<E> Load(const std::string& table) {
    EXPECT_EQ(luaL_dostring(L, ("return " + table).c_str()), 0);
    auto entity = std::make_shared<E>();
    try {
      entity->LoadFromLuaTable(L, "workshop");
    } catch (...) {
      lua_settop(L, 0);
      throw;
    }
    lua_settop(L, 0);
    return entity;
  }
  std::string LoadError(const std::string& table) {
    // Keeps the text after the first "):". Exceptions other than crush_exception propagate, and a
    // load that succeeds yields "no error".
    try {
      Load(table);
    } catch (const crush_exception& e) {
      std::string text = e.what();
      return text.substr(text.find("):") + 2);
    }
    return "no error";
  }

  GameHarness harness_;
  FakeHge& hge = harness_.hge;
  lua_State* L = nullptr;
};

TEST_F(EntityTest, SpriteEntityTakesEveryKeyOfItsTable) {
  auto e = Load(
      "{id = 'clock', sprite = 'box', animation = 'walk', position = {30, 40},"
      " scale = 2, rotation = 90, layer = 3, font = 'label', text = 'Tick',"
      " properties = {kind = 'gear', weight = 'heavy'}}");
  EXPECT_EQ(e->GetName(), "clock");
  EXPECT_EQ(e->GetKind(), Entity::kSprite);  // sprite wins over animation
  EXPECT_EQ(e->GetPosition(), hgeVector(30, 40));
  float h, v;
  e->GetScale(&h, &v);
  EXPECT_FLOAT_EQ(h, 2);
  EXPECT_FLOAT_EQ(v, 2);
  // The table gives degrees: 90 becomes pi / 2 radians.
  EXPECT_NEAR(e->GetRotation(), M_PI / 2, 1e-5);
  EXPECT_EQ(e->GetLayer(), 3);
  EXPECT_EQ(e->GetHotSpot(), hgeVector(5, 10));
  EXPECT_EQ(e->GetText(), "Tick");
  EXPECT_EQ(e->GetProperty("weight"), "heavy");
  // A missing property reads as an empty string.
  EXPECT_EQ(e->GetProperty("colour"), "");
  // The entity draws its own copy.
  e->SetHotSpot(0, 0);
  float hx, hy;
  // The resource sprite keeps its hot spot of 5 after the entity's copy changed.
  harness_.resources->GetSprite("box")->GetHotSpot(&hx, &hy);
  EXPECT_EQ(hx, 5);
}

TEST_F(EntityTest, AnimationAndParticleEntities) {
  auto walk = Load(
      "{id = 'walker', animation = 'walk', position = {5, 6}, scale = 3,"
      " layer = 2}");
  EXPECT_EQ(walk->GetKind(), Entity::kAnimation);
  ASSERT_NE(walk->GetAnimation(), nullptr);
  EXPECT_TRUE(walk->GetAnimation()->IsPlaying());
  // The entity animates a copy, not the resource manager's animation.
  EXPECT_NE(walk->GetAnimation(), harness_.resources->GetAnimation("walk"));
  EXPECT_EQ(walk->GetHotSpot(), hgeVector(2, 1));
  EXPECT_EQ(walk->GetLayer(), 2);
  // The zero-length first update shows frame 0. The 0.1 s step moves to frame 1 at 10 fps.
  walk->Update(0.0f);
  walk->Update(0.1f);
  EXPECT_EQ(walk->GetAnimation()->GetFrame(), 1);

  // Scale, rotation and layer mean nothing to a particle entity.
  auto sparks = Load(
      "{id = 'fx', particles = 'sparks', position = {7, 8}, scale = 4,"
      " rotation = 45, layer = 9}");
  EXPECT_EQ(sparks->GetKind(), Entity::kParticles);
  ASSERT_NE(sparks->GetParticles(), nullptr);
  float px, py;
  sparks->GetParticles()->GetPosition(&px, &py);
  EXPECT_EQ(hgeVector(px, py), hgeVector(7, 8));
  float h, v;
  sparks->GetScale(&h, &v);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(sparks->GetRotation(), 0);
  EXPECT_EQ(sparks->GetLayer(), 0);
  // Flipping is not supported for particle entities and throws.
  EXPECT_THROW(sparks->SetFlip(true, false), crush_exception);
}

TEST_F(EntityTest, BadTablesAreFatalWithTheirTexts) {
  EXPECT_EQ(LoadError("{sprite = 'box'}"),
            "no 'id' tag in lua entity table.\n");
  EXPECT_EQ(LoadError("{id = ''}"), "no 'id' tag in lua entity table.\n");
  EXPECT_EQ(LoadError("{id = 'a', sprite = 'nope'}"),
            "can't find sprite from lua entity: 'a sprite: nope on screen: "
            "workshop\n");
  EXPECT_EQ(LoadError("{id = 'a', animation = 'nope'}"),
            "can't find animation from lua entity: 'a' id: a on screen: "
            "workshop.\n");
  EXPECT_EQ(LoadError("{id = 'a', particles = 'nope'}"),
            "can't find particles from lua entity: 'a' id: a on screen: "
            "workshop.\n");
  EXPECT_EQ(LoadError("{id = 'a', animation_ex = 5}"),
            "animation_ex is incorrect in entity with id:'a' id: a on screen: "
            "workshop.\n");
  // A non-string value and an array entry both give the nil error.
  EXPECT_EQ(LoadError("{id = 'a', sprite = 'box', properties = {x = 1}}"),
            "Nil value occure\n");
  EXPECT_EQ(LoadError("{id = 'a', sprite = 'box', properties = {'x'}}"),
            "Nil value occure\n");
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(EntityTest, HitTestReadsThePixelUnderThePoint) {
  // With position (100, 200) and hot spot (0, 0), the pixel read is the point minus the position,
  // rounded down.
  auto e = Load("{id = 'h', sprite = 'half_spr', position = {100, 200}}");
  struct Case {
    float x, y;
    bool hit;
  } cases[] = {
      {101.5f, 200.5f, false},  // transparent pixel (1, 0)
      {105.5f, 200.5f, true},   // opaque pixel (5, 0)
      {101.5f, 203.5f, true},   // opaque bottom row
      {108.5f, 200.5f, false},  // right of the sprite
      {99.0f, 199.0f, false},   // above and left
  };
  for (const Case& c : cases)
    EXPECT_EQ(e->TestPoint(c.x, c.y), c.hit) << c.x << ", " << c.y;

  // Turned a quarter to the right and doubled: sprite pixel (u, v) lands
  // at (100 - 2v, 200 + 2u).
  e->SetRotation(static_cast<float>(M_PI / 2));
  e->SetScale(2.0f);
  // (99, 203) gives u = (203 - 200) / 2 = 1.5 and v = (100 - 99) / 2 = 0.5, which is pixel (1, 0),
  // transparent. (99, 211) gives u = 5.5, which is pixel (5, 0), opaque.
  EXPECT_FALSE(e->TestPoint(99.0f, 203.0f));  // pixel (1, 0)
  EXPECT_TRUE(e->TestPoint(99.0f, 211.0f));   // pixel (5, 0)

  // When the texture cannot be locked, the hit test throws instead of answering.
  hge.fail_lock = true;
  EXPECT_THROW(e->TestPoint(99.0f, 211.0f), crush_exception);
}

TEST_F(EntityTest, AnimationHitTestUsesTheCurrentFrame) {
  // Frames of 4 x 2: 0 and 1 on the top row, 2 and 3 on the bottom row.
  auto e = Load("{id = 'w', animation = 'walk', position = {2, 1}}");
  EXPECT_FALSE(e->TestPoint(0.5f, 0.5f));  // frame 0: transparent
  e->GetAnimation()->ShowFrame(1);
  EXPECT_TRUE(e->TestPoint(0.5f, 0.5f));
  e->GetAnimation()->ShowFrame(2);
  EXPECT_TRUE(e->TestPoint(0.5f, 0.5f));
}

TEST_F(EntityTest, BoundingBoxFollowsRotationAndScale) {
  auto e = Load("{id = 'b', sprite = 'box', position = {50, 50}}");
  e->SetHotSpot(0, 0);
  struct Case {
    float rotation, scale;
    float x1, y1, x2, y2;
  } cases[] = {
      {0, 1, 50, 50, 60, 70},
      {0, 2, 50, 50, 70, 90},
      {static_cast<float>(M_PI / 2), 2, 10, 50, 50, 70},
  };
  for (const Case& c : cases) {
    e->SetRotation(c.rotation);
    e->SetScale(c.scale);
    hgeRect box = e->GetBoundingBox();
    EXPECT_NEAR(box.x1, c.x1, 1e-3);
    EXPECT_NEAR(box.y1, c.y1, 1e-3);
    EXPECT_NEAR(box.x2, c.x2, 1e-3);
    EXPECT_NEAR(box.y2, c.y2, 1e-3);
  }
  // An entity showing nothing has an empty box.
  EXPECT_TRUE(Entity().GetBoundingBox().IsClean());
}

TEST_F(EntityTest, SwitchingToASpriteKeepsPlacementButNotLooks) {
  auto e = Load(
      "{id = 'w', animation = 'walk', position = {10, 20}, scale = 2,"
      " rotation = 30, layer = 4, font = 'label', text = 'hello'}");
  e->SetColor(0x80FF0000);
  // After the switch, the hot spot (3, 3) set here stays instead of box's (5, 10). The colour
  // resets to opaque white and the text is dropped.
  e->SetHotSpot(3, 3);
  e->SetSprite(*harness_.resources->GetSprite("box"));
  EXPECT_EQ(e->GetKind(), Entity::kSprite);
  EXPECT_EQ(e->GetPosition(), hgeVector(10, 20));
  EXPECT_NEAR(e->GetRotation(), 30 * 0.017453292f, 1e-6);
  EXPECT_EQ(e->GetLayer(), 4);
  EXPECT_EQ(e->GetHotSpot(), hgeVector(3, 3));
  EXPECT_EQ(e->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(e->GetText(), "");
  e->ResetToEmpty();
  EXPECT_EQ(e->GetKind(), Entity::kNone);
  EXPECT_EQ(e->GetSprite(), nullptr);
}

TEST_F(EntityTest, AlphaTruncatesEachStep) {
  Entity e;
  // 0.5 * 255 = 127.5 truncates to 127, that is 0x7F, and GetAlpha reads back 127 / 255.
  e.SetAlpha(0.5f);
  EXPECT_EQ(e.GetColor(), 0x7FFFFFFFu);
  EXPECT_NEAR(e.GetAlpha(), 127.0f / 255.0f, 1e-6);
}

// Counts updates; finishes after `length` seconds.
class CountingTransform : public ITransform {
 public:
  // Counts only updates made before it finishes. When elapsed reaches the length it marks itself
  // finished and tells the target once.
  CountingTransform(Entity* target, float length)
      : target_(target), length_(length) {}
  // Reset clears elapsed but not `finished` or `updates`.
  void Reset() override { elapsed = 0; }
  void Update(float dt) override {
    if (finished) return;
    ++updates;
    elapsed += dt;
    if (elapsed >= length_) {
      finished = true;
      target_->OnTransformFinished("");
    }
  }
  void OnFinish() override {}
  bool IsFinished() const override { return finished; }

  int updates = 0;
  float elapsed = 0;
  bool finished = false;

 private:
  Entity* target_;
  float length_;
};

TEST_F(EntityTest, HiddenEntityFreezesItsTransforms) {
  Entity e;
  auto t = std::make_shared<CountingTransform>(&e, 1.0f);
  e.AddTransform(t);
  e.Update(0.25f);
  e.SetHide(true);
  // The update made while hidden does not reach the transform. After unhiding, 0.25 + 0.75 reaches
  // the length of 1.
  e.Update(0.25f);
  EXPECT_FLOAT_EQ(t->elapsed, 0.25f);
  e.SetHide(false);
  e.Update(0.75f);
  EXPECT_TRUE(t->finished);
  EXPECT_EQ(e.GetTransformCount(), 0u);  // dropped once finished
}

TEST_F(EntityTest, ClearTransformsFinishesThemOnlyWhenAsked) {
  Entity e;
  auto a = std::make_shared<CountingTransform>(&e, 0.5f);
  auto b = std::make_shared<CountingTransform>(&e, 0.5f);
  e.AddTransform(a);
  // Without finishing, the transform is dropped where it stands.
  e.ClearTransforms(false);
  EXPECT_FALSE(a->finished);
  e.AddTransform(b);
  e.ClearTransforms(true);
  EXPECT_TRUE(b->finished);
  // Finishing on clear drives it until elapsed lands within 0.011 of its 0.5 s length.
  EXPECT_NEAR(b->elapsed, 0.5f, 0.011f);
  EXPECT_EQ(e.GetTransformCount(), 0u);
}

TEST_F(EntityTest, SyncEntityAdvancesOnlyWithTheSound) {
  auto e = Load<SyncEntity>("{id = 's', animation = 'walk'}");
  auto t = std::make_shared<CountingTransform>(e.get(), 1.0f);
  e->AddTransform(t);
  e->Update(0.0f);
  // Plain updates still call the transform, twice, but add no time to it or to the animation.
  e->Update(5.0f);
  EXPECT_EQ(e->GetAnimation()->GetFrame(), 0);
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(t->elapsed, 0.0f);
  e->SyncUpdate(0.0f);
  // Only sync updates advance the animation: 0.25 s at 10 fps ends on frame 2.
  e->SyncUpdate(0.25f);
  EXPECT_EQ(e->GetAnimation()->GetFrame(), 2);
}

TEST_F(EntityTest, FollowerMovesAlongOrCentred) {
  auto leader = Load("{id = 'l', sprite = 'box', position = {0, 0}}");
  auto follower = std::make_shared<Entity>();
  // Mode 0 copies the leader's position.
  leader->AttachEntity(follower, 0);
  leader->SetPosition(40, 60);
  EXPECT_EQ(follower->GetPosition(), hgeVector(40, 60));
  // Centred: box 10 x 20 with hot spot (5, 10): the centre is the position.
  leader->AttachEntity(follower, 1);
  leader->SetPosition(100, 100);
  EXPECT_EQ(follower->GetPosition(), hgeVector(100, 100));
  leader->SetHotSpot(0, 0);
  leader->SetPosition(100, 100);
  EXPECT_EQ(follower->GetPosition(), hgeVector(105, 110));
}

TEST_F(EntityTest, ManagerOrderTopmostHitAndOffset) {
  auto lower = Load("{id = 'lower', sprite = 'box', position = {0, 0}}");
  auto upper = Load("{id = 'upper', sprite = 'half_spr', position = {0, 0}}");
  auto third = std::make_shared<Entity>();
  EntityManager manager;
  EXPECT_EQ(manager.GetName(), "Entity Manager");
  manager.Add(lower);
  manager.Add(upper);
  manager.Add(third);
  // Upper is transparent at (1, 0) but opaque at (5, 0); lower is opaque.
  EXPECT_EQ(manager.GetEntityAt(-3.5f, -9.5f), lower);
  lower->SetHotSpot(0, 0);
  // (1.5, 0.5) is transparent in upper, so the hit falls through to lower beneath it.
  EXPECT_EQ(manager.GetEntityAt(1.5f, 0.5f), lower);
  EXPECT_EQ(manager.GetEntityAt(5.5f, 0.5f), upper);
  // The cursor entity is skipped by hit tests.
  EntityManager::SetCursorEntity(upper.get());
  EXPECT_EQ(manager.GetEntityAt(5.5f, 0.5f), lower);
  EntityManager::SetCursorEntity(nullptr);
  EXPECT_EQ(manager.GetEntityAt(50, 50), nullptr);

  // Moving to the top places the entity at the end of the list. Unknown entities are ignored by
  // MoveToTop and Remove.
  manager.MoveToTop(lower.get());
  EXPECT_EQ(manager.GetEntities(),
            (std::vector<std::shared_ptr<Entity>>{upper, third, lower}));
  Entity stranger;
  manager.MoveToTop(&stranger);
  manager.Remove(&stranger);
  EXPECT_EQ(manager.GetEntities().size(), 3u);
  manager.Remove(third.get());
  EXPECT_EQ(manager.GetEntities(),
            (std::vector<std::shared_ptr<Entity>>{upper, lower}));

  // Drawn in order, moved by the offset and put back.
  manager.SetDrawOffset(10, 0);
  lower->SetHide(true);
  hge.quads.clear();
  manager.Render();
  ASSERT_EQ(hge.quads.size(), 1u);
  EXPECT_FLOAT_EQ(hge.quads[0].v[0].x, 10);
  EXPECT_EQ(upper->GetPosition(), hgeVector(0, 0));
}

}  // namespace
