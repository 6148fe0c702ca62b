// How old input is when its frame appears, under a heavy scene (40
// blended full-screen quads a frame): the loop reads input at the start of
// a frame; the frame has appeared once the driver has finished it. Every
// 20th frame is followed to its end (glFinish) and its age measured.
// Printed for the engine's bound of frames in flight (2) and without a
// bound (as the loop ran before: it could get seconds ahead of the screen).
//
//   bench_frame_pacing [frames]      (default 200 per run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/graphics.h"
#include "hge_impl.h"
#include "platform/hge.h"
#include "support/direct_draw_benchmark.h"

namespace {

using Clock = std::chrono::steady_clock;

HTEXTURE MakeTexture(HGE* hge, int w, int h) {
  HTEXTURE tex = hge->Texture_Create(w, h);
  uint32_t* p = hge->Texture_Lock(tex, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[y * w + x] = 0x80000000u | ((x / 4) << 16) | ((y / 3) << 8);
  hge->Texture_Unlock(tex);
  return tex;
}

void DrawHeavyFrame(HGE* hge, HTEXTURE tex, int n) {
  hge->Gfx_BeginScene(0);
  hge->Gfx_Clear(0xFF000000);
  for (int layer = 0; layer < 40; ++layer) {
    const float shift = static_cast<float>((n + layer * 7) % 32);
    hgeQuad q{};
    q.v[0] = {-shift, 0, 0.5f, 0xFFFFFFFF, 0, 0};
    q.v[1] = {1024 - shift, 0, 0.5f, 0xFFFFFFFF, 1, 0};
    q.v[2] = {1024 - shift, 768, 0.5f, 0xFFFFFFFF, 1, 1};
    q.v[3] = {-shift, 768, 0.5f, 0xFFFFFFFF, 0, 1};
    q.tex = tex;
    q.blend = BLEND_DEFAULT;
    hge->Gfx_RenderQuad(&q);
  }
  hge->Gfx_EndScene();
}

struct Figures {
  double median_age_ms, min_age_ms, max_age_ms, frame_ms;
};

Figures Run(HGE* hge, HTEXTURE tex, int frames) {
  for (int i = 0; i < 20; ++i) DrawHeavyFrame(hge, tex, i);  // warm-up
  bench::DirectDrawBenchmark::Finish();
  std::vector<double> ages;
  const auto run_start = Clock::now();
  for (int n = 0; n < frames; ++n) {
    const auto input_read = Clock::now();
    DrawHeavyFrame(hge, tex, n);
    if (n % 20 == 19) {
      bench::DirectDrawBenchmark::Finish();
      ages.push_back(
          std::chrono::duration<double, std::milli>(Clock::now() - input_read)
              .count());
    }
  }
  bench::DirectDrawBenchmark::Finish();
  const double total_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - run_start)
          .count();
  std::sort(ages.begin(), ages.end());
  return {ages[ages.size() / 2], ages.front(), ages.back(), total_ms / frames};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(40, std::atoi(argv[1])) : 200;
  HGE* hge = hgeCreate(HGE_VERSION);
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  {
    platform::Graphics& graphics =
        static_cast<HGEImpl*>(hge)->GraphicsService();
    const HTEXTURE tex = MakeTexture(hge, 1024, 768);
    std::printf("frames per run: %d, 40 blended full-screen quads each\n",
                frames);
    std::printf("%-22s %10s %10s %10s %10s\n", "frames in flight", "age median",
                "age min", "age max", "ms/frame");
    for (int bound : {2, 1000}) {
      graphics.SetMaxFramesInFlight(bound);
      const Figures f = Run(hge, tex, frames);
      std::printf("%-22s %8.1f ms %7.1f ms %7.1f ms %10.2f\n",
                  bound == 2 ? "at most 2 (engine)" : "unbounded",
                  f.median_age_ms, f.min_age_ms, f.max_age_ms, f.frame_ms);
    }
    graphics.SetMaxFramesInFlight(2);
    hge->Texture_Free(tex);
  }
  hge->System_Shutdown();
  hge->Release();
  return 0;
}
