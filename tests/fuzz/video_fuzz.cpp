// Fuzz harness of the Theora video decoder: the input is an Ogg file handed
// to the decoder from memory, played for a bounded number of updates with
// every picture converted. Seeds: tests/data/video/*.ogv. Built by hand
// from the repository root:
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc
//     tests/fuzz/video_fuzz.cpp src/video/*.cpp -logg -ltheoradec
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "video/theora_video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheoraVideo video(nullptr);
  if (!video.OpenMemory(std::string(reinterpret_cast<const char*>(data), size),
                        "fuzz"))
    return 0;
  // The last byte picks looping, so rewinds are explored as well.
  video.SetLooping(size > 0 && (data[size - 1] & 1));
  std::vector<uint32_t> pixels(static_cast<size_t>(video.Width()) *
                               video.Height());
  for (int update = 0; update < 48 && !video.IsFinished(); ++update) {
    // Steps of one and of three frame periods: on time and late.
    const double dt = video.FramePeriod() * (update % 4 == 3 ? 3.0 : 1.0);
    if (video.Advance(dt)) video.CopyFrame(pixels.data(), video.Width());
  }
  return 0;
}
