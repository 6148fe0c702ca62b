// Transforms: time lines read at any time, motion along lines and curves at
// constant speed, alpha, rotation, circle and scale, sound sync, the finish
// report (exactly once, through the entity or control) with the removal of
// finished transforms, and what bad input does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/crush_exception.h"
#include "app/object.h"
#include "controls/acontrol.h"
#include "engine/hge_animation.h"
#include "entities/entity.h"
#include "entities/sync_entity.h"
#include "entities/transforms/alpha_transform.h"
#include "entities/transforms/key_frames.h"
#include "entities/transforms/motion_transform.h"
#include "entities/transforms/rotation_transform.h"
#include "entities/transforms/rotation_transform_ex.h"
#include "entities/transforms/scale_transform.h"
#include "entities/transforms/sync_transform.h"
#include "managers/resourse_manager.h"
#include "support/fake_hge.h"
#include "support/script_fixture.h"

namespace {

// These two values feed the bad-input cases: NaN fails every comparison, so a check like value <=
// 1 rejects it as well as infinity, and both reach the same alpha assert below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Records what transforms do to it.
class Probe : public Object, public ITransformable {
 public:
  // The object name "probe" is what the warning texts quote for motion and alpha transforms that
  // target a Probe.
  Probe() : Object("probe") {}
  // Each call appends, so tests can count calls as well as read the last position, and an empty
  // list proves the target was never moved.
  void SetPosition(float x, float y) override { positions.emplace_back(x, y); }
  void SetAlpha(float alpha) override { alphas.push_back(alpha); }
  // Collects callback names handed straight to the target, so a test can check both the name and
  // that the finish came exactly once.
  void OnTransformFinished(const std::string& callback) override {
    finishes.push_back(callback);
  }
  // Counts only motion steps: the line-motion test expects one per update until the end, and the
  // alpha test expects none.
  void OnTransformStep() override { ++steps; }

  std::vector<hgeVector> positions;
  std::vector<float> alphas;
  std::vector<std::string> finishes;
  int steps = 0;
};

// An engine whose sound channels the test plays, moves and stops.
// Script functions record finish callbacks in the global `finished`.
class TransformTest : public ScriptTest {
 protected:
  void SetUp() override {
    // The base set-up comes first so Run has a script state; done builds "owner/id;" and
    // control_done builds "id;", which the Finished() checks compare against.
    ScriptTest::SetUp();
    Run(R"(finished = ""
           function done(owner, id) finished = finished .. owner .. "/" .. id .. ";" end
           function control_done(id) finished = finished .. id .. ";" end)");
    // A 16 by 2 image cut into four 4 by 2 frames at 10 fps gives the walk animation the sync test
    // drives.
    hge.AddImage("strip.png", 16, 2);
    hge.AddFile("t.res",
                "Texture strip { filename = strip.png }\n"
                "Animation walk { texture = strip rect = 0, 0, 4, 2\n"
                "  frames = 4 fps = 10 }\n");
    // Starting the harness loads t.res, so harness_.resources can hand out the walk animation.
    harness_.Start(GameHarness::Options().Resources("t.res"));
  }
  std::string Finished() { return GlobalText("finished"); }
  // The log lines so far, forgotten afterwards.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> lines;
    // Swapping empties hge.log, so each check sees only the lines logged since the last call.
    lines.swap(hge.log);
    return lines;
  }
};

TEST(KeyTrackTest, ReadsTheTimeLineAtAnyTime) {
  // Keys are (time, value). At 1.5 s the value lies between (1, 10) and (2, 20): 10 + 0.5 * 10 =
  // 15. At 3 s it lies between (2, 50) and (4, 70): 50 + 0.5 * 20 = 60.
  KeyTrack<float> track({{1, 10}, {2, 20}, {2, 50}, {4, 70}});
  struct Case {
    float elapsed, value;
    bool at_end;
  } cases[] = {
      {0, 10, false},     // before the first key its value holds
      {1, 10, false},     //
      {1.5f, 15, false},  //
      {2, 50, false},     // of equal times the later key counts
      {3, 60, false},     //
      {4, 70, true},      // the last key ends the time line
      {9, 70, true},      //
      {1.5f, 15, false},  // back in time after a reset
  };
  for (const Case& c : cases) {
    // The flag starts false for every case, so a case expecting true passes only if At itself
    // reports the end.
    bool at_end = false;
    EXPECT_FLOAT_EQ(track.At(c.elapsed, &at_end), c.value) << c.elapsed;
    EXPECT_EQ(at_end, c.at_end) << c.elapsed;
  }
  // One key: its value, at the end at once.
  KeyTrack<float> single({{3, 8}});
  bool at_end = false;
  // Even at 0 s, before the single key's time of 3, the value is 8 and the track counts as ended.
  EXPECT_EQ(single.At(0, &at_end), 8);
  EXPECT_TRUE(at_end);
}

TEST_F(TransformTest, LineMotionPassesThePointsAtTheSpeed) {
  Probe probe;
  // The path is 100 + 100 = 200 px at 100 px/s, so the duration is 2 s, and each 0.5 s update
  // covers 50 px: (50, 0), the corner (100, 0), then (100, 50) and (100, 100).
  MotionTransform motion(&probe, MotionTransform::kLine,
                         {{0, 0}, {100, 0}, {100, 100}}, 100, "arrived");
  EXPECT_FLOAT_EQ(motion.GetDuration(), 2);
  const hgeVector expected[] = {{50, 0}, {100, 0}, {100, 50}, {100, 100}};
  for (const hgeVector& point : expected) {
    EXPECT_FALSE(motion.IsFinished());
    motion.Update(0.5f);
    EXPECT_EQ(probe.positions.back(), point);
  }
  EXPECT_TRUE(motion.IsFinished());
  EXPECT_EQ(probe.steps, 4);
  // A fifth update after the end adds no position, no step and no second report.
  motion.Update(0.5f);
  EXPECT_EQ(probe.positions.size(), 4u);
  EXPECT_EQ(probe.finishes, std::vector<std::string>{"arrived"});
  // Reset starts it again from the first point.
  motion.Reset();
  motion.Update(0.25f);
  // After Reset, 0.25 s at 100 px/s covers 25 px from the first point again.
  EXPECT_EQ(probe.positions.back(), hgeVector(25, 0));
}

TEST_F(TransformTest, CurvedMotionKeepsAConstantSpeed) {
  // A quarter circle of radius 300 through seven points.
  std::vector<hgeVector> points;
  for (int i = 0; i <= 6; ++i) {
    // The points lie at 15 degree steps about the centre (0, 300), from (0, 0) to (300, 300), so
    // the arc is 300 * π / 2 = 150π, about 471 px long.
    const double a = i * M_PI / 12;
    points.emplace_back(static_cast<float>(300 * std::sin(a)),
                        static_cast<float>(300 - 300 * std::cos(a)));
  }
  Probe probe;
  MotionTransform motion(&probe, MotionTransform::kCurve, points, 120, "");
  const float length = motion.GetCurve().GetLength();
  EXPECT_NEAR(length, M_PI * 150, 0.005 * M_PI * 150);
  const float dt = 1.0f / 60;
  int frames = 0;
  // At 120 px/s this takes about 471 / 120 ≈ 3.9 s, or about 236 frames; the cap of 10000 makes a
  // motion that never ends fail rather than hang.
  while (!motion.IsFinished() && frames < 10000) {
    motion.Update(dt);
    ++frames;
  }
  EXPECT_NEAR(frames * dt, length / 120, 2 * dt);
  EXPECT_LT((probe.positions.back() - points.back()).Length(), 0.01f);
  // Each frame should cover 120 / 60 = 2 px within 6%; the last step is left out because the
  // motion may stop at the end point partway through a frame.
  for (size_t i = 1; i + 1 < probe.positions.size(); ++i)
    EXPECT_NEAR((probe.positions[i] - probe.positions[i - 1]).Length(),
                120 * dt, 0.06 * 120 * dt)
        << "frame " << i;
  EXPECT_EQ(probe.finishes.size(), 1u);
}

TEST_F(TransformTest, ATwoPointCurveIsTheStraightLineAtConstantSpeed) {
  Probe probe;
  // The offset (60, 80) is 100 px long, with direction (0.6, 0.8); each 1/8 s at 50 px/s covers
  // 6.25 px, so x = 10 + 0.6 * 6.25 * i.
  MotionTransform motion(&probe, MotionTransform::kCurve, {{10, 10}, {70, 90}},
                         50, "");
  // 100 px at 50 px/s: two seconds in steps of 1/8 s.
  for (int i = 1; i <= 16; ++i) {
    motion.Update(0.125f);
    const float travelled = 6.25f * i;
    EXPECT_NEAR(probe.positions.back().x, 10 + 0.6f * travelled, 0.01) << i;
    EXPECT_NEAR(probe.positions.back().y, 10 + 0.8f * travelled, 0.01) << i;
    // The 15th and 16th updates are not checked, since rounding of the summed time may finish the
    // motion at the 16th update or one later.
    if (i < 15) {
      EXPECT_FALSE(motion.IsFinished()) << i;
    }
  }
  motion.Update(0.125f);  // at most one more update for rounding
  EXPECT_TRUE(motion.IsFinished());
  EXPECT_LT((probe.positions.back() - hgeVector(70, 90)).Length(), 0.01f);
}

TEST_F(TransformTest, EqualPointsFinishInTheFirstUpdateInBothModes) {
  for (int mode : {MotionTransform::kLine, MotionTransform::kCurve}) {
    Probe probe;
    // Repeated points count once, so the path has length zero; the first update places the target
    // there once and reports the finish.
    MotionTransform motion(&probe, mode, {{7, 8}, {7, 8}, {7, 8}}, 100, "f");
    motion.Update(0.01f);
    EXPECT_TRUE(motion.IsFinished()) << mode;
    EXPECT_EQ(probe.positions, std::vector<hgeVector>{hgeVector(7, 8)});
    EXPECT_EQ(probe.finishes.size(), 1u);
  }
  // Repeats are not treated as bad input: nothing is logged, unlike the one-point path at the end
  // of this file.
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TransformTest, AlphaFollowsItsTimeLineAndChecksItsValues) {
  Probe probe;
  AlphaTransform alpha(&probe, 0, {{0, 0}, {1, 1}}, "shown");
  // 0.25 s into a ramp from 0 to 1 over 1 s gives 0.25; the next 1 s passes the last key, so the
  // value holds at 1 and the transform ends.
  alpha.Update(0.25f);
  EXPECT_FLOAT_EQ(probe.alphas.back(), 0.25f);
  alpha.Update(1.0f);
  EXPECT_FLOAT_EQ(probe.alphas.back(), 1.0f);
  EXPECT_TRUE(alpha.IsFinished());
  EXPECT_EQ(probe.steps, 0) << "alpha is no motion step";
  EXPECT_EQ(probe.finishes, std::vector<std::string>{"shown"});

  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1.5f, "Assert error: error keyFrame.m_value <= 1.f"},
      {kInf, "Assert error: error keyFrame.m_value <= 1.f"},
      {kNaN, "Assert error: error keyFrame.m_value <= 1.f"},
      {-0.5f, "Assert error: error keyFrame.m_value >= 0.f"},
  };
  // Out-of-range alpha values stop the program instead of being logged. Both failing values -0.5
  // and 1.5 are finite; -0.5 passes the upper check and fails the lower one, so the upper check
  // runs first.
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(FatalText([&] {
                AlphaTransform(&probe, 0, {{0, 0.5f}, {1, c.value}}, "");
              })),
              c.text)
        << c.value;
  }
}

TEST_F(TransformTest, RotationScaleAndCircleMoveTheirEntity) {
  Entity entity;
  entity.SetPosition(1, 2);
  // A time line starting at 1 s holds its first value until then.
  RotationTransform rotation(&entity, {{1, 0.5f}, {2, 1.5f}}, "");
  rotation.Update(0.5f);
  EXPECT_FLOAT_EQ(entity.GetRotation(), 0.5f);
  rotation.Update(1.0f);
  EXPECT_FLOAT_EQ(entity.GetRotation(), 1.0f);

  ScaleTransform scale(&entity, {{0, 1}, {2, 3}}, "");
  // 1 s into a scale from 1 to 3 over 2 s gives 2 on both axes, and the position set above stays
  // untouched.
  scale.Update(1.0f);
  float h, v;
  entity.GetScale(&h, &v);
  EXPECT_FLOAT_EQ(h, 2);
  EXPECT_FLOAT_EQ(v, 2);
  EXPECT_EQ(entity.GetPosition(), hgeVector(1, 2));

  // Angle 0 is above the anchor; growing angles turn clockwise.
  const float quarter = static_cast<float>(M_PI / 2);
  // The anchor is (100, 100) and the radius is 10. Angle a puts the entity at (100 + 10 sin a, 100
  // - 10 cos a): 0 gives (100, 90), π/4 gives (107.07, 92.93), π/2 gives (110, 100) and π gives
  // (100, 110). The first case's dt of 0 applies the first key without any time passing.
  RotationTransformEx circle(&entity, {{0, 0}, {1, quarter}, {2, 2 * quarter}},
                             100, 100, 10, "");
  struct Case {
    float dt, x, y;
  } cases[] = {{0, 100, 90},
               {0.5f, 107.0711f, 92.9289f},
               {0.5f, 110, 100},
               {1, 100, 110}};
  for (const Case& c : cases) {
    circle.Update(c.dt);
    EXPECT_NEAR(entity.GetPosition().x, c.x, 1e-3) << circle.GetElapsed();
    EXPECT_NEAR(entity.GetPosition().y, c.y, 1e-3) << circle.GetElapsed();
  }
  EXPECT_TRUE(circle.IsFinished());
  EXPECT_FLOAT_EQ(entity.GetRotation(), 1.0f) << "its own rotation stays";
}

TEST_F(TransformTest, FinishedTransformsReportOnceAndLeaveTheEntity) {
  Object panel("panel");
  Entity entity;
  entity.SetName("lamp");
  entity.SetOwner(&panel);
  // Timeline: the fade ends at 0.5 s, the 10 px move at 10 px/s ends at 1 s, and the turn ends at
  // 2 s. Only the fade and the turn have a callback, so only they add reports.
  auto short_fade = std::make_shared<AlphaTransform>(
      &entity, 0, std::vector<KeyFrame>{{0, 1}, {0.5f, 0}}, "done");
  auto long_turn = std::make_shared<RotationTransform>(
      &entity, std::vector<KeyFrame>{{0, 0}, {2, 1}}, "done");
  auto move = std::make_shared<MotionTransform>(
      &entity, 0, std::vector<hgeVector>{{0, 0}, {10, 0}}, 10, "");
  entity.AddTransform(short_fade);
  entity.AddTransform(long_turn);
  entity.AddTransform(move);
  // At 0.25 s nothing has ended yet, so all three transforms remain.
  entity.Update(0.25f);
  EXPECT_EQ(entity.GetTransformCount(), 3u);
  entity.Update(0.25f);
  EXPECT_EQ(Finished(), "panel/lamp;");
  EXPECT_EQ(entity.GetTransformCount(), 2u) << "the fade is dropped";
  EXPECT_EQ(entity.GetAlpha(), 0);
  // Ten more updates bring the total to 3 s, past every end. The move ends silently, and the turn
  // gives the second report.
  for (int i = 0; i < 10; ++i) entity.Update(0.25f);
  EXPECT_EQ(Finished(), "panel/lamp;panel/lamp;");
  EXPECT_EQ(entity.GetTransformCount(), 0u);
  EXPECT_EQ(entity.GetPosition(), hgeVector(10, 0));

  // Cleared with finishing: the end state and the report happen once.
  auto scale = std::make_shared<ScaleTransform>(
      &entity, std::vector<KeyFrame>{{0, 1}, {1, 4}}, "done");
  entity.AddTransform(scale);
  // Passing true brings the scale to its last key value of 4 and reports it, even though no time
  // has passed.
  entity.ClearTransforms(true);
  float h, v;
  entity.GetScale(&h, &v);
  EXPECT_FLOAT_EQ(h, 4);
  EXPECT_EQ(Finished(), "panel/lamp;panel/lamp;panel/lamp;");
}

TEST_F(TransformTest, ControlsAreMovedAndFadedAndReportWithTheirName) {
  AControl control("panel");
  control.SetName("slide_in");
  // The rect is 50 by 20 at the origin. The motion covers 200 px at 400 px/s in 0.5 s, so at 0.25
  // s it has travelled 100 px and x1 = -100 + 100 = 0.
  control.SetRect(hgeRect(0, 0, 50, 20));
  control.AddTransform(std::make_shared<MotionTransform>(
      &control, 0, std::vector<hgeVector>{{-100, 40}, {100, 40}}, 400,
      "control_done"));
  // The fade reaches 1 at its last key, 0.25 s, within the first update, so the top byte of color
  // is 0xFF and only the motion is left afterwards.
  control.AddTransform(std::make_shared<AlphaTransform>(
      &control, 0, std::vector<KeyFrame>{{0, 0}, {0.25f, 1}}, ""));
  control.Update(0.25f);
  EXPECT_FLOAT_EQ(control.rect.x1, 0);
  EXPECT_FLOAT_EQ(control.rect.y1, 40);
  EXPECT_EQ(control.color >> 24, 0xFFu);
  EXPECT_EQ(control.GetTransforms().size(), 1u);
  // After 0.75 s in all, the motion has ended at x1 = 100, and x2 = 150 keeps the width of 50.
  // control_done receives only the control's name.
  control.Update(0.25f);
  control.Update(0.25f);
  EXPECT_FLOAT_EQ(control.rect.x1, 100);
  EXPECT_FLOAT_EQ(control.rect.x2, 150);
  EXPECT_EQ(Finished(), "slide_in;");
  EXPECT_TRUE(control.GetTransforms().empty());
}

TEST_F(TransformTest, SyncTransformFollowsItsSound) {
  Object panel("clock");
  SyncEntity hand;
  hand.SetName("hand");
  hand.SetOwner(&panel);
  hand.SetAnimation(*harness_.resources->GetAnimation("walk"));
  // A fresh channel entry is one the fake engine reports as playing. The constructor requires a
  // playing channel: channel 99 has no entry and fails that check at the end of this test.
  hge.channels[5] = {};
  auto sync = std::make_shared<SyncTransform>(&hand, 5, "done");
  hand.AddTransform(sync);
  // A whole second of frame time changes nothing, because the frame is taken from the channel
  // position alone.
  hand.Update(1.0f);  // frame time alone moves nothing
  hge.channels[5].position = 0.0f;
  hand.Update(0.0f);
  hge.channels[5].position = 0.25f;
  // Position 0.25 s at 10 fps is 2.5 frames, which shows as frame 2.
  hand.Update(0.0f);
  EXPECT_EQ(hand.GetAnimation()->GetFrame(), 2);
  // The sound loops: its position goes back, the sync ends normally.
  hge.channels[5].position = 0.1f;
  hand.Update(0.0f);
  EXPECT_EQ(Finished(), "clock/hand;");
  EXPECT_EQ(hand.GetTransformCount(), 0u);
  EXPECT_TRUE(sync->IsFinished());
  // Dropped while the sound still plays: the sound stops.
  sync.reset();
  EXPECT_EQ(hge.channels[5].stops, 1);

  // A sound stopped from elsewhere ends the sync in the next update.
  hge.channels[6] = {};
  hand.AddTransform(std::make_shared<SyncTransform>(&hand, 6, "done"));
  // The transform sees that the channel stopped and ends, but does not stop the channel again, so
  // stops stays 0.
  hge.channels[6].playing = false;
  hand.Update(0.0f);
  EXPECT_EQ(Finished(), "clock/hand;clock/hand;");
  EXPECT_EQ(hge.channels[6].stops, 0);

  // Removing an unfinished sync stops its sound.
  hge.channels[7] = {};
  hand.AddTransform(std::make_shared<SyncTransform>(&hand, 7, ""));
  hand.ClearTransforms(false);
  // Clearing without finishing does not report (nothing has a callback here) but still stops the
  // unfinished sync's sound.
  EXPECT_FALSE(hge.channels[7].playing);

  // Finishing one whose sound plays on ends it at once, with its callback
  // and its sound stopped, however long the sound still had to run.
  hge.channels[8] = {};
  hand.AddTransform(std::make_shared<SyncTransform>(&hand, 8, "done"));
  hand.ClearTransforms(true);
  EXPECT_EQ(Finished(), "clock/hand;clock/hand;clock/hand;");
  EXPECT_EQ(hge.channels[8].stops, 1);
  EXPECT_EQ(hand.GetTransformCount(), 0u);

  // A null entity and a channel that is not playing are both fatal at construction, unlike the
  // logged bad input below.
  EXPECT_EQ(MessageOf(FatalText([] { SyncTransform(nullptr, 5, ""); })),
            "Assert error: NULL ptr. m_entity");
  EXPECT_EQ(MessageOf(FatalText([&] { SyncTransform(&hand, 99, ""); })),
            "Assert error: error channel g_hge->Channel_IsPlaying(m_hChannel)");
}

// A transform the input cannot drive logs why, ends in its first update
// (reporting its end, so script chains go on) and leaves the target alone.
TEST_F(TransformTest, BadInputEndsTheTransformAtOnce) {
  using Make = std::function<std::shared_ptr<ITransform>(Probe*, Entity*)>;
  // Each factory builds its transform afresh for every case. Motion and alpha target the probe,
  // while rotation, scale and circle target the entity "lamp", which is the name the warnings
  // quote.
  auto motion = [](int mode, std::vector<hgeVector> points, float speed) {
    return Make([=](Probe* p, Entity*) {
      return std::make_shared<MotionTransform>(p, mode, points, speed, "done");
    });
  };
  auto rotation = [](std::vector<KeyFrame> keys) {
    return Make([=](Probe*, Entity* e) {
      return std::make_shared<RotationTransform>(e, keys, "done");
    });
  };
  auto alpha = [](std::vector<KeyFrame> keys) {
    return Make([=](Probe* p, Entity*) {
      return std::make_shared<AlphaTransform>(p, 0, keys, "done");
    });
  };
  auto scale = [](std::vector<KeyFrame> keys) {
    return Make([=](Probe*, Entity* e) {
      return std::make_shared<ScaleTransform>(e, keys, "done");
    });
  };
  auto circle = [](std::vector<KeyFrame> keys) {
    return Make([=](Probe*, Entity* e) {
      return std::make_shared<RotationTransformEx>(e, keys, 0, 0, 10, "done");
    });
  };
  const std::vector<hgeVector> path = {{0, 0}, {10, 0}};
  // In these messages points and key frames are counted from 1. The "path beyond any time" case
  // needs 6e38 px / 1e-30 px/s, a time far past the float range.
  struct Case {
    const char* name;
    Make make;
    std::string log;
  } cases[] = {
      {"zero speed", motion(0, path, 0),
       "WARNING: motion transform of 'probe' ends at once: the speed must be "
       "a number above 0."},
      {"negative speed", motion(1, path, -5),
       "WARNING: curved motion transform of 'probe' ends at once: the speed "
       "must be a number above 0."},
      {"speed not a number", motion(0, path, kNaN),
       "WARNING: motion transform of 'probe' ends at once: the speed must be "
       "a number above 0."},
      {"infinite speed", motion(0, path, kInf),
       "WARNING: motion transform of 'probe' ends at once: the speed must be "
       "a number above 0."},
      {"no points", motion(1, {}, 10),
       "WARNING: curved motion transform of 'probe' ends at once: it has no "
       "points."},
      {"point not a number", motion(0, {{0, 0}, {kNaN, 1}}, 10),
       "WARNING: motion transform of 'probe' ends at once: point 2 is not a "
       "finite number."},
      {"infinite point", motion(1, {{0, 0}, {1, 1}, {2, -kInf}}, 10),
       "WARNING: curved motion transform of 'probe' ends at once: point 3 is "
       "not a finite number."},
      {"path beyond any time", motion(0, {{-3e38f, 0}, {3e38f, 0}}, 1e-30f),
       "WARNING: motion transform of 'probe' ends at once: its path is too "
       "long."},
      {"empty time line", rotation({}),
       "WARNING: rotation transform of 'lamp' ends at once: it has no key "
       "frames."},
      {"keys out of order", scale({{0, 1}, {2, 2}, {1, 3}}),
       "WARNING: scale transform of 'lamp' ends at once: key frame 3 comes "
       "earlier than the one before it."},
      {"time not a number", alpha({{0, 0}, {kNaN, 1}}),
       "WARNING: alpha transform of 'probe' ends at once: key frame 2 has no "
       "finite time."},
      {"infinite angle", circle({{0, 0}, {1, kInf}}),
       "WARNING: circle transform of 'lamp' ends at once: key frame 2 has no "
       "finite value."},
      {"infinite time", rotation({{0, 0}, {kInf, 1}}),
       "WARNING: rotation transform of 'lamp' ends at once: key frame 2 has no "
       "finite time."},
  };
  for (const Case& c : cases) {
    Probe probe;
    Entity entity;
    entity.SetName("lamp");
    entity.SetPosition(3, 4);
    std::shared_ptr<ITransform> transform = c.make(&probe, &entity);
    // Construction alone logs exactly one warning, before any update.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{c.log}) << c.name;
    transform->Update(0.01f);
    EXPECT_TRUE(transform->IsFinished()) << c.name;
    // A second update checks that a finished transform touches nothing and does not report again.
    transform->Update(0.01f);
    EXPECT_TRUE(probe.positions.empty() && probe.alphas.empty()) << c.name;
    EXPECT_EQ(entity.GetPosition(), hgeVector(3, 4)) << c.name;
    EXPECT_EQ(entity.GetRotation(), 0) << c.name;
    // Entity targets report through the script, the probe directly.
    const std::string reports =
        probe.finishes.empty() ? Finished() : probe.finishes[0];
    // The entity has no owner in this test, so the script report carries only its name: "/lamp;".
    EXPECT_EQ(reports, probe.finishes.empty() ? "/lamp;" : "done") << c.name;
    EXPECT_LE(probe.finishes.size(), 1u) << c.name;
    // Resetting the global keeps each case's check to its own report.
    Run("finished = ''");
  }
}

TEST_F(TransformTest, OnePointPathIsLoggedAndEndsThere) {
  for (int mode : {MotionTransform::kLine, MotionTransform::kCurve}) {
    Probe probe;
    // Unlike repeated points, a single point logs one line, yet the first update, even with zero
    // time, still places the target on it.
    MotionTransform motion(&probe, mode, {{4, 5}}, 10, "");
    EXPECT_EQ(TakeLog().size(), 1u);
    motion.Update(0.0f);
    EXPECT_TRUE(motion.IsFinished());
    EXPECT_EQ(probe.positions, std::vector<hgeVector>{hgeVector(4, 5)});
  }
}

}  // namespace
