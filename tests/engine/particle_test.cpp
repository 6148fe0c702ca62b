/*
 * Tests hgeParticleSystem, its 128-byte record and hgeParticleManager against FakeHge, which
 * records quads and log lines. Description builds a white description that fades to transparent,
 * with fixed size and a fixed particle life. Each test then changes only the fields it needs.
 * Systems start with Start or StartAt and advance by Update steps. Tests read particle counts,
 * age, single particles, and the quads that Render sends to the fake. Some tests set random_float
 * to the midpoint of its range, so the random choices give fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/hge_particle_manager.h"
#include "engine/hge_particle_system.h"
#include "support/fake_hge.h"

namespace {

hgeParticleSystemInfo Description(int emission, float lifetime,
                                  float particle_life = 10.0f) {
  hgeParticleSystemInfo info;
  info.emission = emission;
  info.lifetime = lifetime;
  // Equal minimum and maximum life make every particle live exactly particle_life seconds.
  info.particle_life_min = info.particle_life_max = particle_life;
  info.size_start = info.size_end = 1.0f;
  info.color_start = {1.0f, 1.0f, 1.0f, 1.0f};
  info.color_end = {1.0f, 1.0f, 1.0f, 0.0f};
  return info;
}

float ReadFloatAt(const uint8_t* p) {
  float f;
  // memcpy reads the 4 bytes at any offset, where casting a byte pointer to float could be
  // misaligned.
  std::memcpy(&f, p, 4);  // the test machine is little-endian
  return f;
}

TEST(ParticleRecord, LittleEndianLayoutRoundTrips) {
  hgeParticleSystemInfo info = Description(-7, 2.5f);
  info.relative = true;
  info.direction = 1.25f;
  info.tangential_accel_max = 9.0f;
  info.color_start = {-1.0f, 0.5f, 0.25f, 0.75f};
  info.alpha_var = 0.125f;
  uint8_t record[128];
  info.ToRecord(record);
  // -7 in two's complement, stored low byte first, is F9 FF FF FF at offsets 4 to 7.
  EXPECT_EQ(record[4], 0xF9);  // -7
  EXPECT_EQ(record[7], 0xFF);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 8), 2.5f);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 20), 1.25f);
  // The relative flag is stored as the single byte 1.
  EXPECT_EQ(record[28], 1);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 60), 9.0f);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 88), -1.0f);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 100), 0.75f);
  EXPECT_FLOAT_EQ(ReadFloatAt(record + 124), 0.125f);

  hgeParticleSystemInfo back;
  ASSERT_TRUE(back.FromRecord(record, sizeof record));
  uint8_t again[128];
  back.ToRecord(again);
  // Reading a record and writing it again must give back the same 128 bytes.
  EXPECT_EQ(std::memcmp(record, again, 128), 0);
  EXPECT_EQ(back.emission, -7);
  EXPECT_TRUE(back.relative);

  hgeParticleSystemInfo untouched;
  // A buffer one byte short is rejected, and the target keeps its default emission of 0.
  EXPECT_FALSE(untouched.FromRecord(record, 127));
  EXPECT_EQ(untouched.emission, 0);
}

TEST(ParticleFile, LoadsTheRecordOrStaysInert) {
  FakeHge hge;
  hgeSprite sprite(0, 0, 0, 4, 4);
  const std::string dir = BINARY_DIR;
  // The record is written into a 130-byte buffer, so full.psi is 2 bytes longer than a record and
  // must still load.
  uint8_t record[130] = {};
  Description(100, -1).ToRecord(record);
  std::ofstream(dir + "/full.psi", std::ios::binary)
      .write(reinterpret_cast<char*>(record), 130);
  std::ofstream(dir + "/short.psi", std::ios::binary)
      .write(reinterpret_cast<char*>(record), 127);

  hgeParticleSystem full((dir + "/full.psi").c_str(), &sprite);
  EXPECT_TRUE(full.HasInfo());
  EXPECT_EQ(full.GetInfo().sprite, &sprite);
  EXPECT_EQ(full.GetEmission(), 100);
  // A system built from a file and not yet started reports age -2, the same value a timed system
  // reports after it stops.
  EXPECT_FLOAT_EQ(full.GetAge(), -2.0f);
  EXPECT_TRUE(hge.log.empty());

  for (const char* name : {"/short.psi", "/absent.psi"}) {
    hge.log.clear();
    hgeParticleSystem inert((dir + name).c_str(), &sprite);
    EXPECT_FALSE(inert.HasInfo());
    ASSERT_EQ(hge.log.size(), 1u) << name;
    EXPECT_NE(hge.log[0].find(name), std::string::npos);
    // On a system with no description, StartAt, Update and Render leave nothing alive and draw
    // nothing.
    inert.StartAt(10, 10);
    inert.Update(1.0f);
    inert.Render();
    EXPECT_EQ(inert.GetParticlesAlive(), 0);
    EXPECT_TRUE(hge.quads.empty());
  }
}

// Particles alive after each of several updates of the same step.
std::vector<int> AliveAfterSteps(hgeParticleSystem& ps, float dt, int steps) {
  std::vector<int> alive;
  for (int i = 0; i < steps; ++i) {
    ps.Update(dt);
    alive.push_back(ps.GetParticlesAlive());
  }
  return alive;
}

TEST(ParticleEmission, FractionsCarryOverInTheResidue) {
  FakeHge hge;
  hgeParticleSystem fifty(Description(50, -1));
  fifty.Start();
  // At 50 per second, 0.03 s gives 1.5 particles: one is emitted and 0.5 carries over, so the next
  // step emits two.
  EXPECT_EQ(AliveAfterSteps(fifty, 0.03f, 2), (std::vector<int>{1, 3}));

  hgeParticleSystem thirty(Description(30, -1));
  thirty.Start();
  // 0.3 of a particle per step emits the first particle on the fourth step, when the sum reaches
  // 1.2.
  EXPECT_EQ(AliveAfterSteps(thirty, 0.01f, 9),
            (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
  // Float steps of 0.3 land just below 1.0 on the tenth step.
  EXPECT_EQ(AliveAfterSteps(thirty, 0.01f, 2), (std::vector<int>{2, 3}));
}

TEST(ParticleEmission, NeverMoreThanFiveHundred) {
  FakeHge hge;
  hgeParticleSystem ps(Description(100000, -1));
  ps.Start();
  // The pool holds 500 particles however high the rate is.
  EXPECT_EQ(AliveAfterSteps(ps, 0.5f, 2), (std::vector<int>{500, 500}));
  // The copy owns its own particles: after Halt(true) clears the original at once, the copy still
  // has 500.
  hgeParticleSystem copy(ps);
  EXPECT_EQ(copy.GetParticlesAlive(), 500);
  ps.Halt(true);
  EXPECT_EQ(ps.GetParticlesAlive(), 0);
  EXPECT_EQ(copy.GetParticlesAlive(), 500);

  // A rate whose particle count overflows an int still fills the pool.
  hgeParticleSystem flood(Description(2147483647, -1));
  flood.Start();
  EXPECT_EQ(AliveAfterSteps(flood, 100.0f, 1), (std::vector<int>{500}));
}

TEST(ParticleEmission, LifetimeHaltAndEmissionSwitch) {
  FakeHge hge;
  // Emits for 2 s; particles live 1 s each.
  hgeParticleSystem timed(Description(10, 2.0f, 1.0f));
  timed.Start();
  EXPECT_FLOAT_EQ(timed.GetAge(), 0.0f);
  AliveAfterSteps(timed, 0.5f, 3);
  EXPECT_FLOAT_EQ(timed.GetAge(), 1.5f);
  timed.Update(0.5f);  // age reaches 2: no more emission
  EXPECT_FLOAT_EQ(timed.GetAge(), -2.0f);
  int left = timed.GetParticlesAlive();
  EXPECT_GT(left, 0);
  timed.Update(0.4f);
  EXPECT_EQ(timed.GetParticlesAlive(), left);
  timed.Update(0.7f);
  EXPECT_EQ(timed.GetParticlesAlive(), 0);

  hgeParticleSystem forever(Description(10, -1, 100.0f));
  forever.Start();
  EXPECT_FLOAT_EQ(forever.GetAge(), -1.0f);
  AliveAfterSteps(forever, 1.0f, 20);
  // Particles live 100 s, so none die in 20 s, and 10 per second gives 200.
  EXPECT_EQ(forever.GetParticlesAlive(), 200);
  // Emission 0 adds no particles but keeps the system running. Halt without an argument only stops
  // emission, so the 200 stay alive.
  forever.SetEmission(0);
  forever.Update(1.0f);
  EXPECT_EQ(forever.GetParticlesAlive(), 200);
  forever.SetEmission(10);
  forever.Halt();
  forever.Update(1.0f);
  EXPECT_EQ(forever.GetParticlesAlive(), 200);
}

TEST(ParticleMotion, EmissionPointVelocityAndRelocation) {
  FakeHge hge;
  hge.random_float = [](float a, float b) {  // random[a, b] is the middle
    return (a + b) / 2;
  };
  hgeParticleSystemInfo info = Description(1, -1);
  info.direction = 0.0f;  // straight up
  info.speed_min = info.speed_max = 10.0f;
  hgeParticleSystem ps(info);
  ps.TrackBoundingBox(true);
  ps.StartAt(100, 100);
  // Relocating before the first update moves the emission point from (100, 100) to (120, 100).
  // With the midpoint random, the particle starts half-way at x 110. Direction 0 gives the
  // velocity (0, -10), because y grows downward.
  ps.Relocate(120, 100);  // the first particle starts half-way
  ps.Update(1.0f);
  ASSERT_EQ(ps.GetParticlesAlive(), 1);
  const hgeParticle& p = ps.GetParticle(0);
  EXPECT_NEAR(p.location.x, 110, 1e-4);
  EXPECT_NEAR(p.location.y, 100, 1e-4);
  EXPECT_NEAR(p.velocity.x, 0, 1e-4);
  EXPECT_NEAR(p.velocity.y, -10, 1e-4);

  ps.Update(0.5f);  // the first particle moves up 5
  EXPECT_NEAR(p.location.y, 95, 1e-4);
  // With true, the particles move by the same offset as the system, (+100, -100): 110 becomes 210
  // and 95 becomes -5.
  ps.Relocate(220, 0, true);  // particles move with the system
  EXPECT_NEAR(p.location.x, 210, 1e-4);
  EXPECT_NEAR(p.location.y, -5, 1e-4);

  ps.SetScale(2.0f);
  // The bounding box is recomputed on update, so Update(0) applies the new scale: 210 x 2 = 420
  // and -5 x 2 = -10.
  ps.Update(0.0f);
  hgeRect box;
  ps.GetBoundingBox(&box);
  EXPECT_NEAR(box.x1, 420, 1e-3);
  EXPECT_NEAR(box.y1, -10, 1e-3);
}

TEST(ParticleMotion, RelativeDirectionTrailsTheMovement) {
  FakeHge hge;
  hgeParticleSystemInfo info = Description(1, -1);
  info.relative = true;  // direction 0 then points against the movement
  info.speed_min = info.speed_max = 10.0f;
  hgeParticleSystem ps(info);
  ps.StartAt(0, 0);
  ps.Relocate(10, 0);  // moving right
  ps.Update(1.0f);
  ASSERT_EQ(ps.GetParticlesAlive(), 1);
  // The system moves in +x, so the relative direction sends the particle at speed 10 in -x.
  EXPECT_NEAR(ps.GetParticle(0).velocity.x, -10, 1e-4);
  EXPECT_NEAR(ps.GetParticle(0).velocity.y, 0, 1e-4);
}

TEST(ParticleMotion, RadialAccelerationPushesAwayFromTheCentre) {
  FakeHge hge;
  hgeParticleSystemInfo info = Description(1, -1);
  info.radial_accel_min = info.radial_accel_max = 100.0f;
  hgeParticleSystem ps(info);
  ps.StartAt(0, 0);
  ps.Update(1.0f);  // one particle at (-2, -2), no speed
  // The acceleration points from the centre toward the particle at (-2, -2), that is along (-1,
  // -1)/√2. So 100 for 0.1 s adds about -7.07 to each axis.
  ps.Update(0.1f);
  const hgeParticle& p = ps.GetParticle(0);
  EXPECT_NEAR(p.velocity.x, -100 * 0.70710678f * 0.1f, 0.02f);
  EXPECT_NEAR(p.velocity.y, p.velocity.x, 1e-4);
}

TEST(ParticleRender, ColourScaleOffsetAndSpriteColourRestored) {
  FakeHge hge;
  hge.random_float = [](float a, float b) { return (a + b) / 2; };
  hgeSprite sprite(0, 0, 0, 4, 4);
  sprite.SetHotSpot(2, 2);
  sprite.SetVertexColor(0xFF336699);
  hgeParticleSystemInfo info = Description(1, -1, 4.0f);
  info.sprite = &sprite;
  info.color_start = {1.0f, 0.5f, 0.0f, 1.0f};
  info.color_end = {1.0f, 0.5f, 0.0f, 0.0f};
  info.size_start = info.size_end = 2.0f;

  hgeParticleSystem ps(info);
  ps.StartAt(10, 20);
  ps.SetScale(0.5f);
  ps.SetOffset(100, 200);
  ps.Update(1.0f);
  ps.Update(1.0f);  // age 1 of 4: alpha 0.75
  hge.quads.clear();
  ps.Render();
  ASSERT_EQ(hge.quads.size(), 2u);
  const hgeQuad& q = hge.quads[0];
  // At age 1 of 4, alpha falls from 1 toward 0, giving 0.75 = 0xBF. Red 1 gives FF, green 0.5
  // gives 7F and blue 0 gives 00. The second update emitted a second particle, so there are two
  // quads.
  EXPECT_EQ(q.v[0].col, 0xBFFF7F00u);
  // Centre (10, 20) x 0.5 + offset, uniform scale 2 x 0.5 = 1.
  EXPECT_NEAR(q.v[0].x, 105 - 2, 1e-4);
  EXPECT_NEAR(q.v[2].y, 210 + 2, 1e-4);
  // Render sets the sprite's colour for each particle and restores the sprite's own colour
  // afterwards.
  EXPECT_EQ(sprite.GetVertexColor(3), 0xFF336699u);

  // Colour start r below 0: the sprite keeps its colour, alpha animates.
  info.color_start.r = -1.0f;
  hgeParticleSystem alpha_only(info);
  alpha_only.StartAt(0, 0);
  alpha_only.Update(1.0f);
  alpha_only.Update(1.0f);
  hge.quads.clear();
  alpha_only.Render();
  ASSERT_EQ(hge.quads.size(), 2u);
  EXPECT_EQ(hge.quads[0].v[1].col, 0xBF336699u);
  EXPECT_EQ(sprite.GetVertexColor(), 0xFF336699u);
}

// The manager holds at most 100 systems, and a further Launch returns null. Each launched system
// starts at once with the manager's offset, and a later Offset moves the systems already held.
// With lifetime 0.5 and particle life 1, the systems stop emitting after 0.5 s and are removed
// once their last particle dies.
TEST(ParticleManager, LaunchCapRemovalAndOffset) {
  FakeHge hge;
  hgeParticleManager manager;
  manager.Offset(5, 6);
  const hgeParticleSystemInfo info = Description(10, 0.5f, 1.0f);
  std::vector<hgeParticleSystem*> launched;
  for (int i = 0; i < 100; ++i) {
    launched.push_back(manager.Launch(info, 1.0f * i, 0));
    ASSERT_NE(launched.back(), nullptr);
  }
  EXPECT_EQ(manager.Launch(info, 0, 0), nullptr);
  float tx, ty;
  launched[7]->GetOffset(&tx, &ty);
  EXPECT_FLOAT_EQ(tx, 5);
  EXPECT_FLOAT_EQ(launched[7]->GetAge(), 0.0f);

  manager.Remove(launched[3]);
  EXPECT_FALSE(manager.IsRunning(launched[3]));
  EXPECT_TRUE(manager.IsRunning(launched[4]));
  manager.Offset(1, 2);
  launched[4]->GetOffset(&tx, &ty);
  EXPECT_FLOAT_EQ(ty, 2);

  manager.Update(0.25f);  // emitting
  manager.Update(0.25f);  // stopped, particles alive
  // 99 remain because launched[3] was removed earlier.
  EXPECT_EQ(manager.GetCount(), 99u);
  manager.Update(1.0f);  // last particles die: systems destroyed
  EXPECT_EQ(manager.GetCount(), 0u);
  EXPECT_NE(manager.Launch(info, 0, 0), nullptr);
  manager.RemoveAll();
  EXPECT_EQ(manager.GetCount(), 0u);
}

TEST(ParticleManager, EveryHeldSystemIsUpdatedAndDrawn) {
  FakeHge hge;
  hgeSprite sprite(0, 0, 0, 1, 1);
  hgeParticleSystemInfo info = Description(2, -1);
  info.sprite = &sprite;
  hgeParticleManager manager;
  // Stopped at once: destroyed at the first update with no particles.
  hgeParticleSystemInfo empty = info;
  empty.lifetime = 0.0f;
  hgeParticleSystem* gone = manager.Launch(empty, 0, 0);
  manager.Launch(info, 0, 0);
  manager.Launch(info, 0, 0);
  manager.Update(1.0f);
  EXPECT_FALSE(manager.IsRunning(gone));
  manager.Render();
  // Each of the two emitting systems makes 2 particles in 1 s, which gives 4 quads.
  EXPECT_EQ(hge.quads.size(), 4u);
}

}  // namespace
