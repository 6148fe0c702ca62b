// A hidden-object location at full size: 30 search items of 5 pieces each
// (150 pieces) spread over the field, caption mode, with the demo's Workshop
// pictures. Figures: the CPU cost of one frame of the location (update and
// the drawing calls of its field and list layers, without the GPU's end of
// the frame) and the hit test of one click over every piece (a click that
// nothing takes, so all 150 are asked). Targets: under 1 ms a frame, under
// 50 us a click. Run from the repository root, headless:
//   SDL_VIDEODRIVER=offscreen bench_location
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/agame_window.h"
#include "app/globals.h"
#include "managers/resourse_manager.h"
#include "platform/hge.h"
#include "screens/location_screen.h"
#include "screens/screen_loader.h"
#include "script/lua_support.h"
#include "support/timing.h"

namespace {

const char* const kSprites[] = {"ws_key",       "ws_watch",   "ws_spring",
                                "ws_hammer",    "ws_bell",    "ws_candle",
                                "ws_cog_small", "ws_scissors"};

std::string LocationScript() {
  std::string items;
  int n = 0;
  for (int item = 0; item < 30; ++item) {
    std::string pieces;
    for (int piece = 0; piece < 5; ++piece, ++n) {
      const int x = 40 + (n % 15) * 64, y = 40 + (n / 15) * 60;
      pieces += "{ id = 'p" + std::to_string(n) + "', full_sprite = '" +
                kSprites[n % 8] + "', position = { " + std::to_string(x) +
                ", " + std::to_string(y) +
                " }, layer = " + std::to_string(n % 3) + " },";
    }
    items += "{ id = 'item" + std::to_string(item) +
             "', sprite = 'ws_key', enable = true, name = 'Item " +
             std::to_string(item) + "', pieces = { " + pieces + " } },";
  }
  return "bench_loc = { background = { sprite = 'workshop_scene' }, "
         "location_mode = 'captions', "
         "controls = { { id = 'field', kind = 'post_render' } }, "
         "search_items_common_data = { peace_particles = 'glow_trail', "
         "peace_effect_start = 'pickup', peace_effect_finish = 'pickup', "
         "search_item_particles = 'sparks', caption_font = 'font_normal', "
         "caption_found_font = 'font_normal' }, "
         "search_items = { " +
         items + " } }\n";
}

template <typename Work>
bench::Spread Rounds(int rounds, int repeats, Work work) {
  std::vector<double> ms;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    ms.push_back(bench::MsSince(start) / repeats);
  }
  return bench::SpreadOf(ms);
}

}  // namespace

int main() {
  HGE* hge = hgeCreate(HGE_VERSION);
  g_hge = hge;
  if (!hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  lua_init();
  auto* resources = new ResourseManager("assets/data/res/static.res",
                                        "assets/data/res/dynamic.res");
  const std::string path = "/tmp/bench_location.lua";
  std::ofstream(path) << LocationScript();
  std::shared_ptr<AScreen> screen =
      ScreenLoader::Create(hge, path, "bench_loc", "location");
  auto* location = dynamic_cast<LocationScreen*>(screen.get());
  std::printf("location: %zu search items, %zu clickable pieces\n",
              location->GetSearchItems().size(),
              location->GetClickList().size());

  auto frame = [&] {
    location->OnUpdate(0.016f);
    hge->Gfx_BeginScene();
    location->RenderLayer("field");
    location->RenderLayer("items");
  };
  // The GPU's part of a frame is not the location's: each frame ends the
  // scene outside the timing.
  std::vector<double> frame_ms;
  for (int i = 0; i < 600; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    if (i >= 100) frame_ms.push_back(bench::MsSince(start));
    hge->Gfx_EndScene();
  }
  const bench::Spread frames = bench::SpreadOf(frame_ms);
  std::printf(
      "frame (update + drawing calls, CPU): median %.4f ms "
      "(min %.4f, max %.4f) over %zu frames; target < 1 ms\n",
      frames.median, frames.min, frames.max, frame_ms.size());
  std::printf("draw calls of the last frame: %d (target <= 20)\n",
              hge->Gfx_GetDrawCallCount());

  Rounds(5, 1000, [&] { location->OnFieldClick(500, 680); });  // warm up
  const bench::Spread clicks =
      Rounds(21, 5000, [&] { location->OnFieldClick(500, 680); });
  std::printf(
      "hit test of one click over 150 pieces: median %.2f us "
      "(min %.2f, max %.2f); target < 50 us\n",
      clicks.median * 1000, clicks.min * 1000, clicks.max * 1000);

  screen.reset();
  std::remove(path.c_str());
  delete resources;
  script::shutdown();
  hge->System_Shutdown();
  g_hge = nullptr;
  hge->Release();
  return 0;
}
