// The mixer and the audio device behind the engine's sound operations:
// loaded effects, streams and music by handle, and the SDL output device.
//
// Without a device (none present, sound switched off, or the device lost)
// the game runs silently: Poll() advances the mixer by wall-clock time so
// that channels still end, slide and report positions. A lost device is
// reopened when it is back (tried every two seconds).
//
// Game thread only, except the device callback, which touches the mixer.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"

namespace platform {

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Settings that count from the next time the device opens.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void SetSampleRate(int rate);
  int SampleRate() const { return rate_; }
  // The effect and music volumes scale every channel of their kind. The
  // stream volume is only kept: callers start streams at it (the music of
  // the audio manager, splash and video sound), so applying it again here
  // would count it twice.
  void SetGlobalVolume(SoundKind kind, int volume);
  int GetGlobalVolume(SoundKind kind) const;

  // Opens the device on first use, notices a lost device and reopens it,
  // advances silent time. Call before every operation; returns lines for
  // the log (usually none).
  std::vector<std::string> Poll();
  bool HasDevice() const { return device_ != 0; }
  Mixer& GetMixer();

  // Loaders take the file's bytes; 0 and a reason in error on failure.
  uint32_t LoadEffect(const uint8_t* data, size_t size, std::string* error);
  void FreeEffect(uint32_t effect);
  uint32_t PlayEffect(uint32_t effect, int volume, int pan, float pitch,
                      bool loop);

  uint32_t LoadStream(const uint8_t* data, size_t size, std::string* error);
  uint32_t LoadMusic(const uint8_t* data, size_t size, std::string* error);
  // Streams and music are one channel each: playing again restarts that
  // channel and returns the same channel handle.
  uint32_t PlayStream(uint32_t stream, bool loop, int volume);
  uint32_t PlayMusic(uint32_t music, bool loop, int volume, int order);
  void FreeStream(uint32_t stream);  // frees music handles as well

 private:
  struct Source {
    SoundBytes bytes;
    SoundKind kind = SoundKind::kStream;
    uint32_t channel = 0;
  };
  uint32_t AddSource(const uint8_t* data, size_t size, SoundKind kind,
                     std::string* error);
  uint32_t PlaySource(uint32_t handle, bool loop, int volume, int order);
  bool OpenDevice(std::string* error);
  void CloseDevice();
  void PullSilently();

  bool enabled_ = true;
  int rate_ = Mixer::kDefaultRate;
  int global_volume_[3] = {100, 100, 100};
  std::unique_ptr<Mixer> mixer_;
  uint32_t device_ = 0;
  bool sdl_started_ = false;
  bool started_ = false;
  std::chrono::steady_clock::time_point last_pull_;
  std::chrono::steady_clock::time_point last_open_try_;
  std::vector<float> scratch_;

  uint32_t next_handle_ = 1;
  std::map<uint32_t, std::shared_ptr<const PcmSound>> effects_;
  std::map<uint32_t, Source> sources_;
};

}  // namespace platform
