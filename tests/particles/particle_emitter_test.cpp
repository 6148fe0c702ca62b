// The simulation of one emitter: emission counts, timeline, looping,
// interruption, position modes and what it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "particle_fixture.h"
#include "particles/particle_library.h"

namespace {

// Loads the first emitter of a description, without pictures.
std::shared_ptr<ParticleEmitter> Load(const std::string& text,
                                      const ParticleDefaults& defaults = {}) {
  // Each library is kept in a static list for the whole run instead of being freed when Load
  // returns.
  static std::vector<std::unique_ptr<ParticleLibrary>> libraries;
  // No engine, so no pictures are loaded.
  libraries.push_back(std::make_unique<ParticleLibrary>(nullptr));
  ParticleLibrary& library = *libraries.back();
  // Defaults must be set before loading; they shape the emitters loaded afterwards.
  library.SetDefaults(defaults);
  const std::string bytes = PtcBytes(text);
  // Returns a file handle, 0 on failure.
  const int file = library.OpenData(bytes.data(), bytes.size(), "test", "");
  EXPECT_NE(file, 0);
  const auto paths = library.EmitterPaths(file);
  EXPECT_FALSE(paths.empty());
  // Null only after the expectation above has already failed.
  return paths.empty() ? nullptr : library.LoadEmitter(file, paths[0]);
}

TEST(ParticleEmitter, BurstAndRateEmitTheirCounts) {
  auto e = Load(OneEmitter("e", "burst 25\nrate 100\nlife 5000 5000\n"));
  e->Start();
  EXPECT_EQ(e->GetState(), ParticleEmitter::kPlaying);
  // Advance takes milliseconds.
  e->Advance(1);
  // The burst and the rate's first particle as the window opens.
  EXPECT_EQ(e->GetParticleCount(), 26);
  // 60 steps of 1000/60 ms cover the rest of the 1 s window.
  for (int i = 0; i < 60; ++i) e->Advance(1000.0 / 60);
  // Then 100 per second over the whole window of 1 s.
  EXPECT_EQ(e->GetParticleCount(), 126);
  e->Advance(500);  // the window is over
  EXPECT_EQ(e->GetParticleCount(), 126);
}

TEST(ParticleEmitter, RateIsTheSameWhateverTheFrameLength) {
  // Frame lengths from 1 ms to one 1000 ms step must all give 200 a second plus the first particle
  // at the window's start, within one.
  for (double frame : {1.0, 16.7, 33.3, 120.0, 1000.0}) {
    auto e = Load(OneEmitter("e", "burst 0\nrate 200\nlife 5000 5000\n"));
    e->Start();
    for (double t = 0; t < 1000; t += frame) e->Advance(frame);
    EXPECT_NEAR(e->GetParticleCount(), 201, 1) << frame;
  }
}

TEST(ParticleEmitter, NeverMoreThanTheLimitLive) {
  // The limit of 30 holds even though the burst alone asks for 50 and the rate for 1000 a second.
  auto e = Load(OneEmitter("e", "max 30\nburst 50\nrate 1000\nlife 900 900\n"));
  e->Start();
  for (int i = 0; i < 20; ++i) {
    e->Advance(40);
    EXPECT_LE(e->GetParticleCount(), 30);
  }
  // After 800 ms nothing has reached its 900 ms life, so the count stays at the limit.
  EXPECT_EQ(e->GetParticleCount(), 30);
}

// Frames of 50 ms until Advance reports the end (at most 100).
int FramesUntilEnd(ParticleEmitter& e) {
  e.Start();
  int frames = 0;
  while (e.Advance(50) && frames < 100) ++frames;
  return frames;
}

TEST(ParticleEmitter, ANonLoopingRunEndsWhenNothingLivesOrIsToCome) {
  // A burst of 10 at 0 living 400 ms: over with the burst's particles.
  auto burst = Load(OneEmitter("e"));
  // A burst at 0 living 400 ms ends after 7 or 8 frames of 50 ms, depending on whether the end on
  // the 400 ms boundary counts.
  const int burst_frames = FramesUntilEnd(*burst);
  EXPECT_GE(burst_frames, 7);
  EXPECT_LE(burst_frames, 8);
  EXPECT_EQ(burst->GetParticleCount(), 0);
  // Reaching the end does not stop the emitter; it stays playing with no particles.
  EXPECT_EQ(burst->GetState(), ParticleEmitter::kPlaying);

  // Emitting until 1000 ms: over 400 ms after the last birth.
  auto rate = Load(OneEmitter("e", "burst 0\nrate 20\n"));
  // Births at 20 a second run until 1000 ms and the last one lives 400 ms, so the end comes near
  // 1400 ms, or 26 to 28 frames.
  const int rate_frames = FramesUntilEnd(*rate);
  EXPECT_GE(rate_frames, 26);
  EXPECT_LE(rate_frames, 28);

  // A second burst at 600 ms: the gap without particles is not the end.
  auto gap = Load(OneEmitter("e") +
                  "sub later\nwindow 600 700\ntype t\n"
                  "frames dot.png 0 1 random\nburst 1\nlife 100 100\n");
  gap->Start();
  // 500 ms in, the first burst died at 400 ms, but the second sub-emitter's window at 600 ms is
  // still to come, so Advance keeps returning true.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(gap->Advance(50)) << i;
  EXPECT_EQ(gap->GetParticleCount(), 0);
  // 650 ms falls inside the 600 to 700 window, so its single particle is born.
  EXPECT_TRUE(gap->Advance(150));
  EXPECT_EQ(gap->GetParticleCount(), 1);
  // At 750 ms that 100 ms particle is dead and no births remain, so the run ends before the 1 s
  // timeline does.
  EXPECT_FALSE(gap->Advance(100));
}

TEST(ParticleEmitter, ALoopingRunEmitsAgainEveryRound) {
  auto e = Load(OneEmitter("e"));
  e->SetLoop(true);
  e->Start();
  for (int round = 0; round < 5; ++round) {
    // Each round opens with the 10-particle burst at the start of the timeline.
    EXPECT_TRUE(e->Advance(1));
    EXPECT_EQ(e->GetParticleCount(), 10) << round;
    // 1 + 999 ms reaches 1000 ms: the burst's 400 ms are long over and the timeline turns round.
    EXPECT_TRUE(e->Advance(999));
    EXPECT_EQ(e->GetParticleCount(), 0) << round;
  }
}

TEST(ParticleEmitter, StartRunsAheadToTheInterval) {
  auto e =
      Load(OneEmitter("e", "burst 0\nrate 10\nlife 5000 5000\n", "600 1000"));
  e->Start();
  EXPECT_DOUBLE_EQ(e->GetTime(), 600);
  // Births at 10 a second at 0, 100, and so on to 600 ms make 7.
  EXPECT_EQ(e->GetParticleCount(), 7);
  // Looping turns round to the interval, not to 0.
  e->SetLoop(true);
  // 600 + 450 = 1050 passes the 1000 ms end and turns round to 600 + 50 = 650.
  e->Advance(450);
  EXPECT_DOUBLE_EQ(e->GetTime(), 650);
}

TEST(ParticleEmitter, InterruptedParticlesLiveOut) {
  for (bool loop : {false, true}) {
    auto e = Load(OneEmitter("e", "burst 5\nrate 50\nlife 300 300\n"));
    e->SetLoop(loop);
    e->Start();
    e->Advance(100);
    const int living = e->GetParticleCount();
    ASSERT_GT(living, 5);
    // Interrupt returns true here because a run is in progress.
    ASSERT_TRUE(e->Interrupt());
    EXPECT_TRUE(e->IsInterrupted());
    EXPECT_TRUE(e->Advance(100));
    EXPECT_EQ(e->GetParticleCount(), living);  // none born, none dead yet
    // At 350 ms those born at or before 50 ms have reached their 300 ms life.
    EXPECT_TRUE(e->Advance(150));
    EXPECT_GT(e->GetParticleCount(), 0);
    EXPECT_LT(e->GetParticleCount(), living);
    // At 450 ms even a particle born at 100 ms has died; an interrupted run ends even when
    // looping.
    EXPECT_FALSE(e->Advance(100)) << loop;  // the last one died
    // Start clears the interruption, so births resume.
    e->Start();                             // emits again
    e->Advance(100);
    EXPECT_GT(e->GetParticleCount(), 0);
  }
}

TEST(ParticleEmitter, StoppedEmitterHoldsAndDrawsNothing) {
  auto e = Load(OneEmitter("e"));
  e->Start();
  e->Advance(10);
  e->Stop();
  EXPECT_EQ(e->GetState(), ParticleEmitter::kStopped);
  EXPECT_EQ(e->GetParticleCount(), 0);
  // A stopped emitter draws nothing and returns 0, even with no engine given.
  EXPECT_EQ(e->Draw(nullptr), 0);
  // Advance on a stopped emitter returns false and births nothing.
  EXPECT_FALSE(e->Advance(10));
  EXPECT_EQ(e->GetParticleCount(), 0);
}

// Quads of one emitter drawn into a recording engine.
std::vector<hgeQuad> Quads(const ParticleEmitter& e) {
  // A fresh recording engine per call, so each list holds only this emitter's quads.
  FakeHge hge;
  const int drawn = e.Draw(&hge);
  EXPECT_EQ(drawn, static_cast<int>(hge.quads.size()));
  return hge.quads;
}

TEST(ParticleEmitter, PositionModeZeroLeavesParticlesBehind) {
  auto e = Load(OneEmitter("e", "life 5000 5000\n"));
  // In mode 0 a particle keeps the place where it was born, so the later move leaves all ten at
  // (100,100).
  e->SetPosition(100, 100);
  e->Start();
  e->Advance(10);
  e->SetPosition(300, 200);
  e->Advance(10);
  for (const hgeQuad& q : Quads(*e)) {
    EXPECT_FLOAT_EQ(CentreX(q), 100);
    EXPECT_FLOAT_EQ(CentreY(q), 100);
  }
}

TEST(ParticleEmitter, PositionModeOneCarriesParticlesAlong) {
  ParticleDefaults defaults;
  // Mode 1 carries living particles along with every emitter move.
  defaults.position_mode = 1;
  auto e = Load(OneEmitter("e", "life 5000 5000\n"), defaults);
  e->SetPosition(100, 100);
  e->Start();
  e->Advance(10);
  e->SetPosition(300, 200);
  e->Advance(10);
  const auto quads = Quads(*e);
  ASSERT_EQ(quads.size(), 10u);
  for (const hgeQuad& q : quads) {
    EXPECT_FLOAT_EQ(CentreX(q), 300);
    EXPECT_FLOAT_EQ(CentreY(q), 200);
  }
}

TEST(ParticleEmitter, MovesBeforeTheFirstAdvanceOnlyPlaceTheEmitter) {
  // Runs 500 ms ahead when started: those particles go along too.
  auto e =
      Load(OneEmitter("e", "burst 0\nrate 100\nlife 5000 5000\n", "500 1000"));
  e->SetPosition(10, 10);
  e->Start();
  ASSERT_GT(e->GetParticleCount(), 0);
  e->SetPosition(0, 0);
  e->SetPosition(300, 200);
  e->Advance(10);
  e->SetPosition(400, 200);  // now a real move: mode 0 leaves them
  for (const hgeQuad& q : Quads(*e)) {
    // The run-ahead particles followed both early moves to (300,200), the 10 ms step adds more
    // there, and only the last move leaves them behind.
    EXPECT_FLOAT_EQ(CentreX(q), 300);
    EXPECT_FLOAT_EQ(CentreY(q), 200);
  }
}

TEST(ParticleEmitter, InterpolationSpreadsNewParticlesAlongThePath) {
  const std::string type = "burst 0\nrate 1000\nlife 5000 5000\n";
  for (bool interpolation : {false, true}) {
    ParticleDefaults defaults;
    defaults.interpolation = interpolation;
    auto e = Load(OneEmitter("e", type), defaults);
    e->Start();
    e->Advance(1);
    e->SetPosition(100, 0);
    // 40 ms at 1000 a second adds about 40 particles; with interpolation their birth points spread
    // along the move from x = 0 to x = 100.
    e->Advance(40);
    float min_x = 1e9f, max_x = -1e9f;
    for (const hgeQuad& q : Quads(*e)) {
      min_x = std::min(min_x, CentreX(q));
      max_x = std::max(max_x, CentreX(q));
    }
    if (interpolation) {
      EXPECT_LT(min_x, 10);
      EXPECT_GT(max_x, 90);
    } else {
      EXPECT_FLOAT_EQ(max_x, 100);  // all but the first at the new place
      EXPECT_FLOAT_EQ(min_x, 0);
    }
  }
}

TEST(ParticleEmitter, DrawsLastSubEmitterAndTypeFirstWithTheirBlends) {
  const std::string text =
      "ptc 1\nimage dot.png 1 1 1\nfolder f\nemitter e\n"
      "sub first\n"
      "type a\nframes dot.png 0 1 random\nblend add\nburst 1\n"
      "type b\nframes dot.png 0 1 random\nblend alpha\nburst 2\n"
      "sub second\n"
      "type c\nframes dot.png 0 1 random\nblend add\nburst 3\n";
  auto e = Load(text);
  e->Start();
  e->Advance(1);
  const auto quads = Quads(*e);
  ASSERT_EQ(quads.size(), 6u);
  // c (3, additive), then b (2, alpha), then a (1, additive).
  const int expected[6] = {0, 0, 0, 2, 2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(quads[i].blend, expected[i]) << i;
  EXPECT_EQ(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE, 0);
  EXPECT_EQ(BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE, 2);
}

TEST(ParticleEmitter, CurvesShapeColourAlphaAndSizeOverLife) {
  auto e = Load(OneEmitter("e",
                           "burst 1\nsize 10 10\nsize_curve 0 1 1 3\n"
                           "color 0 ff0000 1 0000ff\nalpha 0 1 1 0\n"
                           "life 1000 1000\n"));
  e->Start();
  // Halfway: alpha 1 to 0 and red ff to 0 give about 128, blue 0 to ff about 128, and size 10
  // times a curve from 1 to 3 gives 20 px.
  e->Advance(500);  // half way through life
  const auto quads = Quads(*e);
  ASSERT_EQ(quads.size(), 1u);
  // The colour is read as alpha in the top byte, red in bits 16 to 23 and blue in the low byte.
  const uint32_t col = quads[0].v[0].col;
  EXPECT_NEAR(static_cast<int>(col >> 24), 128, 3);
  EXPECT_NEAR(static_cast<int>(col >> 16 & 0xFF), 128, 3);
  EXPECT_NEAR(static_cast<int>(col & 0xFF), 128, 3);
  EXPECT_NEAR(quads[0].v[2].x - quads[0].v[0].x, 20, 0.5);
}

TEST(ParticleEmitter, ParticlesFlyAlongTheirDirectionUnderGravity) {
  // Straight right at 100 px/s with 200 px/s^2 downwards, for 0.5 s.
  auto e = Load(OneEmitter("e",
                           "burst 1\nspeed 100 100\ndirection 90\n"
                           "gravity 0 200\nlife 5000 5000\n"));
  e->Start();
  // Ten steps of 50 ms make 0.5 s.
  for (int i = 0; i < 10; ++i) e->Advance(50);
  const auto quads = Quads(*e);
  ASSERT_EQ(quads.size(), 1u);
  // x = 100 × 0.5 = 50 and y = 0.5 × 200 × 0.25 = 25; the tolerances allow for stepwise
  // integration.
  EXPECT_NEAR(CentreX(quads[0]), 50, 0.01);
  EXPECT_NEAR(CentreY(quads[0]), 25, 0.05);  // 0.5 g t^2
}

TEST(ParticleEmitter, DuplicatesAreIndependentAndSeedsRepeat) {
  const std::string type = "burst 20\nspeed 10 90\nspread 360\nlife 500 900\n";
  auto loaded = Load(OneEmitter("e", type));
  // Each duplicate has its own particles and state; the loaded emitter stays stopped.
  auto a = loaded->Duplicate(), b = loaded->Duplicate(),
       c = loaded->Duplicate();
  // The same seed repeats every particle exactly, and another seed changes at least one place.
  a->SetSeed(7);
  b->SetSeed(7);
  c->SetSeed(8);
  for (auto* e : {a.get(), b.get(), c.get()}) {
    e->Start();
    e->Advance(100);
  }
  EXPECT_EQ(loaded->GetState(), ParticleEmitter::kStopped);
  const auto qa = Quads(*a), qb = Quads(*b), qc = Quads(*c);
  ASSERT_EQ(qa.size(), qb.size());
  ASSERT_EQ(qa.size(), qc.size());
  bool differ = false;
  for (size_t i = 0; i < qa.size(); ++i) {
    EXPECT_EQ(CentreX(qa[i]), CentreX(qb[i]));
    differ |= CentreX(qa[i]) != CentreX(qc[i]);
  }
  EXPECT_TRUE(differ);
  a->SetPosition(500, 500);
  // Moving one duplicate leaves the others where they were.
  EXPECT_EQ(b->GetX(), 0);
}

TEST(ParticleEmitter, SetTimeBackwardsStartsAfresh) {
  auto e = Load(OneEmitter("e", "burst 0\nrate 100\nlife 5000 5000\n"));
  e->Start();
  e->Advance(800);
  // Births every 10 ms from 0 to 800 ms make 81.
  EXPECT_EQ(e->GetParticleCount(), 81);
  // Going back reruns from the start up to 300 ms: births at 0 to 300 make 31.
  e->SetTime(300);
  EXPECT_DOUBLE_EQ(e->GetTime(), 300);
  EXPECT_EQ(e->GetParticleCount(), 31);
}

TEST(ParticleEmitter, HugeOrInvalidStepsAreHarmless) {
  auto e = Load(OneEmitter("e"));
  e->SetLoop(true);
  e->Start();
  // Negative and NaN steps neither throw nor end a looping run.
  EXPECT_TRUE(e->Advance(-5));
  EXPECT_TRUE(e->Advance(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(e->Advance(1e12));  // cut to ParticleEmitter::kMaxAdvance
  EXPECT_GE(e->GetTime(), 0);
  // Whatever the step, the time stays inside the 1 s timeline.
  EXPECT_LT(e->GetTime(), 1000);
}

}  // namespace
