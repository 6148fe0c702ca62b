// A sound effect decoded whole into memory: interleaved floats in -1..1.
// Immutable once made, so playing channels share it across threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PcmSound {
 public:
  PcmSound(int rate, int channels, std::vector<float> samples)
      : rate_(rate), channels_(channels), samples_(std::move(samples)) {}

  // Decodes a RIFF WAVE (PCM 8/16/24/32 bit or 32-bit float) or an Ogg
  // Vorbis file; nullptr with a reason in error when the bytes are neither
  // or are damaged.
  static std::shared_ptr<const PcmSound> Decode(const uint8_t* data,
                                                size_t size,
                                                std::string* error);

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }
  int64_t Frames() const {
    return static_cast<int64_t>(samples_.size()) / channels_;
  }
  const float* Samples() const { return samples_.data(); }

 private:
  int rate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace platform
