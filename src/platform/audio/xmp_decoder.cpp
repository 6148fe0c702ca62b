/*
 * Plays a tracker module held in memory through libxmp as interleaved stereo float frames at a
 * rate the caller picks when opening. Open creates a player context, loads the bytes and starts
 * the player, then asks for the total play time to give a length in frames. Read renders 16-bit
 * samples into a scratch buffer and scales them to floats. Seek and SetOrder work on the running
 * player, so they need a successful Open first. The destructor ends, releases and frees the
 * context only when one is still held.
 */
#include "audio/xmp_decoder.h"

#include <xmp.h>

namespace platform {

std::unique_ptr<XmpDecoder> XmpDecoder::Open(SoundBytes bytes, int rate,
                                             std::string* error) {
  // The decoder is built first so that every failure path destroys it; context_ must be null at
  // that point or the destructor would free the context again.
  std::unique_ptr<XmpDecoder> decoder(new XmpDecoder());
  xmp_context context = xmp_create_context();
  if (!context) {
    if (error) *error = "module player unavailable";
    return nullptr;
  }
  decoder->context_ = context;
  // The bytes are moved into the decoder before loading, so they are held for as long as the
  // decoder lives.
  decoder->bytes_ = std::move(bytes);
  if (xmp_load_module_from_memory(context, decoder->bytes_->data(),
                                  static_cast<long>(decoder->bytes_->size())) !=
      0) {
    xmp_free_context(context);
    decoder->context_ = nullptr;
    if (error) *error = "not a tracker module this build can play";
    return nullptr;
  }
  if (xmp_start_player(context, rate, 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    decoder->context_ = nullptr;
    if (error) *error = "module player cannot start";
    return nullptr;
  }
  decoder->rate_ = rate;
  xmp_frame_info info;
  xmp_get_frame_info(context, &info);
  // Play time comes in milliseconds: 120000 ms at 44100 Hz gives 120000 * 44100 / 1000 = 5292000
  // frames; a time of 0 or less leaves the length unknown as -1.
  decoder->length_ = info.total_time > 0
                         ? static_cast<int64_t>(info.total_time) * rate / 1000
                         : -1;
  return decoder;
}

XmpDecoder::~XmpDecoder() {
  if (!context_) return;
  auto context = static_cast<xmp_context>(context_);
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
}

int XmpDecoder::Read(float* out, int max_frames) {
  // Two int16 samples per stereo frame; the byte count passed below is max_frames * 4 for the same
  // reason.
  scratch_.resize(static_cast<size_t>(max_frames) * 2);
  // The loop count 1 makes the player report the end of the module instead
  // of repeating it; looping is done by the mixer.
  if (xmp_play_buffer(static_cast<xmp_context>(context_), scratch_.data(),
                      max_frames * 4, 1) != 0)
    return 0;
  // Dividing by 32768 maps the 16-bit range to [-1, 1).
  for (int i = 0; i < max_frames * 2; ++i) out[i] = scratch_[i] / 32768.0f;
  return max_frames;
}

bool XmpDecoder::Seek(int64_t frame) {
  auto context = static_cast<xmp_context>(context_);
  // Restarting the player clears the end-of-module state.
  xmp_end_player(context);
  if (xmp_start_player(context, rate_, 0) != 0) return false;
  // Frames become milliseconds: frame 88200 at 44100 Hz seeks to 2000 ms.
  return xmp_seek_time(context, static_cast<int>(frame * 1000 / rate_)) >= 0;
}

void XmpDecoder::SetOrder(int order) {
  xmp_set_position(static_cast<xmp_context>(context_), order);
}

}  // namespace platform
