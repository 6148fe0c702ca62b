// Text and particle throughput: prints 2,000 glyphs a frame with a bitmap
// font, then updates and draws 100 particle systems of 500 particles each.
// Prints microseconds per glyph and per particle (CPU time of the calls, and
// of the whole frame including the GPU flush) and draw calls per frame.
// Runs headless: SDL_VIDEODRIVER=offscreen bench_text_particles
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/hge_font.h"
#include "engine/hge_particle_system.h"
#include "engine/hge_sprite.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

constexpr int kFrames = 60;
constexpr int kGlyphs = 2000;
constexpr int kSystems = 100;

// Repeats the line until kGlyphs glyphs are gathered, counting one glyph per UTF-8 character
// rather than per byte, with a newline after each full or partial line; the newlines are not
// counted. At 57 glyphs a line, 2000 glyphs make 35 full lines and a last line of 5.
std::string BenchText() {
  const std::string line =
      "The quick brown fox jumps over the lazy dog; Съешь же ещё";  // 57
  std::string text;
  int glyphs = 0;
  while (glyphs < kGlyphs) {
    for (size_t i = 0; i < line.size() && glyphs < kGlyphs;) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
      // three, anything else four. Because i always steps over whole sequences, it never lands on
      // a continuation byte.
      size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      text.append(line, i, len);
      i += len;
      ++glyphs;
    }
    text += '\n';
  }
  return text;
}

// The time of the Print call and the time of the whole frame, from BeginScene through EndScene,
// are summed separately over kFrames. The draw-call count kept is the last frame's.
void BenchText(HGE* hge) {
  hgeFont font("assets/system/font/font_normal.fnt");
  if (!font.GetTexture()) {
    std::printf("text: font not loaded\n");
    return;
  }
  font.SetScale(0.5f);
  const std::string text = BenchText();
  double print_us = 0, frame_us = 0;
  int calls = 0;
  for (int f = 0; f < kFrames; ++f) {
    auto frame_start = Clock::now();
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF202020);
    auto start = Clock::now();
    font.Print(4, 4, HGETEXT_LEFT, text.c_str());
    print_us += Micros(Clock::now() - start);
    hge->Gfx_EndScene();
    frame_us += Micros(Clock::now() - frame_start);
    calls = hge->Gfx_GetDrawCallCount();
  }
  const double glyphs = static_cast<double>(kGlyphs) * kFrames;
  std::printf(
      "text: %d glyphs/frame  print %.3f us/glyph  frame %.3f us/glyph"
      "  %d draw calls/frame\n",
      kGlyphs, print_us / glyphs, frame_us / glyphs, calls);
}

void BenchParticles(HGE* hge) {
  HTEXTURE tex = hge->Texture_Load("assets/particles/particle.png");
  hgeSprite sprite(tex, 0, 0, 32, 32);
  sprite.SetHotSpot(16, 16);
  sprite.SetBlend(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);

  hgeParticleSystemInfo info;
  info.sprite = &sprite;
  info.emission = 1000;
  info.lifetime = -1;
  info.particle_life_min = info.particle_life_max = 100.0f;
  info.spread = 6.28f;
  info.speed_min = 10;
  info.speed_max = 40;
  info.gravity_min = info.gravity_max = 5;
  info.radial_accel_min = info.radial_accel_max = 2;
  info.tangential_accel_min = info.tangential_accel_max = 3;
  info.size_start = 0.5f;
  info.size_end = 0.2f;
  info.spin_start = 1;
  info.spin_end = 2;
  info.color_start = {1, 0.8f, 0.3f, 1};
  info.color_end = {1, 0.2f, 0, 0.2f};

  std::vector<std::unique_ptr<hgeParticleSystem>> systems;
  for (int i = 0; i < kSystems; ++i) {
    systems.push_back(std::make_unique<hgeParticleSystem>(info));
    systems.back()->StartAt(50.0f + (i % 10) * 100.0f,
                            50.0f + (i / 10) * 70.0f);
    systems.back()->Update(1.0f);  // fills the pool of 500
  }
  // The count is taken once after the fill and divides every per-particle figure, so particles
  // born or dying during the timed frames do not change it.
  int alive = 0;
  for (auto& s : systems) alive += s->GetParticlesAlive();

  double update_us = 0, render_us = 0, frame_us = 0;
  int calls = 0;
  // Update and Render are timed apart, and the frame time includes both plus the scene begin,
  // clear and end.
  for (int f = 0; f < kFrames; ++f) {
    auto frame_start = Clock::now();
    auto start = Clock::now();
    for (auto& s : systems) s->Update(1.0f / 60);
    update_us += Micros(Clock::now() - start);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);
    start = Clock::now();
    for (auto& s : systems) s->Render();
    render_us += Micros(Clock::now() - start);
    hge->Gfx_EndScene();
    frame_us += Micros(Clock::now() - frame_start);
    calls = hge->Gfx_GetDrawCallCount();
  }
  // The same drawing clipped to one pixel: the CPU and submission cost
  // without the software rasteriser's fill.
  double clipped_us = 0;
  for (int f = 0; f < kFrames; ++f) {
    hge->Gfx_BeginScene();
    hge->Gfx_SetClipping(0, 0, 1, 1);
    // Unlike the frames above, this timer starts after BeginScene and the clipping change, and it
    // includes the reset of clipping and EndScene.
    auto start = Clock::now();
    for (auto& s : systems) s->Render();
    hge->Gfx_SetClipping();
    hge->Gfx_EndScene();
    clipped_us += Micros(Clock::now() - start);
  }
  const double particles = static_cast<double>(alive) * kFrames;
  std::printf(
      "particles: %d systems, %d particles  update %.3f us/particle"
      "  render %.3f us/particle  frame %.3f us/particle"
      "  %d draw calls/frame\n",
      kSystems, alive, update_us / particles, render_us / particles,
      frame_us / particles, calls);
  std::printf("particles: render clipped to one pixel %.3f us/particle\n",
              clipped_us / particles);
  hge->Texture_Free(tex);
}

}  // namespace

int main() {
  HGE* hge = hgeCreate(HGE_VERSION);
  // hgeCreate may return null; the error message is then empty.
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "engine start failed: %s\n",
                 hge ? hge->System_GetErrorMessage().c_str() : "");
    return 1;
  }
  // g_hge points at the engine only between a successful start and the shutdown.
  g_hge = hge;
  BenchText(hge);
  BenchParticles(hge);
  g_hge = nullptr;
  hge->System_Shutdown();
  hge->Release();
  return 0;
}
