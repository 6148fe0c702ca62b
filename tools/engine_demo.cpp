// A small program that shows the engine's graphics at work: a procedural
// texture, the four colour/alpha blend combinations, lines, clipping, the
// global transform and a render target drawn back into the scene.
//
//   engine_demo [--frames N] [--shot file.png]
//
// Runs until the window is closed, or N frames; with --shot it writes the
// last frame as a PNG. Headless: SDL_VIDEODRIVER=offscreen.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/hge.h"

namespace {

HGE* g_engine = nullptr;
int g_frames_wanted = 0;
int g_frame = 0;
std::string g_shot;
HTEXTURE g_tile = 0;
HTARGET g_target = 0;

hgeQuad Quad(float x, float y, float w, float h, HTEXTURE tex, int blend,
             uint32_t color) {
  hgeQuad q{};
  q.v[0] = {x, y, 0.5f, color, 0, 0};
  q.v[1] = {x + w, y, 0.5f, color, 1, 0};
  q.v[2] = {x + w, y + h, 0.5f, color, 1, 1};
  q.v[3] = {x, y + h, 0.5f, color, 0, 1};
  q.tex = tex;
  q.blend = blend;
  return q;
}

// A 128 x 128 tile: a soft golden disc over a blue checker, transparent
// outside a rounded square.
HTEXTURE MakeTile() {
  const int size = 128;
  HTEXTURE tex = g_engine->Texture_Create(size, size);
  uint32_t* p = g_engine->Texture_Lock(tex, false);
  if (!p) return tex;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x - 63.5f, dy = y - 63.5f;
      const float d = std::sqrt(dx * dx + dy * dy) / 64.0f;
      const bool check = ((x / 16) + (y / 16)) % 2 == 0;
      float r = check ? 40 : 20, g = check ? 60 : 30, b = check ? 140 : 90;
      if (d < 0.7f) {
        const float k = 1.0f - d / 0.7f;
        r += (255 - r) * k;
        g += (200 - g) * k;
        b += (60 - b) * k;
      }
      const float corner = std::fmax(std::fabs(dx), std::fabs(dy)) / 64.0f;
      const uint32_t a = corner > 0.95f ? 0 : 255;
      p[y * size + x] = (a << 24) | (static_cast<uint32_t>(r) << 16) |
                        (static_cast<uint32_t>(g) << 8) |
                        static_cast<uint32_t>(b);
    }
  g_engine->Texture_Unlock(tex);
  return tex;
}

void DrawTarget(float t) {
  // A little spinning pattern, drawn on transparent black.
  g_engine->Gfx_BeginScene(g_target);
  g_engine->Gfx_Clear(0x00000000);
  g_engine->Gfx_SetTransform(128, 128, 0, 0, t, 1, 1);
  for (int i = 0; i < 6; ++i) {
    const float a = i * 1.0471976f;
    const hgeQuad q =
        Quad(128 + std::cos(a) * 70 - 30, 128 + std::sin(a) * 70 - 30, 60, 60,
             g_tile, BLEND_DEFAULT, 0xFFFFFFFF);
    g_engine->Gfx_RenderQuad(&q);
  }
  g_engine->Gfx_EndScene();
}

bool Render() {
  const float t = g_frame / 60.0f;
  DrawTarget(t);
  g_engine->Gfx_BeginScene(0);
  g_engine->Gfx_Clear(0xFF101820);

  // Background: a vertical gradient through vertex colours.
  hgeQuad back = Quad(0, 0, 1024, 768, 0, BLEND_DEFAULT, 0xFF203050);
  back.v[2].col = back.v[3].col = 0xFF502818;
  g_engine->Gfx_RenderQuad(&back);

  // The four blend combinations side by side, over stripes so that alpha
  // shows.
  for (int i = 0; i < 8; ++i) {
    const hgeQuad stripe =
        Quad(40.0f + i * 120, 60, 60, 200, 0, BLEND_DEFAULT, 0xFF808080);
    g_engine->Gfx_RenderQuad(&stripe);
  }
  const int blends[4] = {
      BLEND_COLORMUL | BLEND_ALPHABLEND, BLEND_COLORADD | BLEND_ALPHABLEND,
      BLEND_COLORMUL | BLEND_ALPHAADD, BLEND_COLORADD | BLEND_ALPHAADD};
  for (int i = 0; i < 4; ++i) {
    const float bob = std::sin(t * 2 + i) * 10;
    const hgeQuad q = Quad(60.0f + i * 240, 100 + bob, 160, 160, g_tile,
                           blends[i], 0xC0A04080);
    g_engine->Gfx_RenderQuad(&q);
  }

  // The render target, drawn back twice: plain and turned.
  const HTEXTURE target_tex = g_engine->Target_GetTexture(g_target);
  const hgeQuad plain =
      Quad(60, 330, 256, 256, target_tex, BLEND_DEFAULT, 0xFFFFFFFF);
  g_engine->Gfx_RenderQuad(&plain);
  g_engine->Gfx_SetTransform(512, 458, 0, 0, -t * 0.5f, 0.8f, 0.8f);
  const hgeQuad turned =
      Quad(384, 330, 256, 256, target_tex, BLEND_DEFAULT, 0xFFFFFFFF);
  g_engine->Gfx_RenderQuad(&turned);
  g_engine->Gfx_SetTransform();

  // Clipping: a sweep of lines inside a box.
  g_engine->Gfx_SetClipping(700, 330, 264, 256);
  for (int i = 0; i < 40; ++i) {
    const float a = t + i * 0.157f;
    g_engine->Gfx_RenderLine(832, 458, 832 + std::cos(a) * 400,
                             458 + std::sin(a) * 400,
                             0xFF000000u | (0x40u + i * 5) << 16 | 0xC0FFu);
  }
  g_engine->Gfx_SetClipping();
  g_engine->Gfx_RenderLine(700, 330, 964, 330, 0xFFFFFFFF);
  g_engine->Gfx_RenderLine(700, 586, 964, 586, 0xFFFFFFFF);

  // A triangle with a colour per corner.
  hgeTriple tri{};
  tri.v[0] = {512, 620, 0.5f, 0xFFFF4040, 0, 0};
  tri.v[1] = {592, 740, 0.5f, 0xFF40FF40, 0, 0};
  tri.v[2] = {432, 740, 0.5f, 0xFF4040FF, 0, 0};
  tri.blend = BLEND_DEFAULT;
  g_engine->Gfx_RenderTriple(&tri);

  const bool last = g_frames_wanted > 0 && g_frame + 1 >= g_frames_wanted;
  if (last && !g_shot.empty()) g_engine->System_Snapshot(g_shot.c_str());
  g_engine->Gfx_EndScene();
  return false;
}

bool Frame() {
  ++g_frame;
  return g_frames_wanted > 0 && g_frame >= g_frames_wanted;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      g_frames_wanted = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
      g_shot = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--frames N] [--shot file.png]\n",
                   argv[0]);
      return 2;
    }
  }
  g_engine = hgeCreate(HGE_VERSION);
  g_engine->System_SetState(HGE_TITLE, "Engine demo");
  g_engine->System_SetState(HGE_WINDOWED, true);
  g_engine->System_SetState(HGE_FRAMEFUNC, Frame);
  g_engine->System_SetState(HGE_RENDERFUNC, Render);
  if (!g_engine->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine: %s\n",
                 g_engine->System_GetErrorMessage().c_str());
    g_engine->Release();
    return 1;
  }
  g_tile = MakeTile();
  g_target = g_engine->Target_Create(256, 256, false);
  g_engine->System_Start();
  if (g_frame == 0) {
    // Without a running frame loop, draw the frames here.
    if (g_frames_wanted <= 0) g_frames_wanted = 60;
    while (g_frame < g_frames_wanted) {
      Render();
      Frame();
    }
  }
  g_engine->Target_Free(g_target);
  g_engine->Texture_Free(g_tile);
  g_engine->System_Shutdown();
  g_engine->Release();
  return 0;
}
