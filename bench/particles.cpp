// Particle effects: 20 looping emitters with 10,000 living particles in
// all, updated and drawn frame after frame. Prints microseconds (of CPU
// time) per particle per frame for the update and for the drawing, also
// clipped to one pixel to leave out the rasteriser's fill (median and
// spread over repeats, after a warm-up), and draw calls per frame against
// the number of texture/blend changes in the drawing order.
// Runs headless from the repository root:
//   SDL_VIDEODRIVER=offscreen ./build/bench_particles
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "particles/particle_library.h"
#include "particles/ptc_file.h"
#include "particles/ptc_text.h"

namespace {

// CPU time of this thread, so that other programs on a shared machine do
// not count; the whole frame, which waits for the rasteriser's threads, is
// wall time.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<Clock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(ts.tv_sec * 1000000000LL + ts.tv_nsec));
  }
};
using WallClock = std::chrono::steady_clock;

constexpr int kEmitters = 20;
constexpr int kParticlesPerEmitter = 500;
constexpr int kWarmUpFrames = 60;
constexpr int kRepeats = 15;
constexpr int kFramesPerRepeat = 60;
constexpr double kFrameMs = 1000.0 / 60;

// One emitter: 500 particles a second living 1 s, already under way when
// started, spinning, shrinking and changing colour.
std::string EmitterText(int index, bool additive) {
  return "emitter e" + std::to_string(index) +
         "\ninterval 1000 2000\n"
         "sub s\nwindow 0 2000\narea 40 40\n"
         "type t\nframes particle_frames.png " +
         std::to_string(index % 4) + " 1 random\n" +
         (additive ? "blend add\n" : "blend alpha\n") +
         "max 600\nrate 500\nlife 1000 1000\nspeed 20 80\nspread 360\n"
         "gravity 0 40\nsize 8 16\nsize_curve 0 1 1 0.3\nspin -90 90\n"
         "angle 0 90\ncolor 0 fff0c0 1 ff6020\nalpha 0 1 1 0\n";
}

struct Figures {
  double median, low, high;
};

Figures Summary(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

// Texture/blend changes along the drawing order: the draw calls a batching
// renderer needs.
int StateChanges(const std::vector<std::shared_ptr<ParticleEmitter>>& order) {
  int changes = 0;
  HTEXTURE tex = 0;
  int blend = -1;
  for (const auto& emitter : order) {
    const auto& types = emitter->model().types();
    for (size_t i = types.size(); i-- > 0;) {
      const ParticleFrame& frame = types[i].frames[0];
      if (frame.tex != tex || types[i].blend != blend) ++changes;
      tex = frame.tex;
      blend = types[i].blend;
    }
  }
  return changes;
}

void Run(HGE* hge, const char* title, bool alternate) {
  std::string text = "ptc 1\nimage particle_frames.png 4 1 4\nfolder bench\n";
  for (int i = 0; i < kEmitters; ++i) {
    const bool additive = alternate ? i % 2 == 0 : i < kEmitters / 2;
    text += EmitterText(i, additive);
  }
  ParticleFileDesc desc;
  std::string error;
  if (!PtcText::Parse(text, &desc, &error)) {
    std::fprintf(stderr, "bench description: %s\n", error.c_str());
    return;
  }
  const std::string bytes = PtcFile::Encode(desc);
  ParticleLibrary library(hge);
  const int file = library.OpenData(bytes.data(), bytes.size(), "bench",
                                    "assets/particles/");
  for (const std::string& path : library.EmitterPaths(file))
    library.LoadEmitter(file, path);
  library.PackTextures();

  std::vector<std::shared_ptr<ParticleEmitter>> effects;
  for (int i = 0; i < kEmitters; ++i) {
    auto effect = library.emitters()[i]->Duplicate();
    effect->SetSeed(static_cast<uint32_t>(i + 1));
    effect->SetPosition(60.0f + (i % 5) * 200, 100.0f + (i / 5) * 180);
    effect->SetLoop(true);
    effect->Start();
    effects.push_back(effect);
  }

  std::vector<double> update_us, draw_us, clipped_us, frame_us;
  int particles = 0, calls = 0;
  for (int repeat = -1; repeat < kRepeats; ++repeat) {
    const int frames = repeat < 0 ? kWarmUpFrames : kFramesPerRepeat;
    Clock::duration update{}, draw{}, clipped{};
    WallClock::duration frame{};
    long counted = 0;
    for (int f = 0; f < frames; ++f) {
      const auto frame_start = WallClock::now();
      const auto update_start = Clock::now();
      for (auto& effect : effects) effect->Advance(kFrameMs);
      const auto updated = Clock::now();
      hge->Gfx_BeginScene();
      hge->Gfx_Clear(0xFF000000);
      const auto draw_start = Clock::now();
      particles = 0;
      for (auto& effect : effects) particles += effect->Draw(hge);
      const auto drawn = Clock::now();
      hge->Gfx_EndScene();
      const auto frame_end = WallClock::now();
      update += updated - update_start;
      draw += drawn - draw_start;
      frame += frame_end - frame_start;
      counted += particles;
      calls = hge->Gfx_GetDrawCallCount();
      // The same drawing clipped to one pixel: the cost of building and
      // submitting the quads without the software rasteriser's fill, which
      // the drawing above pays at every batch break.
      hge->Gfx_BeginScene();
      hge->Gfx_SetClipping(0, 0, 1, 1);
      const auto clipped_start = Clock::now();
      for (auto& effect : effects) effect->Draw(hge);
      hge->Gfx_SetClipping();
      clipped += Clock::now() - clipped_start;
      hge->Gfx_EndScene();
    }
    if (repeat < 0) continue;
    auto per_particle = [counted](std::chrono::nanoseconds d) {
      return std::chrono::duration<double, std::micro>(d).count() / counted;
    };
    update_us.push_back(per_particle(update));
    draw_us.push_back(per_particle(draw));
    clipped_us.push_back(per_particle(clipped));
    frame_us.push_back(per_particle(frame));
  }
  const Figures u = Summary(update_us), d = Summary(draw_us),
                c = Summary(clipped_us), f = Summary(frame_us);
  const int changes = StateChanges(effects);
  std::printf("%s: %d emitters, %d particles, %zu atlas texture(s)\n", title,
              kEmitters, particles, library.textures().size());
  std::printf(
      "  update %.4f us/particle (spread %.4f..%.4f)  target < 0.05: %s\n",
      u.median, u.low, u.high, u.median < 0.05 ? "met" : "MISSED");
  std::printf("  draw   %.4f us/particle (spread %.4f..%.4f)\n", d.median,
              d.low, d.high);
  std::printf(
      "  frame  %.4f us/particle (spread %.4f..%.4f, with the GPU flush)\n",
      f.median, f.low, f.high);
  std::printf("  draw clipped to one pixel %.4f us/particle (%.4f..%.4f)\n",
              c.median, c.low, c.high);
  std::printf("  draw calls/frame %d, texture/blend changes %d: %s\n", calls,
              changes, calls == changes ? "equal" : "DIFFERENT");
}

}  // namespace

int main() {
  HGE* hge = hgeCreate(HGE_VERSION);
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "engine start failed: %s\n",
                 hge ? hge->System_GetErrorMessage().c_str() : "");
    return 1;
  }
  std::printf(
      "%d repeats of %d frames after %d warm-up frames; median and "
      "spread (min..max) over the repeats\n",
      kRepeats, kFramesPerRepeat, kWarmUpFrames);
  Run(hge, "grouped (additive, then alpha)", false);
  Run(hge, "alternating blends", true);
  hge->System_Shutdown();
  hge->Release();
  return 0;
}
