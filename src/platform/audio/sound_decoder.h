// A sound decoded piece by piece while it plays (streams and music). Frames
// are interleaved floats in -1..1 with Channels() values each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The encoded bytes of a loaded stream or music, shared by its decoders.
using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;
  virtual int Rate() const = 0;
  virtual int Channels() const = 0;
  // Total frames of one pass, or -1 when unknown.
  virtual int64_t LengthFrames() const = 0;
  // Decodes up to max_frames frames into out; 0 at the end or on a decoding
  // error that cannot be skipped.
  virtual int Read(float* out, int max_frames) = 0;
  // Moves to the frame; false when the source cannot seek there.
  virtual bool Seek(int64_t frame) = 0;
};

}  // namespace platform
