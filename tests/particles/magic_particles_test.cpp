// The layer the program sees: loading the particle folder, making effects
// by name, the free-running list and the finish callback.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "particles/magic_particles_manager.h"
#include "script/lua_support.h"
#include "support/script_fixture.h"

namespace {

// Folder handed to every manager here; the manager looks for this folder plus "*.ptc", so files
// outside it, such as the one under assets/elsewhere, are never loaded.
constexpr char kFolder[] = "assets/particles/";

// "sparks": a burst of 10 at 0 living 400 ms (see OneEmitter);
// "sparks_loop": 50 a second living 400 ms, for a second;
// "trail": 100 a second living 300 ms, for a second, flying apart.
std::string FirstFile() {
  // The order sets the library order: sparks, then sparks_loop in the same folder section, then
  // trail under a second folder section.
  std::string text = OneEmitter("sparks");
  // sparks_loop gives no interval or window lines; it loops only because its name holds "loop", as
  // the looping test checks.
  text +=
      "emitter sparks_loop\nsub s\ntype t\nframes dot.png 0 1 random\n"
      "rate 50\nlife 400 400\n";
  // The speed range and a 360 spread make trail's particle places depend on the seed, which the
  // seed test relies on.
  text +=
      "folder second\nemitter trail\nsub s\ntype t\n"
      "frames dot.png 0 1 random\nrate 100\nlife 300 300\n"
      "speed 10 50\nspread 360\n";
  return PtcBytes(text);
}

class MagicParticlesTest : public ScriptTest {
 protected:
  void SetUp() override {
    // Only the files given here; each draw gives a new number, so that
    // every effect gets its own seed.
    hge.read_disk = false;
    // The upper bound is ignored; two Creates raise random_draws by exactly 2, as the seed test
    // checks.
    hge.random_int = [this](int min, int) { return min + hge.random_draws; };
    // The base setup must run before the Lua chunk below, which needs the state L it prepares.
    ScriptTest::SetUp();
    // on_finish records "who|name" for each call, for example "MagicParticles:|sparks" when a
    // sparks effect ends.
    ASSERT_EQ(0, luaL_dostring(L,
                               "calls = {}\n"
                               "function on_finish(who, name)\n"
                               "  calls[#calls + 1] = who .. '|' .. name\n"
                               "end"));
    // a.ptc sorts before b.ptc, so the "sparks" in a.ptc is the one Create finds.
    hge.files[std::string(kFolder) + "a.ptc"] = FirstFile();
    // The same name again, later in load order: never found.
    hge.files[std::string(kFolder) + "b.ptc"] =
        PtcBytes(OneEmitter("sparks", "burst 3\n"));
    // Content that fails to parse: loading goes on and logs one line for it.
    hge.files[std::string(kFolder) + "broken.ptc"] = "PTCF\x01";
    // Not matched by the *.ptc pattern, so it is neither loaded nor logged.
    hge.files[std::string(kFolder) + "notes.txt"] = "not a particle file";
    hge.files["assets/elsewhere/c.ptc"] = PtcBytes(OneEmitter("elsewhere"));
    // Listed by the enumeration but with no content behind it; loading skips it without a log
    // line.
    hge.listed_only.push_back("vanished.ptc");
  }

  // The constructor enumerates and loads the folder, so the load log lines exist as soon as this
  // returns.
  std::unique_ptr<MagicParticlesManager> Manager() {
    return std::make_unique<MagicParticlesManager>(&hge, kFolder);
  }

  // Reads the Lua global table filled by on_finish.
  std::vector<std::string> Calls() { return GlobalTexts("calls"); }

  // One frame of the screen: update all, then render all.
  void Frame(MagicParticlesManager& manager, float dt = 0.05f) {
    // Update comes first: the finish callback fires during update, and an ended effect leaves the
    // active list only at the next UpdateAll.
    manager.UpdateAll(dt);
    manager.RenderAll();
  }
};

TEST_F(MagicParticlesTest, WithoutAnEngineConstructionIsFatal) {
  EXPECT_EQ(
      FatalMessage([] { MagicParticlesManager manager(nullptr, kFolder); }),
      "can't get TEMP path...");
}

// Every loaded emitter is left stopped, not looping and in position mode 0, whatever its file
// says.
TEST_F(MagicParticlesTest, LoadsEveryEmitterOfTheFolderAndStopsThem) {
  auto manager = Manager();
  EXPECT_EQ(manager->GetName(), "MagicParticlesManager");
  EXPECT_EQ(hge.enum_patterns,
            std::vector<std::string>{"assets/particles/*.ptc"});
  std::vector<std::string> names;
  for (const auto& emitter : manager->GetLibrary().emitters()) {
    names.push_back(emitter->GetName());
    EXPECT_EQ(emitter->GetState(), ParticleEmitter::kStopped);
    EXPECT_FALSE(emitter->GetLoop());
    EXPECT_EQ(emitter->GetPositionMode(), 0);
  }
  // b.ptc's duplicate "sparks" is still loaded into the library; Create just never reaches it.
  EXPECT_EQ(names, (std::vector<std::string>{"sparks", "sparks_loop", "trail",
                                             "sparks"}));
  // The broken file costs one line; the vanished one none.
  ASSERT_EQ(hge.log.size(), 2u);
  EXPECT_NE(
      hge.log[0].find("broken particle file "
                      "'assets/particles/broken.ptc': not a particle file"),
      std::string::npos)
      << hge.log[0];
  EXPECT_EQ(hge.log[1],
            "WARNING: can't load particle picture "
            "'assets/particles/dot.png'");
}

// Create takes the name, x, y, a loop flag and a callback name; the match is exact and the first
// in load order wins.
TEST_F(MagicParticlesTest, CreateTakesTheFirstExactNameOrIsFatal) {
  auto manager = Manager();
  hge.log.clear();
  auto effect = manager->Create("sparks", 30, 40, false, "");
  // Before any drawing, GetState reads 1; after a Render it is the number of quads drawn.
  EXPECT_EQ(effect->GetState(), 1);
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_EQ(effect->GetEmitterName(), "sparks");
  effect->Update(0.01f);
  effect->Render();
  EXPECT_EQ(effect->GetState(), 10);  // a.ptc's sparks, not b.ptc's
  EXPECT_EQ(hge.quads.size(), 10u);
  // The burst has no speed and mode 0, so every particle sits at the creation point x = 30.
  EXPECT_FLOAT_EQ(CentreX(hge.quads[0]), 30);
  // Its own copy: the loaded emitter stays stopped.
  EXPECT_EQ(manager->GetLibrary().Find("sparks")->GetState(),
            ParticleEmitter::kStopped);

  // Case differences, prefixes, names from outside the folder and the empty name all fail, and the
  // message is logged once before the fatal error.
  for (const char* name : {"Sparks", "spark", "elsewhere", ""}) {
    hge.log.clear();
    const std::string expected =
        std::string("can't find emitter by name: '") + name + "'";
    EXPECT_EQ(FatalMessage([&] { manager->Create(name, 0, 0, false, ""); }),
              expected);
    EXPECT_EQ(hge.log, std::vector<std::string>{expected});
  }
}

// An effect loops when the flag is set or the name contains "loop"; otherwise the emitter's own
// loop setting of false holds.
TEST_F(MagicParticlesTest, LoopsByFlagOrByLoopInTheName) {
  auto manager = Manager();
  struct Case {
    const char* name;
    bool flag;
    bool loops;
  };
  for (const Case& c :
       {Case{"sparks", false, false}, Case{"sparks", true, true},
        Case{"sparks_loop", false, true}}) {
    auto effect = manager->Create(c.name, 0, 0, c.flag, "");
    EXPECT_EQ(effect->GetEmitter()->GetLoop(), c.loops) << c.name << c.flag;
    // 60 steps of 50 ms make 3 s, well past the 1 s timeline plus the 400 ms particle life.
    for (int i = 0; i < 60; ++i) effect->Update(0.05f);
    EXPECT_EQ(effect->IsAlive(), c.loops) << c.name << c.flag;
  }
}

TEST_F(MagicParticlesTest, FinishCallbackOnceThenLeavesAfterAnEmptyDrawing) {
  auto manager = Manager();
  manager->Fire("sparks", 10, 20, "on_finish");
  ASSERT_EQ(manager->GetActive().size(), 1u);
  const auto effect = manager->GetActive()[0];
  int frame = 0;
  // The burst lives 400 ms: it draws particles until then.
  while (effect->IsAlive()) {
    Frame(*manager);
    // 400 ms at 50 ms frames ends within about eight frames; 40 only guards against an effect that
    // never ends.
    ASSERT_LT(++frame, 40);
    if (effect->IsAlive()) {
      // While alive, each drawing shows all 10 burst particles.
      EXPECT_EQ(effect->GetState(), 10) << frame;
    }
  }
  // Ended in this frame's update: called once, still listed, drew nothing.
  EXPECT_EQ(Calls(), std::vector<std::string>{"MagicParticles:|sparks"});
  EXPECT_EQ(manager->GetActive().size(), 1u);
  EXPECT_EQ(effect->GetState(), 0);
  // The frame that ended it drew nothing; this update then drops it from the list.
  manager->UpdateAll(0.05f);
  EXPECT_TRUE(manager->GetActive().empty());
  // Updating an ended effect further does not call back again.
  for (int i = 0; i < 5; ++i) effect->Update(0.05f);
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(MagicParticlesTest, ALoopingEffectStaysAndNeverCallsBack) {
  auto manager = Manager();
  manager->Fire("sparks_loop", 0, 0, "on_finish");
  manager->Fire("trail", 0, 0, "on_finish");
  // 150 frames of 10 ms make 1.5 s: trail emits for 1 s and its particles live 300 ms, so it is
  // over by about 1.3 s, while sparks_loop keeps emitting.
  for (int i = 0; i < 50; ++i) Frame(*manager, 0.01f);
  for (int i = 0; i < 100; ++i) Frame(*manager, 0.01f);
  ASSERT_EQ(manager->GetActive().size(), 1u);
  EXPECT_EQ(manager->GetActive()[0]->GetEmitterName(), "sparks_loop");
  EXPECT_GT(manager->GetActive()[0]->GetState(), 0);
  // The trail ran for its second and ended.
  EXPECT_EQ(Calls(), std::vector<std::string>{"MagicParticles:|trail"});
}

TEST_F(MagicParticlesTest, StopEmissionLetsTheParticlesLiveOut) {
  auto manager = Manager();
  manager->Fire("trail", 0, 0, "on_finish");
  // 250 ms at 100 a second, each particle living 300 ms: roughly 25 are alive, none dead yet.
  for (int i = 0; i < 5; ++i) Frame(*manager);
  const auto effect = manager->GetActive().at(0);
  const int drawn = effect->GetState();
  ASSERT_GT(drawn, 20);
  // StopEmission interrupts the shared emitter: no new births, but the living particles go on.
  effect->StopEmission();
  EXPECT_TRUE(effect->GetEmitter()->IsInterrupted());
  // At 300 ms the earliest particles, born at 0 with a 300 ms life, die, so fewer are drawn while
  // some remain.
  Frame(*manager);
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_GT(effect->GetState(), 0);
  EXPECT_LT(effect->GetState(), drawn);
  // Six more frames reach 600 ms; the last birth was at or before 250 ms, so by 550 ms everything
  // has died and the callback has run.
  for (int i = 0; i < 6; ++i) Frame(*manager);
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_EQ(Calls(), std::vector<std::string>{"MagicParticles:|trail"});
  manager->UpdateAll(0.05f);
  EXPECT_TRUE(manager->GetActive().empty());
}

TEST_F(MagicParticlesTest, SetPositionMovesParticlesOnlyWhenAsked) {
  auto manager = Manager();
  auto effect = manager->Create("sparks", 100, 100, false, "");
  effect->Update(0.01f);
  // false moves only the emitter: the drawn particles stay at x = 100.
  effect->SetPosition(200, 100, false);
  effect->Render();
  for (const hgeQuad& q : hge.quads) EXPECT_FLOAT_EQ(CentreX(q), 100);
  // true shifts the living particles by the emitter's move, (200,100) to (300,150): particles at
  // (100,100) go to (200,150).
  effect->SetPosition(300, 150, true);
  EXPECT_EQ(effect->GetEmitter()->GetPositionMode(), 0);  // back to 0
  hge.quads.clear();
  effect->Render();
  ASSERT_EQ(hge.quads.size(), 10u);
  for (const hgeQuad& q : hge.quads) {
    EXPECT_FLOAT_EQ(CentreX(q), 200);
    EXPECT_FLOAT_EQ(CentreY(q), 150);
  }
}

TEST_F(MagicParticlesTest, StopRestartAndStopAll) {
  auto manager = Manager();
  auto effect = manager->Create("sparks", 0, 0, false, "");
  effect->Update(0.01f);
  // Stop clears the particles at once; the effect is dead and draws nothing.
  effect->Stop();
  EXPECT_EQ(effect->GetState(), 0);
  EXPECT_FALSE(effect->IsAlive());
  effect->Render();
  EXPECT_EQ(effect->GetState(), 0);
  // Restart sets the loop flag from its argument and reads like a fresh effect again (state 1).
  effect->Restart(true);
  EXPECT_EQ(effect->GetState(), 1);
  EXPECT_TRUE(effect->GetEmitter()->GetLoop());
  effect->Update(0.01f);
  effect->Render();
  EXPECT_EQ(effect->GetState(), 10);

  manager->Fire("trail", 0, 0, "on_finish");
  manager->Fire("sparks_loop", 0, 0, "");
  // StopAll stops every active effect; they leave at the next update like ended ones.
  manager->StopAll();
  for (const auto& active : manager->GetActive())
    EXPECT_EQ(active->GetState(), 0);
  manager->UpdateAll(0.05f);
  EXPECT_TRUE(manager->GetActive().empty());
  EXPECT_TRUE(Calls().empty());  // stopping is not finishing
}

// The callback runs inside UpdateAll, so Fire adds to the active list while that list is being
// updated.
TEST_F(MagicParticlesTest, ACallbackMayFireMoreEffects) {
  ASSERT_EQ(0, luaL_dostring(L, "function on_finish() fire_more() end"));
  auto manager = Manager();
  // The manager pointer rides as the closure's single upvalue, read back with lua_upvalueindex(1).
  lua_pushlightuserdata(L, manager.get());
  lua_pushcclosure(
      L,
      [](lua_State* L) -> int {
        auto* m = static_cast<MagicParticlesManager*>(
            lua_touserdata(L, lua_upvalueindex(1)));
        for (int i = 0; i < 50; ++i) m->Fire("sparks", 0, 0, "");
        return 0;
      },
      1);
  lua_setglobal(L, "fire_more");
  // Only this effect calls back; it ends near 400 ms and is dropped, while the 50 it fires are
  // under 400 ms old at the tenth frame, leaving exactly 50.
  manager->Fire("sparks", 0, 0, "on_finish");
  for (int i = 0; i < 10; ++i) Frame(*manager);
  EXPECT_EQ(manager->GetActive().size(), 50u);
}

// A default-built instance has no shared emitter; only the name and text methods work without one.
TEST_F(MagicParticlesTest, AnEmptyInstanceIsFatalToUse) {
  MagicParticles empty;
  // ToString reads "no id" until GetName has been called, and matches the name afterwards.
  EXPECT_EQ(empty.ToString(), "no id");
  EXPECT_EQ(empty.GetState(), 0);
  EXPECT_EQ(empty.GetName(), "MagicParticles:");
  EXPECT_EQ(empty.ToString(), "MagicParticles:");
  // Every method that needs the emitter fails with this assertion rather than doing nothing.
  const std::string fatal = "Assert error: not initialized. m_sharedEmitter";
  EXPECT_EQ(FatalMessage([&] { empty.Update(0.1f); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.Render(); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.IsAlive(); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.StopEmission(); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.Stop(); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.Restart(false); }), fatal);
  EXPECT_EQ(FatalMessage([&] { empty.SetPosition(1, 2, true); }), fatal);
}

TEST_F(MagicParticlesTest, EachEffectGetsItsSeedFromTheEngine) {
  auto manager = Manager();
  // Loading may already have drawn numbers, so the count is taken relative to this point.
  const int before = hge.random_draws;
  auto a = manager->Create("trail", 0, 0, false, "");
  auto b = manager->Create("trail", 0, 0, false, "");
  EXPECT_EQ(hge.random_draws, before + 2);
  a->Update(0.2f);
  b->Update(0.2f);
  a->Render();
  const std::vector<hgeQuad> first = hge.quads;
  hge.quads.clear();
  b->Render();
  ASSERT_EQ(first.size(), hge.quads.size());
  ASSERT_FALSE(first.empty());
  // Different seeds give the same particle count but different places for trail's spread
  // particles.
  EXPECT_NE(first[0].v[0].x, hge.quads[0].v[0].x);
}

}  // namespace
