/*
 * Decodes an Ogg Vorbis stream held in memory through libvorbisfile. The decoder's State owns the
 * shared bytes and a read offset, and three callbacks feed libvorbisfile from that offset in place
 * of a file. Open checks the layout and records the rate, channels and length. Read interleaves
 * the library's per-channel float arrays, and Seek moves by PCM frame.
 */
#include "audio/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform {

// The address of State is the callbacks' source pointer for as long as the file is open.
struct VorbisDecoder::State {
  SoundBytes bytes;
  size_t offset = 0;
  OggVorbis_File file{};
  // Set only after ov_open_callbacks succeeds, so the destructor calls ov_clear only on an opened
  // file.
  bool open = false;
};

namespace {

size_t ReadBytes(void* ptr, size_t size, size_t count, void* source) {
  auto* state = static_cast<VorbisDecoder::State*>(source);
  size_t left = state->bytes->size() - state->offset;
  // Like fread, it returns whole items: with size 4, count 10 and 9 bytes left, it copies 8 bytes
  // and returns 2.
  size_t n = size ? std::min(left, size * count) / size : 0;
  if (n > 0) std::memcpy(ptr, state->bytes->data() + state->offset, n * size);
  state->offset += n * size;
  return n;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* state = static_cast<VorbisDecoder::State*>(source);
  int64_t base = whence == SEEK_SET ? 0
                 : whence == SEEK_CUR
                     ? static_cast<int64_t>(state->offset)
                     : static_cast<int64_t>(state->bytes->size());
  int64_t target = base + offset;
  // Targets outside the buffer are refused with -1; the end itself is allowed.
  if (target < 0 || target > static_cast<int64_t>(state->bytes->size()))
    return -1;
  state->offset = static_cast<size_t>(target);
  return 0;
}

long TellBytes(void* source) {
  return static_cast<long>(static_cast<VorbisDecoder::State*>(source)->offset);
}

}  // namespace

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(SoundBytes bytes,
                                                   std::string* error) {
  std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder());
  decoder->state_ = std::make_unique<State>();
  State& state = *decoder->state_;
  state.bytes = std::move(bytes);
  // There is no close callback; the bytes belong to the shared pointer in State.
  ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
  int rc = ov_open_callbacks(&state, &state.file, nullptr, 0, callbacks);
  if (rc != 0) {
    if (error)
      *error = "not an Ogg Vorbis stream (code " + std::to_string(rc) + ")";
    return nullptr;
  }
  state.open = true;
  vorbis_info* info = ov_info(&state.file, -1);
  // A failure here returns with open already set, so the decoder's destructor clears the file.
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    if (error) *error = "unsupported channel count or rate";
    return nullptr;
  }
  decoder->rate_ = static_cast<int>(info->rate);
  decoder->channels_ = info->channels;
  ogg_int64_t total = ov_pcm_total(&state.file, -1);
  // Any negative result becomes -1, the unknown-length value of SoundDecoder.
  decoder->length_ = total >= 0 ? total : -1;
  return decoder;
}

VorbisDecoder::~VorbisDecoder() {
  if (state_ && state_->open) ov_clear(&state_->file);
}

int VorbisDecoder::Read(float* out, int max_frames) {
  int done = 0;
  int holes = 0;
  while (done < max_frames) {
    float** pcm = nullptr;
    int section = 0;
    long got = ov_read_float(&state_->file, &pcm, max_frames - done, &section);
    if (got == OV_HOLE && ++holes < 16) continue;  // damaged page: skip it
    // The sixteenth hole in one call, an error, or the end of the stream stops the read with the
    // frames gathered so far.
    if (got <= 0) break;
    // A chained stream may change its layout; such links are not played.
    vorbis_info* info = ov_info(&state_->file, section);
    if (!info || info->channels != channels_) break;
    // pcm holds one array per channel; the loop interleaves them into out after the frames already
    // written.
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < channels_; ++c)
        out[(done + i) * channels_ + c] = pcm[c][i];
    done += static_cast<int>(got);
  }
  return done;
}

bool VorbisDecoder::Seek(int64_t frame) {
  return ov_pcm_seek(&state_->file, frame) == 0;
}

}  // namespace platform
