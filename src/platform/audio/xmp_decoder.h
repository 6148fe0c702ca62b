// Tracker modules (MOD, XM, S3M, IT...) rendered through libxmp.
#pragma once

#include <string>

#include "audio/sound_decoder.h"

namespace platform {

class XmpDecoder final : public SoundDecoder {
 public:
  // nullptr when libxmp does not know the format; error receives the reason.
  static std::unique_ptr<XmpDecoder> Open(SoundBytes bytes, int rate,
                                          std::string* error);
  ~XmpDecoder() override;

  int Rate() const override { return rate_; }
  int Channels() const override { return 2; }
  int64_t LengthFrames() const override { return length_; }
  int Read(float* out, int max_frames) override;
  bool Seek(int64_t frame) override;
  // Starts at the order (pattern position) instead of the beginning.
  void SetOrder(int order);

 private:
  XmpDecoder() = default;
  void* context_ = nullptr;
  SoundBytes bytes_;
  int rate_ = 0;
  int64_t length_ = -1;
  std::vector<int16_t> scratch_;
};

}  // namespace platform
