/*
 * Turns a complete WAVE or Ogg Vorbis file held in memory into a PcmSound. Decode picks the format
 * from the leading magic bytes. DecodeWav walks the RIFF chunks to find the format and the sample
 * data, then converts each integer or float sample to a float. DecodeVorbis runs a VorbisDecoder
 * over a copy of the bytes until it stops returning frames. On failure each returns nullptr with a
 * reason written to error.
 */
#include "audio/pcm_sound.h"

#include <algorithm>
#include <cstring>

#include "audio/vorbis_decoder.h"

namespace platform {
namespace {

// Little-endian reads; the top byte is widened to uint32_t before its 24-bit shift, so the result
// stays unsigned.
uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::shared_ptr<const PcmSound> DecodeWav(const uint8_t* data, size_t size,
                                          std::string* error) {
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* samples = nullptr;
  size_t samples_size = 0;
  // Chunks start after the 12-byte RIFF header. The walk stops at the data chunk, so a fmt chunk
  // that comes after it is never read, and the file is then rejected for having no channels.
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t chunk = Le32(data + at + 4);
    const uint8_t* body = data + at + 8;
    size_t available = size - (at + 8);
    if (!std::memcmp(data + at, "fmt ", 4) && chunk >= 16 && available >= 16) {
      format = Le16(body);
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      if (format == 0xFFFE && chunk >= 26 && available >= 26)
        format = Le16(body + 24);  // extensible: the sub-format's tag
    } else if (!std::memcmp(data + at, "data", 4)) {
      samples = body;
      // A truncated file keeps the samples it has.
      samples_size = chunk < available ? chunk : available;
      break;
    }
    // An odd-sized chunk carries one pad byte, so a 17-byte chunk advances the walk by 26 bytes.
    at += 8 + static_cast<size_t>(chunk) + (chunk & 1);
  }
  if (!samples || channels < 1 || channels > 2 || rate <= 0) {
    *error = "damaged or unsupported WAVE file";
    return nullptr;
  }
  bool is_float = format == 3 && bits == 32;
  if (!is_float &&
      !(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))) {
    *error = "unsupported WAVE sample format";
    return nullptr;
  }
  size_t width = static_cast<size_t>(bits / 8);
  // Only whole frames are kept: 1003 bytes of 16-bit stereo give 501 samples, cut to 500.
  size_t count = samples_size / width / channels * channels;
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = samples + i * width;
    switch (bits) {
      case 8:
        // 8-bit samples are unsigned around 128, so 0 maps to -1.0 and 128 maps to 0.
        out[i] = (p[0] - 128) / 128.0f;
        break;
      case 16:
        out[i] = static_cast<int16_t>(Le16(p)) / 32768.0f;
        break;
      case 24:
        // The three bytes fill the top of a 32-bit word, so the sample's sign becomes the word's
        // sign; bytes 00 00 80 give 0x80000000, which is -1.0.
        out[i] = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) |
                                      (static_cast<uint32_t>(p[2]) << 24)) /
                 2147483648.0f;
        break;
      default:
        if (is_float) {
          // The little-endian bits assembled by Le32 are copied into the float unchanged.
          uint32_t bits32 = Le32(p);
          std::memcpy(&out[i], &bits32, 4);
        } else {
          out[i] = static_cast<int32_t>(Le32(p)) / 2147483648.0f;
        }
    }
  }
  return std::make_shared<PcmSound>(rate, channels, std::move(out));
}

std::shared_ptr<const PcmSound> DecodeVorbis(const uint8_t* data, size_t size,
                                             std::string* error) {
  // VorbisDecoder reads from shared bytes, so the input is copied into a vector it can hold on to.
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  auto decoder = VorbisDecoder::Open(bytes, error);
  if (!decoder) return nullptr;
  std::vector<float> out;
  // The stream's own length is a claim of its last page; believe it only
  // as far as the file's size makes plausible (Vorbis packs no more than
  // a few hundred samples into a byte).
  const long long plausible = static_cast<long long>(size) * 512;
  if (decoder->LengthFrames() > 0)
    out.reserve(static_cast<size_t>(
                    std::min<long long>(decoder->LengthFrames(), plausible)) *
                decoder->Channels());
  // Room for 4096 frames of up to two channels, the most Open accepts. The loop ends when Read
  // returns 0.
  std::vector<float> block(4096 * 2);
  while (int got = decoder->Read(block.data(), 4096))
    out.insert(out.end(), block.begin(),
               block.begin() + got * decoder->Channels());
  return std::make_shared<PcmSound>(decoder->Rate(), decoder->Channels(),
                                    std::move(out));
}

}  // namespace

std::shared_ptr<const PcmSound> PcmSound::Decode(const uint8_t* data,
                                                 size_t size,
                                                 std::string* error) {
  std::string ignored;
  // error may be null; a local string then takes the message.
  if (!error) error = &ignored;
  if (size >= 12 && !std::memcmp(data, "RIFF", 4) &&
      !std::memcmp(data + 8, "WAVE", 4))
    return DecodeWav(data, size, error);
  if (size >= 4 && !std::memcmp(data, "OggS", 4))
    return DecodeVorbis(data, size, error);
  *error = "neither a WAVE nor an Ogg Vorbis file";
  return nullptr;
}

}  // namespace platform
