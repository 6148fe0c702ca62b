// A location-like frame, drawn through the engine's quads and through the
// shortest direct GL path, headless or in a window:
//   an opaque 1024 x 768 background, 500 alpha-blended 64 x 64 sprites from
//   one texture, 100 from a second, 200 glyph-sized quads from a third.
// The direct path is what a plain hand-written program does: one streaming
// buffer, blending on for every quad, a clear each frame.
// Prints milliseconds (median of rounds, fastest and slowest round) and
// draw calls per frame of both paths and their ratio (engine / direct; the
// target is at most 0.96).
//
//   bench_render_frame [frames]      (default 300)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "support/direct_draw_benchmark.h"
#include "support/timing.h"

namespace {

HTEXTURE MakeTexture(HGE* hge, int w, int h, uint32_t (*pixel)(int, int)) {
  HTEXTURE tex = hge->Texture_Create(w, h);
  uint32_t* p = hge->Texture_Lock(tex, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = pixel(x, y);
  hge->Texture_Unlock(tex);
  return tex;
}

hgeQuad Quad(float x, float y, float w, float h, float u0, float v0, float u1,
             float v1, HTEXTURE tex, uint32_t color) {
  hgeQuad q{};
  q.v[0] = {x, y, 0.5f, color, u0, v0};
  q.v[1] = {x + w, y, 0.5f, color, u1, v0};
  q.v[2] = {x + w, y + h, 0.5f, color, u1, v1};
  q.v[3] = {x, y + h, 0.5f, color, u0, v1};
  q.tex = tex;
  q.blend = BLEND_DEFAULT;
  return q;
}

struct Sprite {
  float x, y, vx, vy;
};

// The quads of frame n: everything moves a little every frame.
std::vector<hgeQuad> Frame(int n, const std::vector<Sprite>& sprites,
                           HTEXTURE background, HTEXTURE ball, HTEXTURE gem,
                           HTEXTURE glyphs) {
  std::vector<hgeQuad> quads;
  quads.reserve(801);
  quads.push_back(Quad(0, 0, 1024, 768, 0, 0, 1, 1, background, 0xFFFFFFFF));
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& s = sprites[i];
    const float x = std::fmod(s.x + s.vx * n + 2048.0f, 1088.0f) - 64;
    const float y = std::fmod(s.y + s.vy * n + 2048.0f, 832.0f) - 64;
    if (i < 500) {
      quads.push_back(Quad(x, y, 64, 64, 0, 0, 1, 1, ball, 0xFFFFFFFF));
    } else if (i < 600) {
      quads.push_back(Quad(x, y, 64, 64, 0, 0, 1, 1, gem, 0xC0FFFFFF));
    } else {
      // A glyph cell of a 16 x 16 atlas.
      const int c = static_cast<int>(i * 7 + n) % 256;
      const float u = (c % 16) / 16.0f, v = (c / 16) / 16.0f;
      quads.push_back(Quad(x, y, 12, 16, u, v, u + 1 / 16.0f, v + 1 / 16.0f,
                           glyphs, 0xFFFFFFFF));
    }
  }
  return quads;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  HGE* hge = hgeCreate(HGE_VERSION);
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  {
    const HTEXTURE background =
        MakeTexture(hge, 1024, 768, [](int x, int y) -> uint32_t {
          return 0xFF000000u | ((x / 4) << 16) | ((y / 3) << 8) |
                 ((x ^ y) & 0xFF);
        });
    const HTEXTURE ball = MakeTexture(hge, 64, 64, [](int x, int y) {
      const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      const uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 255);
      return (a << 24) | 0xFFC080u;
    });
    const HTEXTURE gem = MakeTexture(hge, 64, 64, [](int x, int y) {
      return ((x + y) % 16 < 8 ? 0xFF40A0FFu : 0x8020FF40u);
    });
    const HTEXTURE glyphs = MakeTexture(hge, 256, 256, [](int x, int y) {
      return ((x % 16) > 3 && (y % 16) > 2 && ((x * 3 + y) % 5) < 3)
                 ? 0xFFFFFFFFu
                 : 0x00FFFFFFu;
    });

    std::mt19937 random(7);
    std::uniform_real_distribution<float> pos(0, 1024), speed(-3, 3);
    std::vector<Sprite> sprites(800);
    for (Sprite& s : sprites)
      s = {pos(random), pos(random) * 0.75f, speed(random), speed(random)};

    bench::DirectDrawBenchmark direct(hge);
    std::string error;
    if (!direct.Init(&error)) {
      std::fprintf(stderr, "direct path: %s\n", error.c_str());
      return 1;
    }

    using Clock = std::chrono::steady_clock;
    int engine_calls = 0, direct_calls = 0;
    // Draws frame n through one path; returns its milliseconds.
    auto draw = [&](int path, int n) {
      const std::vector<hgeQuad> quads =
          Frame(n, sprites, background, ball, gem, glyphs);
      const auto start = Clock::now();
      if (path == 0) {
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(0xFF000000);
        for (const hgeQuad& q : quads) hge->Gfx_RenderQuad(&q);
        hge->Gfx_EndScene();
        engine_calls = hge->Gfx_GetDrawCallCount();
      } else {
        direct_calls = direct.DrawFrame(quads, 0xFF000000);
        direct.Present();
      }
      bench::DirectDrawBenchmark::Finish();
      return std::chrono::duration<double, std::milli>(Clock::now() - start)
          .count();
    };
    // Both paths draw the same frames, taking turns round by round after a
    // warm-up, so that neither gains from the machine's state.
    const int block = 10;
    for (int path = 0; path < 2; ++path)
      for (int i = 0; i < block; ++i) draw(path, i);
    std::vector<double> engine_rounds, direct_rounds, ratios;
    for (int round = 0; round * block < frames; ++round) {
      double engine_ms = 0, direct_ms = 0;
      for (int i = 0; i < block; ++i) {
        engine_ms += draw(0, round * block + i);
        direct_ms += draw(1, round * block + i);
      }
      engine_rounds.push_back(engine_ms / block);
      direct_rounds.push_back(direct_ms / block);
      ratios.push_back(engine_ms / direct_ms);
    }
    const bench::Spread engine = bench::SpreadOf(engine_rounds);
    const bench::Spread direct_spread = bench::SpreadOf(direct_rounds);
    const bench::Spread ratio = bench::SpreadOf(ratios);
    std::printf("frames: %d per path in rounds of %d (801 quads each)\n",
                static_cast<int>(engine_rounds.size()) * block, block);
    std::printf("engine: %.3f ms/frame (%.3f .. %.3f), %d draw calls/frame\n",
                engine.median, engine.min, engine.max, engine_calls);
    std::printf("direct: %.3f ms/frame (%.3f .. %.3f), %d draw calls/frame\n",
                direct_spread.median, direct_spread.min, direct_spread.max,
                direct_calls);
    std::printf(
        "ratio engine/direct: %.3f (rounds %.3f .. %.3f; target <= 0.96)\n",
        ratio.median, ratio.min, ratio.max);
    hge->Texture_Free(background);
    hge->Texture_Free(ball);
    hge->Texture_Free(gem);
    hge->Texture_Free(glyphs);
  }
  hge->System_Shutdown();
  hge->Release();
  return 0;
}
