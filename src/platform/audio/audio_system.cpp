/*
 * Owns the SDL audio device, the mixer that feeds it and the loaded sounds. The first Poll creates
 * the mixer and tries to open the device. Later Polls notice a stopped device, keep the mixer's
 * channels advancing in silence while there is no device, and retry opening it every two seconds.
 * Effects are decoded once and played from memory, while streams and music keep their file bytes
 * and get a new decoder each time they start. Handles come from one counter, and 0 means failure.
 */
#include "audio/audio_system.h"

#include <SDL.h>

#include <algorithm>

#include "audio/vorbis_decoder.h"
#include "audio/xmp_decoder.h"

namespace platform {
namespace {

constexpr auto kReopenInterval = std::chrono::seconds(2);
// Silent time beyond this is dropped (a debugger stop, a suspended laptop).
constexpr double kMaxSilentCatchUp = 10.0;

// SDL asks for len bytes of stereo floats; dividing by 8 bytes per frame gives frames, so 8192
// bytes is 1024 frames.
void FillFromMixer(void* userdata, Uint8* stream, int len) {
  static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream),
                                     len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  CloseDevice();
  // The device is closed first, so the callback no longer runs when mixer_ is destroyed after this
  // body.
  if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) CloseDevice();
}

void AudioSystem::SetSampleRate(int rate) {
  // Ignored after the first Poll, because the mixer and device are built at the rate set by then.
  if (!started_ && rate > 0) rate_ = rate;
}

void AudioSystem::SetGlobalVolume(SoundKind kind, int volume) {
  volume = std::clamp(volume, 0, 100);
  global_volume_[static_cast<int>(kind)] = volume;
  // Stream volume is only stored here; the mixer receives only the effect and music volumes.
  if (mixer_ && kind != SoundKind::kStream)
    mixer_->SetGlobalVolume(kind, volume);
}

int AudioSystem::GetGlobalVolume(SoundKind kind) const {
  return global_volume_[static_cast<int>(kind)];
}

Mixer& AudioSystem::GetMixer() {
  if (!mixer_) {
    mixer_ = std::make_unique<Mixer>(rate_);
    for (SoundKind kind : {SoundKind::kEffect, SoundKind::kMusic})
      mixer_->SetGlobalVolume(kind, GetGlobalVolume(kind));
  }
  return *mixer_;
}

bool AudioSystem::OpenDevice(std::string* error) {
  if (!sdl_started_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *error = SDL_GetError();
      return false;
    }
    sdl_started_ = true;
  }
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = FillFromMixer;
  // The callback keeps a raw pointer to the mixer, so mixer_ must outlive the open device.
  want.userdata = &GetMixer();
  // SDL converts to whatever the device needs.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    *error = SDL_GetError();
    return false;
  }
  // A newly opened device is paused; this starts the callback.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  // Silent catch-up counts from the moment the device went away.
  last_pull_ = std::chrono::steady_clock::now();
}

void AudioSystem::PullSilently() {
  auto now = std::chrono::steady_clock::now();
  double elapsed = std::chrono::duration<double>(now - last_pull_).count();
  last_pull_ = now;
  Mixer& mixer = GetMixer();
  // With nothing playing there is nothing to advance, but last_pull_ is already updated, so the
  // next call counts from now.
  if (mixer.ChannelCount() == 0) return;
  // Elapsed time becomes frames, capped at kMaxSilentCatchUp seconds: 0.5 s at 44100 Hz is 22050
  // frames, mixed as five chunks of 4096 and one of 1570.
  int64_t frames =
      static_cast<int64_t>(std::min(elapsed, kMaxSilentCatchUp) * mixer.Rate());
  constexpr int kChunk = 4096;
  // Two floats per frame for the stereo output.
  scratch_.resize(kChunk * 2);
  while (frames > 0) {
    int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
    mixer.Mix(scratch_.data(), n);
    frames -= n;
  }
}

std::vector<std::string> AudioSystem::Poll() {
  std::vector<std::string> log;
  auto now = std::chrono::steady_clock::now();
  // The first call only sets up. A failed open is reported here, and later Polls retry it only
  // while sound is enabled.
  if (!started_) {
    started_ = true;
    GetMixer();
    last_pull_ = now;
    std::string error;
    if (!enabled_) {
      log.push_back("Sound is switched off; the game runs silently.");
    } else if (!OpenDevice(&error)) {
      log.push_back("No audio device (" + error + "); the game runs silently.");
    }
    last_open_try_ = now;
    return log;
  }
  // A device that SDL reports as stopped is treated as lost and closed.
  if (device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    CloseDevice();
    log.push_back("The audio device was lost; sound resumes when it returns.");
  }
  if (!device_) {
    PullSilently();
    if (enabled_ && now - last_open_try_ >= kReopenInterval) {
      last_open_try_ = now;
      std::string error;
      if (OpenDevice(&error)) log.push_back("The audio device is back.");
    }
  }
  return log;
}

uint32_t AudioSystem::LoadEffect(const uint8_t* data, size_t size,
                                 std::string* error) {
  auto sound = PcmSound::Decode(data, size, error);
  if (!sound) return 0;
  // Effects and sources share one counter, so a handle never names both kinds.
  uint32_t handle = next_handle_++;
  effects_[handle] = std::move(sound);
  return handle;
}

void AudioSystem::FreeEffect(uint32_t effect) { effects_.erase(effect); }

uint32_t AudioSystem::PlayEffect(uint32_t effect, int volume, int pan,
                                 float pitch, bool loop) {
  auto it = effects_.find(effect);
  if (it == effects_.end()) return 0;
  return GetMixer().Play(it->second, volume, pan, pitch, loop);
}

uint32_t AudioSystem::AddSource(const uint8_t* data, size_t size,
                                SoundKind kind, std::string* error) {
  // The bytes are copied, so the caller's buffer need not outlive the handle; every later play
  // shares this copy.
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  // Opened once now so that a broken file fails at load time.
  bool readable = kind == SoundKind::kStream
                      ? VorbisDecoder::Open(bytes, error) != nullptr
                      : XmpDecoder::Open(bytes, rate_, error) != nullptr;
  if (!readable) return 0;
  uint32_t handle = next_handle_++;
  sources_[handle] = Source{std::move(bytes), kind, 0};
  return handle;
}

uint32_t AudioSystem::LoadStream(const uint8_t* data, size_t size,
                                 std::string* error) {
  return AddSource(data, size, SoundKind::kStream, error);
}

uint32_t AudioSystem::LoadMusic(const uint8_t* data, size_t size,
                                std::string* error) {
  return AddSource(data, size, SoundKind::kMusic, error);
}

uint32_t AudioSystem::PlaySource(uint32_t handle, bool loop, int volume,
                                 int order) {
  auto it = sources_.find(handle);
  if (it == sources_.end()) return 0;
  Source& source = it->second;
  Mixer& mixer = GetMixer();
  // A replay with order < 0 first tries to restart the existing channel. When Restart fails, or a
  // music order is given, the old channel is removed and a new decoder is opened from the kept
  // bytes.
  if (source.channel && order < 0 &&
      mixer.Restart(source.channel, volume, loop))
    return source.channel;
  if (source.channel) mixer.Remove(source.channel);
  std::unique_ptr<SoundDecoder> decoder;
  if (source.kind == SoundKind::kStream) {
    decoder = VorbisDecoder::Open(source.bytes, nullptr);
  } else {
    auto module = XmpDecoder::Open(source.bytes, mixer.Rate(), nullptr);
    if (module && order >= 0) module->SetOrder(order);
    decoder = std::move(module);
  }
  source.channel =
      mixer.PlayDecoder(std::move(decoder), source.kind, volume, loop);
  return source.channel;
}

uint32_t AudioSystem::PlayStream(uint32_t stream, bool loop, int volume) {
  // -1 asks for a restart of an existing channel rather than a start at a given order.
  return PlaySource(stream, loop, volume, -1);
}

uint32_t AudioSystem::PlayMusic(uint32_t music, bool loop, int volume,
                                int order) {
  return PlaySource(music, loop, volume, order);
}

void AudioSystem::FreeStream(uint32_t stream) {
  auto it = sources_.find(stream);
  if (it == sources_.end()) return;
  // The playing channel is stopped before its source entry, which holds the bytes, is erased.
  if (it->second.channel && mixer_) mixer_->Remove(it->second.channel);
  sources_.erase(it);
}

}  // namespace platform
