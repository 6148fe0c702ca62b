// Shared pieces of the video tests: the clips under tests/data/video/ with
// their source frames, and decoding a whole clip.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fake_hge.h"
#include "video/theora_video.h"

inline std::string VideoData(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/video/" + name;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

// A picture as 0xAARRGGBB pixels.
struct ArgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

// Frame `index` of a raw RGB file of frames `width` x `height`, cut to the
// rectangle (x, y, w, h).
inline ArgbPicture SourceFrame(const std::string& raw, int width, int height,
                               int index, int x, int y, int w, int h) {
  ArgbPicture picture{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  const size_t frame = static_cast<size_t>(width) * height * 3;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const size_t at =
          frame * index + (static_cast<size_t>(y + row) * width + x + col) * 3;
      const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(raw[at + i]));
      };
      picture.pixels[static_cast<size_t>(row) * w + col] =
          0xFF000000u | byte(0) << 16 | byte(1) << 8 | byte(2);
    }
  }
  return picture;
}

inline ArgbPicture CurrentPicture(const TheoraVideo& video) {
  ArgbPicture picture{video.Width(), video.Height(), {}};
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  video.CopyFrame(picture.pixels.data(), picture.width);
  return picture;
}

// Every new picture of an opened video until its end, advancing one frame
// period per call (at most max_calls calls).
inline std::vector<ArgbPicture> DecodeAll(TheoraVideo& video,
                                          int max_calls = 1000) {
  std::vector<ArgbPicture> frames;
  for (int call = 0; call < max_calls && !video.IsFinished(); ++call) {
    if (video.Advance(call == 0 ? 0.0 : video.FramePeriod()))
      frames.push_back(CurrentPicture(video));
  }
  return frames;
}
