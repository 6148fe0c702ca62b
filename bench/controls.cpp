// GUI cost of a busy screen: 300 menu buttons, each with a sprite entity
// and a caption, built from a script table by the control factory, with the
// mouse moving every frame so that the hovered button keeps changing.
// Prints the GUI list's update and render cost per frame apart from
// drawing (every draw goes to an engine that discards it; the target is
// below 0.5 ms), and, for reference, the whole frame drawn through the
// real renderer. Run from the repository root, headless:
//   SDL_VIDEODRIVER=offscreen bench_controls [frames]   (default 2000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/globals.h"
#include "controls/control_factory.h"
#include "engine/hge_gui.h"
#include "managers/resourse_manager.h"
#include "platform/hge.h"
#include "script/lua_support.h"
#include "support/direct_draw_benchmark.h"
// The do-nothing engine of the tests: here it stands in for the renderer.
#include "../tests/support/null_hge.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Draws nothing; the mouse follows a path that crosses many buttons.
class DrawNothingHge : public NullHge {
 public:
  void Input_GetMousePos(float* x, float* y) override {
    *x = mouse_x;
    *y = mouse_y;
  }
  bool Input_IsMouseOver() override { return true; }
  void Gfx_RenderQuad(const hgeQuad*) override { ++quads; }

  float mouse_x = 0.0f;
  float mouse_y = 0.0f;
  long quads = 0;
};

void MoveMouse(DrawNothingHge* input, int frame) {
  const float t = frame * 0.05f;
  input->mouse_x = 512.0f + 500.0f * std::sin(t * 1.3f);
  input->mouse_y = 384.0f + 370.0f * std::sin(t * 0.7f);
}

// 20 columns by 15 rows of 48 x 48 buttons, each with the glow sprite in
// its middle and a numbered caption.
const char kControls[] = R"(
  local controls = {}
  for i = 0, 299 do
    local x, y = 4 + (i % 20) * 51, 4 + math.floor(i / 20) * 51
    local button = MenuButton("b" .. i, tostring(i), x, y, "BenchClick")
    button.rect = { x, y, 48, 48 }
    button.graphics_entities = {
      { id = "glow" .. i, sprite = "particle", position = { 24, 24 },
        scale = 0.5 },
    }
    controls[#controls + 1] = button
  end
  function BenchClick() end
  return controls
)";

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  HGE* hge = hgeCreate(HGE_VERSION);
  g_hge = hge;
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  lua_init();
  auto* resources = new ResourseManager("assets/data/res/static.res", "");
  DrawNothingHge input;
  {
    hgeGUI gui(&input);
    lua_State* L = g_lua_state;
    if (luaL_dostring(L, kControls) != 0) {
      std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
      return 1;
    }
    LoadControls(L, &gui, nullptr, "bench", nullptr);
    lua_pop(L, 1);

    // Update and render with every draw discarded.
    g_hge = &input;
    Clock::duration update{}, render{};
    for (int frame = 0; frame < frames; ++frame) {
      MoveMouse(&input, frame);
      const auto start = Clock::now();
      gui.Update(0.016f);
      const auto updated = Clock::now();
      gui.Render();
      update += updated - start;
      render += Clock::now() - updated;
    }
    std::printf("controls: %zu, frames: %d, quads per frame: %ld\n",
                gui.GetCtrls().size(), frames, input.quads / frames);
    std::printf("GUI update: %.4f ms/frame\n", Milliseconds(update) / frames);
    std::printf("GUI render apart from drawing: %.4f ms/frame\n",
                Milliseconds(render) / frames);
    std::printf("GUI update + render: %.4f ms/frame (target < 0.5)\n",
                Milliseconds(update + render) / frames);

    // The same frames drawn through the real renderer.
    g_hge = hge;
    const int drawn = std::min(frames, 300);
    const auto start = Clock::now();
    for (int frame = 0; frame < drawn; ++frame) {
      MoveMouse(&input, frame);
      hge->Gfx_BeginScene(0);
      hge->Gfx_Clear(0xFF000000);
      gui.Update(0.016f);
      gui.Render();
      hge->Gfx_EndScene();
      bench::DirectDrawBenchmark::Finish();
    }
    std::printf(
        "full frame through the renderer: %.3f ms/frame (%d frames, "
        "%d draw calls)\n",
        Milliseconds(Clock::now() - start) / drawn, drawn,
        hge->Gfx_GetDrawCallCount());
  }
  delete resources;
  script::shutdown();
  hge->System_Shutdown();
  g_hge = nullptr;
  hge->Release();
  return 0;
}
