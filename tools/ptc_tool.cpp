// Particle file tool: builds "*.ptc" particle files from their readable
// description, prints the description of a file back, and renders an
// emitter headless into a strip of frames for review.
//
//   ptc_tool build IN.txt OUT.ptc
//   ptc_tool print IN.ptc [OUT.txt]        (standard output without OUT)
//   ptc_tool preview IN.ptc|IN.txt EMITTER OUT.png [options]
//       --frames N      frames in the strip (default 8)
//       --step MS       milliseconds between frames (default 100)
//       --size W H      size of one frame (default 160 160)
//       --orbit R       the emitter circles the centre at radius R
//       --loop          loop the emitter (names with "_loop" always do)
//       --seed S        random seed (default: the library's)
//       --pictures DIR  folder of the pictures (default: the input's folder)
//
// Preview needs a display or SDL_VIDEODRIVER=offscreen.
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "particles/particle_library.h"
#include "particles/ptc_file.h"
#include "particles/ptc_text.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: ptc_tool build IN.txt OUT.ptc\n"
               "       ptc_tool print IN.ptc [OUT.txt]\n"
               "       ptc_tool preview IN.ptc|IN.txt EMITTER OUT.png\n"
               "           [--frames N] [--step MS] [--size W H] [--orbit R]"
               " [--loop] [--seed S] [--pictures DIR]\n");
  return 2;
}

// Reads in binary mode so bytes stay unchanged; only a failed open returns false.
bool ReadFile(const std::string& path, std::string* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
  return true;
}

bool WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // True only when the file opened and every byte was written.
  return static_cast<bool>(out);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first, so the compare position never wraps below zero.
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A description from a text or a particle file.
bool ReadDescription(const std::string& path, ParticleFileDesc* desc) {
  std::string data, error;
  if (!ReadFile(path, &data)) {
    std::fprintf(stderr, "ptc_tool: can't read %s\n", path.c_str());
    return false;
  }
  // Only a name ending in ".txt" (case-sensitive) is parsed as text; any other name, such as
  // "a.TXT", is decoded as a binary particle file.
  const bool ok = EndsWith(path, ".txt")
                      ? PtcText::Parse(data, desc, &error)
                      : PtcFile::Decode(data.data(), data.size(), desc, &error);
  if (!ok)
    std::fprintf(stderr, "ptc_tool: %s: %s\n", path.c_str(), error.c_str());
  return ok;
}

int Build(const std::string& in_path, const std::string& out_path) {
  ParticleFileDesc desc;
  if (!ReadDescription(in_path, &desc)) return 1;
  // Because ReadDescription takes either form, building from a .ptc input re-encodes that file.
  if (!WriteFile(out_path, PtcFile::Encode(desc))) {
    std::fprintf(stderr, "ptc_tool: can't write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}

int Print(const std::string& in_path, const char* out_path) {
  ParticleFileDesc desc;
  if (!ReadDescription(in_path, &desc)) return 1;
  const std::string text = PtcText::Format(desc);
  if (!out_path) {
    std::cout << text;
    return 0;
  }
  if (!WriteFile(out_path, text)) {
    std::fprintf(stderr, "ptc_tool: can't write %s\n", out_path);
    return 1;
  }
  return 0;
}

struct PreviewOptions {
  int frames = 8;
  double step = 100;
  int width = 160, height = 160;
  float orbit = 0;
  bool loop = false;
  // 0 means the library's seed: RenderStrip calls SetSeed only when the seed is non-zero.
  uint32_t seed = 0;
  // ParseOptions appends "/" to the given folder, so it can be joined with picture names directly.
  std::string pictures;  // empty: the input's folder
};

// Reads options from argv[first] on; left counts the arguments still after the option, so a
// missing value or an unknown argument fails, and a repeated option overwrites the earlier one.
bool ParseOptions(int argc, char** argv, int first, PreviewOptions* o) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    const int left = argc - i - 1;
    if (arg == "--frames" && left >= 1)
      o->frames = std::atoi(argv[++i]);
    else if (arg == "--step" && left >= 1)
      o->step = std::atof(argv[++i]);
    else if (arg == "--size" && left >= 2) {
      o->width = std::atoi(argv[++i]);
      o->height = std::atoi(argv[++i]);
    } else if (arg == "--orbit" && left >= 1)
      o->orbit = static_cast<float>(std::atof(argv[++i]));
    else if (arg == "--loop")
      o->loop = true;
    else if (arg == "--pictures" && left >= 1)
      o->pictures = std::string(argv[++i]) + "/";
    else if (arg == "--seed" && left >= 1)
      o->seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else
      return false;
  }
  // atoi and atof give 0 for text that is not a number, so this range check rejects such frames or
  // sizes; a step of 0 passes, while orbit and seed are never range-checked.
  return o->frames >= 1 && o->frames <= 256 && o->width >= 8 &&
         o->width <= 1024 && o->height >= 8 && o->height <= 1024 &&
         o->step >= 0 && o->step <= 10000;
}

// Renders the frames into an RGBA strip, one frame beside the other.
bool RenderStrip(HGE* hge, const ParticleFileDesc& desc,
                 const std::string& picture_folder, const std::string& name,
                 const PreviewOptions& o, std::vector<uint8_t>* strip) {
  ParticleLibrary library(hge);
  const std::string bytes = PtcFile::Encode(desc);
  // The description is encoded back to file bytes so that it loads through the same OpenData path
  // as a file, under the name "preview".
  const int file =
      library.OpenData(bytes.data(), bytes.size(), "preview", picture_folder);
  for (const std::string& path : library.EmitterPaths(file))
    if (path.substr(path.find('/') + 1) == name)
      library.LoadEmitter(file, path);
  // Textures are packed after loading and before the emitter is looked up.
  library.PackTextures();
  const auto loaded = library.Find(name);
  if (!loaded) {
    std::fprintf(stderr, "ptc_tool: no emitter '%s'\n", name.c_str());
    return false;
  }
  auto emitter = loaded->Duplicate();
  if (o.seed) emitter->SetSeed(o.seed);
  const float cx = o.width * 0.5f, cy = o.height * 0.5f;
  // The start position matches angle 0 of the orbit; the orbit radius is the offset from the frame
  // centre.
  emitter->SetPosition(cx + o.orbit, cy);
  emitter->Start();
  if (o.loop || name.find("_loop") != std::string::npos) emitter->SetLoop(true);

  const HTARGET target = hge->Target_Create(o.width, o.height, false);
  if (!target) {
    std::fprintf(stderr, "ptc_tool: can't create a render target\n");
    return false;
  }
  // With the defaults, the strip is 160 x 8 = 1280 pixels wide and holds 1280 x 160 x 4 = 819200
  // zeroed bytes.
  const size_t strip_w = static_cast<size_t>(o.width) * o.frames;
  strip->assign(strip_w * o.height * 4, 0);
  for (int f = 0; f < o.frames; ++f) {
    // Frame f sits at (f + 1) / frames of a full turn, so with 8 frames, frame 0 is at an eighth
    // turn and the last frame is back at the start.
    const float a = 6.2831853f * (f + 1) / o.frames;
    emitter->SetPosition(cx + o.orbit * std::cos(a),
                         cy + o.orbit * std::sin(a));
    // Time advances before each draw, so frame 0 already shows one step of emission.
    emitter->Advance(o.step);
    hge->Gfx_BeginScene(target);
    hge->Gfx_Clear(0xFF141A22);
    const int drawn = emitter->Draw(hge);
    hge->Gfx_EndScene();
    std::printf("frame %d: %d particles\n", f, drawn);
    const HTEXTURE tex = hge->Target_GetTexture(target);
    const uint32_t* p = hge->Texture_Lock(tex, true);
    // A texture that cannot be locked leaves its frame as zero bytes, transparent black, in the
    // strip.
    if (!p) continue;
    // Rows are indexed by the texture's own width, which is used as the row stride in place of
    // o.width.
    const int stride = hge->Texture_GetWidth(tex);
    for (int y = 0; y < o.height; ++y) {
      for (int x = 0; x < o.width; ++x) {
        const uint32_t argb = p[static_cast<size_t>(y) * stride + x];
        uint8_t* out =
            &(*strip)[(static_cast<size_t>(y) * strip_w + f * o.width + x) * 4];
        // The pixel is read as ARGB: red comes from bits 16 to 23, green from bits 8 to 15 and
        // blue from the low byte, while alpha is forced to 255.
        out[0] = static_cast<uint8_t>(argb >> 16);
        out[1] = static_cast<uint8_t>(argb >> 8);
        out[2] = static_cast<uint8_t>(argb);
        out[3] = 255;
      }
    }
    hge->Texture_Unlock(tex);
  }
  hge->Target_Free(target);
  return true;
}

int Preview(const std::string& in_path, const std::string& name,
            const std::string& out_path, const PreviewOptions& o) {
  ParticleFileDesc desc;
  if (!ReadDescription(in_path, &desc)) return 1;
  const size_t slash = in_path.find_last_of('/');
  // The picture folder is the input's directory with its trailing slash, or empty for the current
  // directory; --pictures replaces it.
  std::string folder =
      slash == std::string::npos ? "" : in_path.substr(0, slash + 1);
  if (!o.pictures.empty()) folder = o.pictures;

  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_TITLE, "ptc_tool preview");
  hge->System_SetState(HGE_WINDOWED, true);
  if (!hge->System_Initiate()) {
    std::fprintf(stderr, "ptc_tool: can't start the engine: %s\n",
                 hge->System_GetErrorMessage().c_str());
    hge->Release();
    return 1;
  }
  std::vector<uint8_t> strip;
  bool ok = RenderStrip(hge, desc, folder, name, o, &strip);
  // The engine is shut down and released whether or not rendering worked, before the PNG is
  // written.
  hge->System_Shutdown();
  hge->Release();
  if (!ok) return 1;
  // The width must equal the strip_w used in RenderStrip, so that the row stride matches the
  // buffer.
  const int strip_w = o.width * o.frames;
  if (!stbi_write_png(out_path.c_str(), strip_w, o.height, 4, strip.data(),
                      strip_w * 4)) {
    std::fprintf(stderr, "ptc_tool: can't write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
  if (command == "print" && (argc == 3 || argc == 4))
    return Print(argv[2], argc == 4 ? argv[3] : nullptr);
  if (command == "preview" && argc >= 5) {
    PreviewOptions options;
    // Preview options begin after the three fixed preview arguments, at argv[5].
    if (!ParseOptions(argc, argv, 5, &options)) return Usage();
    return Preview(argv[2], argv[3], argv[4], options);
  }
  return Usage();
}
