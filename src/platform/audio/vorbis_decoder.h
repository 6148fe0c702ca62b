// Ogg Vorbis decoding from a memory block through libvorbisfile.
#pragma once

#include <string>

#include "audio/sound_decoder.h"

namespace platform {

class VorbisDecoder final : public SoundDecoder {
 public:
  // nullptr when the bytes are not a readable Ogg Vorbis stream; error then
  // receives the reason.
  static std::unique_ptr<VorbisDecoder> Open(SoundBytes bytes,
                                             std::string* error);
  ~VorbisDecoder() override;

  int Rate() const override { return rate_; }
  int Channels() const override { return channels_; }
  int64_t LengthFrames() const override { return length_; }
  int Read(float* out, int max_frames) override;
  bool Seek(int64_t frame) override;

  // Kept behind a pointer so that this header needs no decoder headers.
  struct State;

 private:
  VorbisDecoder() = default;
  std::unique_ptr<State> state_;
  int rate_ = 0;
  int channels_ = 0;
  int64_t length_ = -1;
};

}  // namespace platform
