// Cost of transforms: 1,000 entities, each moved along a curve, faded and
// turned at once, updated frame after frame as a screen does. Prints the
// cost per transform per frame (target below 0.2 us), also per kind, as
// the median and spread of repeated runs after a warm-up; then the cost of
// one curve lookup as the number of pieces of the curve grows (a jump is a
// binary search, forward motion a constant number of steps). Times are
// the thread's own processor time, so other work on the machine counts
// less (its effect on the caches still shows in the spread).
//   bench_transforms [runs]   (default 25)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "app/globals.h"
#include "entities/entity.h"
#include "entities/transforms/alpha_transform.h"
#include "entities/transforms/motion_transform.h"
#include "entities/transforms/path_curve.h"
#include "entities/transforms/rotation_transform.h"
// The do-nothing engine of the tests: nothing here draws or plays.
#include "../tests/support/null_hge.h"

namespace {

// Nanoseconds of processor time this thread has used.
double ThreadNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e9 + now.tv_nsec;
}

constexpr int kEntities = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerRun = 200;
// Long enough that no transform ends while it is measured.
constexpr float kTransformSeconds = 600.0f;

struct Figures {
  double median, low, high;
};

Figures Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.front(), samples.back()};
}

// Eight random points across the screen.
std::vector<hgeVector> RandomPath(std::mt19937& random) {
  std::uniform_real_distribution<float> x(0.0f, 1024.0f), y(0.0f, 768.0f);
  std::vector<hgeVector> points(8);
  for (hgeVector& p : points) p = {x(random), y(random)};
  return points;
}

enum Kinds { kMotion = 1, kAlpha = 2, kRotation = 4 };

std::vector<std::shared_ptr<Entity>> MakeEntities(int kinds) {
  std::mt19937 random(2024);
  std::vector<std::shared_ptr<Entity>> entities;
  for (int i = 0; i < kEntities; ++i) {
    auto entity = std::make_shared<Entity>();
    if (kinds & kMotion) {
      const std::vector<hgeVector> path = RandomPath(random);
      const float speed = PathCurve(path).GetLength() / kTransformSeconds;
      entity->AddTransform(std::make_shared<MotionTransform>(
          entity.get(), MotionTransform::kCurve, path, speed, ""));
    }
    if (kinds & kAlpha)
      entity->AddTransform(std::make_shared<AlphaTransform>(
          entity.get(), 0,
          std::vector<KeyFrame>{
              {0, 0}, {kTransformSeconds / 2, 1}, {kTransformSeconds, 0}},
          ""));
    if (kinds & kRotation)
      entity->AddTransform(std::make_shared<RotationTransform>(
          entity.get(), std::vector<KeyFrame>{{0, 0}, {kTransformSeconds, 50}},
          ""));
    entities.push_back(std::move(entity));
  }
  return entities;
}

// Nanoseconds per transform per frame of each run.
Figures MeasureEntities(int kinds, int transforms_each, int runs) {
  auto entities = MakeEntities(kinds);
  auto frame = [&entities] {
    for (const auto& entity : entities) entity->Update(kFrameTime);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> samples;
  for (int run = 0; run < runs; ++run) {
    const double start = ThreadNanoseconds();
    for (int i = 0; i < kFramesPerRun; ++i) frame();
    const double ns = ThreadNanoseconds() - start;
    samples.push_back(ns / kFramesPerRun / (kEntities * transforms_each));
  }
  for (const auto& entity : entities)
    if (entity->GetTransformCount() != static_cast<size_t>(transforms_each))
      std::fprintf(stderr, "a transform ended while measured\n");
  return Summarise(samples);
}

// A zigzag through `points` points: every bend starts new pieces.
PathCurve Zigzag(int points) {
  std::vector<hgeVector> path;
  for (int i = 0; i < points; ++i)
    path.emplace_back(static_cast<float>(i) * 40.0f, (i % 2) ? 300.0f : 0.0f);
  return PathCurve(path);
}

// Nanoseconds per lookup of the fractions `us`, in turn.
Figures MeasureLookups(const PathCurve& curve, const std::vector<float>& us,
                       int runs) {
  std::vector<double> samples;
  volatile float sink = 0.0f;
  for (int run = 0; run < runs + 2; ++run) {
    const double start = ThreadNanoseconds();
    for (float u : us) sink = sink + curve.PointAt(u).x;
    const double ns = ThreadNanoseconds() - start;
    if (run >= 2) samples.push_back(ns / us.size());  // two to warm up
  }
  return Summarise(samples);
}

void Print(const char* what, const Figures& f, const char* unit) {
  std::printf("%-34s median %8.2f %s  (min %.2f, max %.2f)\n", what, f.median,
              unit, f.low, f.high);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 25;
  NullHge engine;
  g_hge = &engine;

  std::printf(
      "%d entities, %d frames warm-up, %d runs of %d frames of %.4f s\n",
      kEntities, kWarmUpFrames, runs, kFramesPerRun, kFrameTime);
  Print("motion (curve) + alpha + rotation:",
        MeasureEntities(kMotion | kAlpha | kRotation, 3, runs),
        "ns/transform-frame");
  Print("motion (curve) only:", MeasureEntities(kMotion, 1, runs),
        "ns/transform-frame");
  Print("alpha only:", MeasureEntities(kAlpha, 1, runs), "ns/transform-frame");
  Print("rotation only:", MeasureEntities(kRotation, 1, runs),
        "ns/transform-frame");
  std::printf("(target < 200 ns per transform-frame)\n\n");

  std::printf("curve lookup against the number of pieces:\n");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<float> jumps(100000), forward(100000);
  for (size_t i = 0; i < jumps.size(); ++i) {
    jumps[i] = unit(random);
    forward[i] = static_cast<float>(i) / forward.size();
  }
  for (int points : {4, 16, 64, 256, 1024, 4096}) {
    const PathCurve curve = Zigzag(points);
    char label[64];
    std::snprintf(label, sizeof label,
                  "%5zu pieces, random jumps:", curve.GetSegmentCount());
    Print(label, MeasureLookups(curve, jumps, runs), "ns/lookup");
    std::snprintf(label, sizeof label,
                  "%5zu pieces, moving forward:", curve.GetSegmentCount());
    Print(label, MeasureLookups(curve, forward, runs), "ns/lookup");
  }
  g_hge = nullptr;
  return 0;
}
