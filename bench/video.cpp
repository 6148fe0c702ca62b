// Decodes 1024 x 768 Theora clips frame by frame, converts each picture
// into texture pixels and uploads them into a texture of the real engine
// (headless: SDL_VIDEODRIVER=offscreen), as the video control does once per
// shown frame. Prints the processor time of this thread per frame (decode,
// conversion, upload, all three) as median and spread after a warm-up, the
// wall time beside it (it grows when other programs share the cores), and
// the share of a 30 fps frame. Target: under 25 % of one core.
//
// Clips: the demo intro (assets/video/intro.ogv; run from the repository
// root) and a busier one, moving test pictures with grain, that ffmpeg
// makes next to this program on the first run. Paths given as arguments
// replace both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "video/theora_video.h"

namespace {

constexpr int kWarmUpFrames = 15;
constexpr int kMeasuredFrames = 300;
constexpr double kBudgetMs = 1000.0 / 30.0;

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

bool FileExists(const std::string& path) {
  return static_cast<bool>(std::ifstream(path));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

std::string GeneratedClip(const std::string& program) {
  const size_t slash = program.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : program.substr(0, slash);
  const std::string path = folder + "/bench_video_1024x768.ogv";
  if (FileExists(path)) return path;
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
      "\"testsrc2=s=1024x768:r=30:d=4,noise=alls=8:allf=t+u\" "
      "-pix_fmt yuv420p -c:v libtheora -q:v 7 \"" +
      path + "\"";
  std::printf("making %s with ffmpeg...\n", path.c_str());
  if (std::system(command.c_str()) != 0 || !FileExists(path)) {
    std::printf("ffmpeg with libtheora is needed for the busy clip\n");
    return {};
  }
  return path;
}

struct Spread {
  double median, p10, p90, worst;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) {
    return values[static_cast<size_t>(q * (values.size() - 1) + 0.5)];
  };
  return {at(0.5), at(0.1), at(0.9), values.back()};
}

void Measure(HGE* hge, const std::string& path) {
  TheoraVideo video(nullptr);
  if (!video.OpenMemory(ReadFile(path), path)) {
    std::printf("%s: %s\n", path.c_str(), video.Error().c_str());
    return;
  }
  video.SetLooping(true);
  std::vector<uint32_t> pixels(static_cast<size_t>(video.Width()) *
                               video.Height());
  const HTEXTURE texture = hge->Texture_Create(video.Width(), video.Height());
  std::vector<double> decode, convert, upload, total, wall;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    const Clock::time_point start = Clock::now();
    const double cpu_start = ThreadCpuMs();
    const bool changed = video.Advance(video.FramePeriod());
    const double cpu_decoded = ThreadCpuMs();
    if (changed) video.CopyFrame(pixels.data(), video.Width());
    const double cpu_converted = ThreadCpuMs();
    if (changed && texture) {
      // The control converts straight into the locked texture; here the
      // copy keeps the conversion measured on its own.
      if (uint32_t* locked = hge->Texture_Lock(texture, false)) {
        const int width = hge->Texture_GetWidth(texture);
        for (int y = 0; y < video.Height(); ++y)
          std::copy_n(pixels.data() + static_cast<size_t>(y) * video.Width(),
                      video.Width(), locked + static_cast<size_t>(y) * width);
        hge->Texture_Unlock(texture);
      }
    }
    const double cpu_uploaded = ThreadCpuMs();
    const Clock::time_point end = Clock::now();
    if (video.IsFinished()) {
      std::printf("%s: stopped: %s\n", path.c_str(), video.Error().c_str());
      return;
    }
    if (frame < kWarmUpFrames) continue;
    decode.push_back(cpu_decoded - cpu_start);
    convert.push_back(cpu_converted - cpu_decoded);
    upload.push_back(cpu_uploaded - cpu_converted);
    total.push_back(cpu_uploaded - cpu_start);
    wall.push_back(MsBetween(start, end));
  }
  if (texture) hge->Texture_Free(texture);
  uint64_t checksum = 0;
  for (uint32_t p : pixels) checksum = checksum * 31 + p;

  std::printf("%s: %dx%d at %.2f fps, %d frames after %d of warm-up\n",
              path.c_str(), video.Width(), video.Height(), video.FrameRate(),
              kMeasuredFrames, kWarmUpFrames);
  const struct {
    const char* name;
    const std::vector<double>* values;
  } rows[] = {{"decode", &decode},
              {"convert", &convert},
              {"upload", &upload},
              {"all", &total},
              {"wall", &wall}};
  for (const auto& row : rows) {
    const Spread s = SpreadOf(*row.values);
    std::printf(
        "  %-8s median %6.3f ms  p10 %6.3f  p90 %6.3f  worst %6.3f ms\n",
        row.name, s.median, s.p10, s.p90, s.worst);
  }
  const Spread both = SpreadOf(total);  // decode + convert + upload
  std::printf(
      "  processor time per frame: %.1f %% median, %.1f %% p90 of a 30 fps "
      "frame on one core (target < 25 %%)\n",
      100.0 * both.median / kBudgetMs, 100.0 * both.p90 / kBudgetMs);
  std::printf("  checksum of the last picture: %016llx\n",
              static_cast<unsigned long long>(checksum));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> clips(argv + 1, argv + argc);
  if (clips.empty()) {
    if (FileExists("assets/video/intro.ogv"))
      clips.push_back("assets/video/intro.ogv");
    else
      std::printf("run from the repository root to include the intro\n");
    const std::string generated = GeneratedClip(argv[0]);
    if (!generated.empty()) clips.push_back(generated);
  }
  HGE* hge = hgeCreate(HGE_VERSION);
  if (!hge || !hge->System_Initiate()) {
    std::fprintf(stderr, "can't start the engine\n");
    return 1;
  }
  for (const std::string& clip : clips) Measure(hge, clip);
  hge->System_Shutdown();
  hge->Release();
  return clips.empty() ? 1 : 0;
}
