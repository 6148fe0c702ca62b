// Parses a generated resource script of 20,000 resources and looks every
// name up once, next to a plain std::unordered_map filled with and queried
// for the same names, both warm. Targets: lookups within 2x the map;
// parsing at least 5 MB of script per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/res_script_manager.h"
#include "engine/resources/res_script_parser.h"
#include "support/timing.h"

namespace {

using bench::MsSince;
using bench::Spread;
using bench::SpreadOf;

constexpr int kResources = 20000;

struct Entry {
  ResKind kind;
  std::string name;
};

}  // namespace

int main() {
  // A mix like a real game: a texture per ten sprites, some animations,
  // sounds and fonts, every one in a group, many based on another.
  std::string script;
  std::vector<Entry> entries;
  char line[512];
  for (int i = 0; i < kResources; ++i) {
    const std::string name = "res_" + std::to_string(i);
    switch (i % 10) {
      case 0:
        std::snprintf(line, sizeof line,
                      "Texture %s { filename = assets/pictures/p%d.png "
                      "resgroup = %d mipmap = false }\n",
                      name.c_str(), i, i % 16 + 1);
        entries.push_back({kResKindTexture, name});
        break;
      case 7:
        std::snprintf(line, sizeof line,
                      "Animation %s { texture = res_%d rect = 0, 0, 64, 64 "
                      "frames = 8 fps = 12.5 mode = FORWARD, PINGPONG, LOOP "
                      "hotspot = 32, 32 resgroup = %d }\n",
                      name.c_str(), i - 7, i % 16 + 1);
        entries.push_back({kResKindAnimation, name});
        break;
      case 8:
        std::snprintf(line, sizeof line,
                      "Sound %s { filename = \"assets/audio/sound/s %d.wav\" "
                      "resgroup = %d } ; a comment\n",
                      name.c_str(), i, i % 16 + 1);
        entries.push_back({kResKindEffect, name});
        break;
      case 9:
        std::snprintf(line, sizeof line,
                      "Sprite %s : res_%d { rect = %d, 32, 64, 32 color = "
                      "80FFFFFF }\n",
                      name.c_str(), i - 8, i % 256);
        entries.push_back({kResKindSprite, name});
        break;
      default:
        std::snprintf(line, sizeof line,
                      "Sprite %s {\n  texture = res_%d\n  rect = %d, %d, 64, "
                      "64\n  hotspot = 32, 32\n  blendmode = COLORMUL, "
                      "ALPHABLEND, NOZWRITE\n  zorder = 0.5\n  resgroup = "
                      "%d\n}\n",
                      name.c_str(), i - i % 10, (i % 4) * 64, (i % 3) * 64,
                      i % 16 + 1);
        entries.push_back({kResKindSprite, name});
        break;
    }
    script += line;
  }

  // Every figure is the median of several rounds after a warm-up round,
  // with the fastest and slowest beside it; lookups of the manager and of
  // the map take turns, both warm.
  ResScriptManager manager;
  std::vector<double> parse_ms;
  for (int round = 0; round < 6; ++round) {
    ResScriptManager fresh;
    const auto start = std::chrono::steady_clock::now();
    ResScriptParser(&fresh).ParseText("bench.res", script);
    if (round > 0) parse_ms.push_back(MsSince(start));
  }
  ResScriptParser(&manager).ParseText("bench.res", script);
  std::unordered_map<std::string, int> map;
  for (size_t i = 0; i < entries.size(); ++i)
    map.emplace(entries[i].name, static_cast<int>(i));

  size_t found = 0, map_found = 0;
  std::vector<double> lookup_ms, map_lookup_ms;
  for (int round = 0; round < 16; ++round) {
    auto start = std::chrono::steady_clock::now();
    found = 0;
    for (const Entry& e : entries)
      found += manager.Find(e.kind, e.name) != nullptr;
    const double lookup = MsSince(start);
    start = std::chrono::steady_clock::now();
    map_found = 0;
    for (const Entry& e : entries) map_found += map.count(e.name);
    const double map_lookup = MsSince(start);
    if (round == 0) continue;  // warm-up
    lookup_ms.push_back(lookup);
    map_lookup_ms.push_back(map_lookup);
  }

  const Spread parse = SpreadOf(parse_ms);
  const Spread lookup = SpreadOf(lookup_ms);
  const Spread map_lookup = SpreadOf(map_lookup_ms);
  const double mb = script.size() / (1024.0 * 1024.0);
  std::printf("script: %d resources, %.2f MB\n", kResources, mb);
  std::printf("parse: median %.2f ms (%.2f..%.2f), %.1f MB/s (target >= 5)\n",
              parse.median, parse.min, parse.max, mb / (parse.median / 1000.0));
  std::printf("lookup: median %.3f ms (%.3f..%.3f) for %zu names (%zu found)\n",
              lookup.median, lookup.min, lookup.max, entries.size(), found);
  std::printf("unordered_map lookup: median %.3f ms (%.3f..%.3f) (%zu found)\n",
              map_lookup.median, map_lookup.min, map_lookup.max, map_found);
  std::printf("lookup / map lookup, both warm: %.2fx (target <= 2)\n",
              lookup.median / map_lookup.median);
  return found == entries.size() ? 0 : 1;
}
