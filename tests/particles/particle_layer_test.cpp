// The particle layer at work in the game: a screen updates, draws and
// clears both particle managers at its stages, entities show effects,
// controls carry attached effects, and the script functions fire them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "app/screen_fade.h"
#include "engine/hge_particle_manager.h"
#include "engine/hge_sprite.h"
#include "entities/entity.h"
#include "managers/resourse_manager.h"
#include "particle_fixture.h"
#include "particles/magic_particles_manager.h"
#include "screens/iscreen_timer.h"
#include "support/control_loading_fixture.h"

namespace {

// "sparks": a burst of 10 living 400 ms (see OneEmitter); "sparks_loop":
// 50 a second living 400 ms.
std::string Emitters() {
  return PtcBytes(OneEmitter("sparks") +
                  "emitter sparks_loop\nsub s\ntype t\n"
                  "frames dot.png 0 1 random\nrate 50\nlife 400 400\n");
}

// Runs a script chunk when the screen's timers run.
class ScriptTimer : public IScreenTimer {
 public:
  ScriptTimer(lua_State* L, std::string code) : L_(L), code_(std::move(code)) {}
  bool Update(float) override {
    EXPECT_EQ(0, luaL_dostring(L_, code_.c_str()));
    return true;
  }

 private:
  lua_State* L_;
  std::string code_;
};

class ParticleLayerTest : public ControlLoadingTest {
 protected:
  void SetUp() override {
    ControlLoadingTest::SetUp();
    AGameWindow::Fade() = ScreenFade();
    hge.files["assets/particles/a.ptc"] = Emitters();
    magic_ = std::make_unique<MagicParticlesManager>(&hge, "assets/particles/");
    g_magic_particles_manager = magic_.get();
    g_particle_manager = &systems_;
    Run("calls = {}\n"
        "function on_finish(who, name)\n"
        "  calls[#calls + 1] = who .. '|' .. name\n"
        "end");
  }
  void TearDown() override {
    g_particle_manager = nullptr;
    g_magic_particles_manager = nullptr;
    magic_.reset();
    ControlLoadingTest::TearDown();
  }

  // An engine particle system that emits for ever, drawn with `sprite_`.
  hgeParticleSystemInfo Smoke() {
    hgeParticleSystemInfo info;
    info.sprite = &sprite_;
    info.emission = 100;
    info.lifetime = -1.0f;
    info.particle_life_min = info.particle_life_max = 1.0f;
    info.size_start = info.size_end = 1.0f;
    info.color_start = info.color_end = hgeColorRGB(1, 1, 1, 1);
    return info;
  }

  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    lua_getglobal(L, "calls");
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
      lua_rawgeti(L, -1, i);
      calls.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return calls;
  }

  // One frame of the screen.
  void Frame(float dt = 0.05f) {
    screen_->Update(dt);
    screen_->Render();
  }

  // The drawn quads as a run of letters by where they are: `marks` maps an
  // x coordinate (within 20 px) to a letter; repeats collapse.
  std::string DrawOrder(const std::vector<std::pair<float, char>>& marks) {
    std::string order;
    for (const hgeQuad& quad : hge.quads) {
      char letter = '?';
      for (const auto& [x, mark] : marks)
        if (std::abs(CentreX(quad) - x) < 20) letter = mark;
      if (order.empty() || order.back() != letter) order += letter;
    }
    return order;
  }

  hgeParticleManager systems_;
  std::unique_ptr<MagicParticlesManager> magic_;
  hgeSprite sprite_{0, 0, 0, 4, 4};
};

TEST_F(ParticleLayerTest, ScreenStagesDriveBothManagers) {
  Load(R"({{id = "a", kind = "box", rect = {300, 300, 10, 10},
            graphics_entities = {{id = "dust", magic_particles = "sparks_loop",
                                  position = {5, 5}}}}})");
  systems_.Launch(Smoke(), 100, 100);
  Exec("hge.fire_particles_magic('sparks', 500, 500)");
  // An effect fired by a timer is advanced in the same update: the
  // particle managers run after the timers.
  screen_->AddTimer(std::make_shared<ScriptTimer>(
      L, "hge.fire_particles_magic('sparks', 700, 700)"));

  screen_->Update(0.05f);
  ASSERT_EQ(magic_->GetActive().size(), 2u);
  EXPECT_GT(magic_->GetActive()[1]->GetEmitter()->GetTime(), 49.0);
  hge.quads.clear();
  screen_->Render();
  // Controls (with their entities) first, then the engine systems, then
  // the free-running effects.
  EXPECT_EQ(DrawOrder({{305, 'c'}, {100, 'e'}, {500, 'm'}, {700, 'm'}}), "cem");

  // Freeing the screen removes the engine systems and stops the effects,
  // which leave at the next update; an entity's own effect goes on.
  screen_->FreeResources(0.05f);
  EXPECT_EQ(systems_.GetCount(), 0u);
  for (const auto& effect : magic_->GetActive())
    EXPECT_FALSE(effect->IsAlive());
  screen_->Update(0.05f);
  EXPECT_TRUE(magic_->GetActive().empty());
  EXPECT_TRUE(Find("a")->FindEntity("dust")->GetMagicParticles()->IsAlive());
}

TEST_F(ParticleLayerTest,
       FiredEffectCallsBackOnceAndLeavesAfterAnEmptyDrawing) {
  Exec("hge.fire_particles_magic('sparks', 10, 20, 'on_finish')");
  ASSERT_EQ(magic_->GetActive().size(), 1u);
  const auto effect = magic_->GetActive()[0];
  for (int frame = 0; effect->IsAlive(); ++frame) {
    ASSERT_LT(frame, 40);
    EXPECT_TRUE(Calls().empty());
    Frame();
  }
  EXPECT_EQ(Calls(), std::vector<std::string>{"MagicParticles:|sparks"});
  // The drawing after the end drew nothing; the next update drops it.
  EXPECT_EQ(magic_->GetActive().size(), 1u);
  Frame();
  EXPECT_TRUE(magic_->GetActive().empty());
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ParticleLayerTest, ScriptFunctionErrors) {
  Load(R"({{id = "a", kind = "box"}})");
  struct Case {
    const char* code;
    const char* message;
    const char* reporter;  // nullptr: not checked
  };
  const Case cases[] = {
      // Emitter names are compared exactly.
      {"hge.fire_particles_magic('Sparks', 1, 2)",
       "can't find emitter by name: 'Sparks'", nullptr},
      {"hge.fire_particles_magic()", "Nil value occure",
       "fire_particles_magic"},
      {"hge.fire_particles_magic('sparks', 1, 2, {})", "Nil value occure",
       "fire_particles_magic"},
      {"hge.control_attach_magic_particles('a', 'nowhere', 1, 2)",
       "can't find emitter by name: 'nowhere'", nullptr},
      {"hge.control_attach_magic_particles('a')", "Nil value occure",
       "control_attach_magic_particles"},
      {"hge.fire_particles()", "Nil value occure", "fire_particles"},
  };
  for (const Case& c : cases) {
    hge.log.clear();
    const std::string fatal = FatalText([&] {
      luaL_loadstring(L, c.code);
      script::protected_call(L, 0, 0);
    });
    lua_settop(L, 0);
    EXPECT_EQ(MessageOf(fatal), c.message) << c.code;
    if (c.reporter) {
      EXPECT_EQ(ReporterOf(fatal), c.reporter) << c.code;
    }
  }
  EXPECT_TRUE(magic_->GetActive().empty());
  // An unknown engine particle system, or none at all, fires nothing.
  Exec("hge.fire_particles('nothing', 1, 2)");
  EXPECT_EQ(systems_.GetCount(), 0u);
  EXPECT_EQ(Find("a")->GetEffectCount(), 0u);
}

TEST_F(ParticleLayerTest, UnknownEmitterLogsItsName) {
  hge.log.clear();
  const std::string message = MessageOf(FatalText([&] {
    Load(R"({{id = "a", kind = "box", graphics_entities = {
                       {id = "e", magic_particles = "sparkles"}}}})");
  }));
  EXPECT_EQ(message,
            "problem loading control \"a\" kind \"box\" course: can't find "
            "emitter by name: 'sparkles'");
  EXPECT_EQ(hge.log,
            std::vector<std::string>{"can't find emitter by name: 'sparkles'"});
}

TEST_F(ParticleLayerTest, FireParticlesLaunchesACopyOfTheResource) {
  // The description record: emission 100 for ever, particles living 1 s.
  uint8_t record[hgeParticleSystemInfo::kRecordSize];
  Smoke().ToRecord(record);
  hge.files["smoke.psi"] =
      std::string(reinterpret_cast<char*>(record), sizeof record);
  hge.files["p.res"] =
      "Particle smoke { filename = smoke.psi sprite = none }\n"
      "Particle broken { filename = absent.psi sprite = none }\n";
  ResourseManager resources("p.res", "");
  Exec("hge.fire_particles('smoke', 30, 40)");
  Exec("hge.fire_particles('broken', 30, 40)");
  ASSERT_EQ(systems_.GetCount(), 1u);
  // A manager holds at most 100 systems; more are ignored.
  for (int i = 0; i < 120; ++i) Exec("hge.fire_particles('smoke', 30, 40)");
  EXPECT_EQ(systems_.GetCount(), hgeParticleManager::kMaxSystems);
  screen_->Update(0.1f);
  EXPECT_EQ(systems_.GetCount(), hgeParticleManager::kMaxSystems);
}

TEST_F(ParticleLayerTest, ControlsCarryAttachedEffectsUntilTheyEnd) {
  Load(R"({{id = "a", kind = "box"}})");
  auto control = Find("a");
  Exec("hge.control_attach_magic_particles('a', 'sparks', 7, 8, 'on_finish')");
  Exec("hge.control_attach_magic_particles('a', 'sparks_loop', 7, 8)");
  ASSERT_EQ(control->GetEffectCount(), 2u);
  control->Update(0.05f);
  hge.quads.clear();
  control->Render();
  ASSERT_FALSE(hge.quads.empty());
  EXPECT_NEAR(CentreX(hge.quads[0]), 7, 1);
  EXPECT_NEAR(CentreY(hge.quads[0]), 8, 1);
  // The burst ends and calls back once; the looping one never does.
  for (int i = 0; i < 20; ++i) control->Update(0.05f);
  EXPECT_EQ(control->GetEffectCount(), 1u);
  EXPECT_EQ(Calls(), std::vector<std::string>{"MagicParticles:|sparks"});
  Exec("hge.control_detach_magic_particles('a')");
  EXPECT_EQ(control->GetEffectCount(), 0u);
}

TEST_F(ParticleLayerTest, EntitiesShowLoopingEffects) {
  Load(R"({{id = "a", kind = "box", rect = {100, 200, 10, 10},
            graphics_entities = {
              {id = "stay", magic_particles = "sparks", position = {5, 5},
               move_particles = false},
              {id = "carry", magic_particles = "sparks", position = {5, 5}},
              {id = "still", magic_particles = "sparks_loop",
               stop_on_load = true}}}})");
  auto control = Find("a");
  auto stay = control->FindEntity("stay");
  auto carry = control->FindEntity("carry");
  ASSERT_TRUE(stay && carry);
  EXPECT_EQ(stay->GetKind(), Entity::kMagicParticles);
  const auto effect = carry->GetMagicParticles();
  // An entity's effect loops whatever its name, and sits at the entity.
  EXPECT_TRUE(effect->GetEmitter()->GetLoop());
  EXPECT_FLOAT_EQ(effect->GetEmitter()->GetX(), 105);
  EXPECT_FLOAT_EQ(effect->GetEmitter()->GetY(), 205);
  EXPECT_FALSE(control->FindEntity("still")->GetMagicParticles()->IsAlive());

  // Moving the entities: only "carry" takes its particles along.
  for (int i = 0; i < 3; ++i) control->Update(0.05f);
  stay->SetPosition(400, 205);
  carry->SetPosition(600, 205);
  hge.quads.clear();
  stay->Render();
  ASSERT_FALSE(hge.quads.empty());
  EXPECT_NEAR(CentreX(hge.quads[0]), 105, 1);
  hge.quads.clear();
  carry->Render();
  ASSERT_FALSE(hge.quads.empty());
  EXPECT_NEAR(CentreX(hge.quads[0]), 600, 1);
  // Looping: still there long after the burst's 400 ms would have ended.
  for (int i = 0; i < 40; ++i) control->Update(0.05f);
  EXPECT_TRUE(effect->IsAlive());

  struct Case {
    std::function<void()> action;
    const char* message;
  };
  Entity plain;
  const Case cases[] = {
      {[&] { carry->GetBoundingBox(); },
       "Unsupported action for Entity::MagicParticlesStrategy."},
      {[&] { carry->GetHotSpot(); }, "not applicable"},
      {[&] { plain.GetMagicParticles(); }, "not applicable."},
      {[&] { carry->SetFlip(true, true); }, "<no error>"},
      {[&] { carry->SetHotSpot(1, 1); }, "<no error>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf(FatalText(c.action)), c.message) << c.message;
  EXPECT_FALSE(carry->TestPoint(600, 205));
  // Showing a sprite instead keeps the place (and has no hot spot to keep).
  carry->SetSprite(sprite_);
  EXPECT_EQ(carry->GetKind(), Entity::kSprite);
  EXPECT_FLOAT_EQ(carry->GetPosition().x, 600);
}

}  // namespace
