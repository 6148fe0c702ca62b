// Software mixer: plays decoded effects and decoding streams on channels
// with volume, pan, pitch (by resampling), looping and timed slides, into
// interleaved stereo floats at one output rate.
//
// Thread use: the device thread calls Mix(); the game thread calls the rest.
// One mutex guards the channels; the game thread holds it only briefly.
//
// Pan law: a balance control. Pan p in -100..100 keeps the nearer side at
// full gain and scales the other by 1 - |p| / 100, so the centre plays both
// sides at full gain and +100 silences the left side.
//
// Volume codes of SlideTo: -2 fades to silence and then stops the channel;
// -1 fades to silence and leaves the channel running (silent) so that a
// later slide or play can bring it back; pan -101 and pitch -1 keep the
// current value.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/pcm_sound.h"
#include "audio/sound_decoder.h"

namespace platform {

enum class SoundKind : int { kEffect = 0, kMusic = 1, kStream = 2 };

class Mixer {
 public:
  static constexpr int kDefaultRate = 44100;
  static constexpr int kKeepPan = -101;
  static constexpr float kKeepPitch = -1.0f;
  static constexpr int kFadeAndStop = -2;
  static constexpr int kFadeToSilence = -1;

  explicit Mixer(int rate = kDefaultRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return rate_; }

  // Starts an effect channel; the channel goes away when it ends or stops.
  // Returns its id (never 0).
  uint32_t Play(std::shared_ptr<const PcmSound> sound, int volume, int pan,
                float pitch, bool loop);
  // Starts a channel on a decoder (a stream or music). It stays, stopped,
  // after it ends or is stopped, until Remove; Resume continues it.
  uint32_t PlayDecoder(std::unique_ptr<SoundDecoder> decoder, SoundKind kind,
                       int volume, bool loop);
  // Plays a decoder channel again from its start; false when it is gone.
  bool Restart(uint32_t id, int volume, bool loop);
  void Remove(uint32_t id);

  void SetVolume(uint32_t id, int volume);
  void SetPan(uint32_t id, int pan);
  void SetPitch(uint32_t id, float pitch);
  void Pause(uint32_t id);
  void Resume(uint32_t id);
  void Stop(uint32_t id);
  // Freezes every channel (their own states stay as they are) until
  // ResumeAll.
  void PauseAll();
  void ResumeAll();
  void StopAll();
  bool IsPlaying(uint32_t id);
  // Seconds; -1 for an unknown channel or length.
  float GetLength(uint32_t id);
  float GetPos(uint32_t id);
  void SetPos(uint32_t id, float seconds);
  void SlideTo(uint32_t id, float seconds, int volume, int pan, float pitch);
  bool IsSliding(uint32_t id);
  // Current volume (0..100) of a channel, -1 when it is gone.
  float GetVolume(uint32_t id);

  // Volume 0..100 applied to every channel of the kind.
  void SetGlobalVolume(SoundKind kind, int volume);
  int GetGlobalVolume(SoundKind kind);

  // Channels that exist (playing, paused, or kept stopped).
  int ChannelCount();

  // Renders frames of interleaved stereo into out (overwriting it) and
  // advances every playing channel and slide by that time.
  void Mix(float* out, int frames);

 private:
  struct Channel;
  Channel* Find(uint32_t id);
  uint32_t Add(std::unique_ptr<Channel> channel);
  void MixChannel(Channel& channel, float* out, int frames);
  int RenderSound(Channel& channel, float* out, int frames, float left,
                  float right, double step);
  int RenderDecoder(Channel& channel, float* out, int frames, float left,
                    float right, double step);
  bool Refill(Channel& channel);
  void StopLocked(Channel& channel);
  void Seek(Channel& channel, int64_t frame);

  const int rate_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Channel>> channels_;
  uint32_t next_id_ = 1;
  int global_volume_[3] = {100, 100, 100};
  bool paused_all_ = false;
};

}  // namespace platform
