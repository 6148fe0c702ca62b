// Sound operations of the engine object, forwarded to the AudioSystem.
// Files come through Resource_Load (packs, then the disk); with a size the
// name is instead a pointer to that many bytes in memory.
#include <string>

#include "audio/audio_system.h"
#include "hge_impl.h"

namespace {

using platform::AudioSystem;
using platform::Mixer;

// Runs the audio system's housekeeping and writes what it reports.
Mixer& Ready(HGEImpl* hge, AudioSystem& audio) {
  // Every sound operation passes through here first, so whatever the audio system has queued is
  // written out at the next sound call. Each line goes through "%s", so a percent sign in a
  // message is never read as a format directive.
  for (const std::string& line : audio.Poll())
    hge->System_Log("%s", line.c_str());
  // Returning the mixer lets each channel operation chain its call onto this housekeeping step.
  return audio.GetMixer();
}

using Loader = uint32_t (AudioSystem::*)(const uint8_t*, size_t, std::string*);

// A pointer to member lets one load path serve effects, music and streams alike. It returns 0 on
// any failure; a null filename fails silently, and every other failure is logged with the given
// kind of sound.
uint32_t LoadSound(HGEImpl* hge, AudioSystem& audio, Loader loader,
                   const char* what, const char* filename, uint32_t size) {
  // This runs before the null check, so housekeeping happens even on a load that fails at once.
  Ready(hge, audio);
  if (!filename) return 0;
  std::string error;
  uint32_t handle = 0;
  // A nonzero size means filename is really a data pointer. For example, Effect_Load(ptr, 512)
  // hands the 512 bytes at ptr to the loader without touching the packs or the disk.
  if (size != 0) {
    handle = (audio.*loader)(reinterpret_cast<const uint8_t*>(filename), size,
                             &error);
    if (!handle)
      hge->System_Log("Can't load %s from memory: %s", what, error.c_str());
    return handle;
  }
  uint32_t length = 0;
  void* data = hge->Resource_Load(filename, &length);
  if (!data) {
    hge->System_Log("Can't load %s: file not found: %s", what, filename);
    return 0;
  }
  handle = (audio.*loader)(static_cast<const uint8_t*>(data), length, &error);
  // The block is freed as soon as the loader returns, so the loader must not keep the pointer it
  // was given.
  hge->Resource_Free(data);
  if (!handle)
    hge->System_Log("Can't load %s %s: %s", what, filename, error.c_str());
  return handle;
}

}  // namespace

HEFFECT HGEImpl::Effect_Load(const char* filename, uint32_t size) {
  return LoadSound(this, *audio_, &AudioSystem::LoadEffect, "sound effect",
                   filename, size);
}

void HGEImpl::Effect_Free(HEFFECT eff) { audio_->FreeEffect(eff); }

HCHANNEL HGEImpl::Effect_Play(HEFFECT eff) {
  // This plays at full volume, centred, at normal pitch and once, the same values as the PlayEx
  // defaults in the interface.
  return Effect_PlayEx(eff, 100, 0, 1.0f, false);
}

HCHANNEL HGEImpl::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch,
                                bool loop) {
  Ready(this, *audio_);
  return audio_->PlayEffect(eff, volume, pan, pitch, loop);
}

HMUSIC HGEImpl::Music_Load(const char* filename, uint32_t size) {
  return LoadSound(this, *audio_, &AudioSystem::LoadMusic, "music", filename,
                   size);
}

// Music and streams are both freed through FreeStream.
void HGEImpl::Music_Free(HMUSIC mus) { audio_->FreeStream(mus); }

// The row argument is unnamed and never reaches the audio system; only order is passed on.
HCHANNEL HGEImpl::Music_Play(HMUSIC mus, bool loop, int volume, int order,
                             int) {
  Ready(this, *audio_);
  return audio_->PlayMusic(mus, loop, volume, order);
}

HSTREAM HGEImpl::Stream_Load(const char* filename, uint32_t size) {
  return LoadSound(this, *audio_, &AudioSystem::LoadStream, "stream", filename,
                   size);
}

void HGEImpl::Stream_Free(HSTREAM stream) { audio_->FreeStream(stream); }

HCHANNEL HGEImpl::Stream_Play(HSTREAM stream, bool loop, int volume) {
  Ready(this, *audio_);
  return audio_->PlayStream(stream, loop, volume);
}

void HGEImpl::Channel_SetPanning(HCHANNEL chn, int pan) {
  Ready(this, *audio_).SetPan(chn, pan);
}
void HGEImpl::Channel_SetVolume(HCHANNEL chn, int volume) {
  Ready(this, *audio_).SetVolume(chn, volume);
}
void HGEImpl::Channel_SetPitch(HCHANNEL chn, float pitch) {
  Ready(this, *audio_).SetPitch(chn, pitch);
}
void HGEImpl::Channel_Pause(HCHANNEL chn) { Ready(this, *audio_).Pause(chn); }
void HGEImpl::Channel_Resume(HCHANNEL chn) { Ready(this, *audio_).Resume(chn); }
void HGEImpl::Channel_Stop(HCHANNEL chn) { Ready(this, *audio_).Stop(chn); }
void HGEImpl::Channel_PauseAll() { Ready(this, *audio_).PauseAll(); }
void HGEImpl::Channel_ResumeAll() { Ready(this, *audio_).ResumeAll(); }
void HGEImpl::Channel_StopAll() { Ready(this, *audio_).StopAll(); }
bool HGEImpl::Channel_IsPlaying(HCHANNEL chn) {
  return Ready(this, *audio_).IsPlaying(chn);
}
float HGEImpl::Channel_GetLength(HCHANNEL chn) {
  return Ready(this, *audio_).GetLength(chn);
}
float HGEImpl::Channel_GetPos(HCHANNEL chn) {
  return Ready(this, *audio_).GetPos(chn);
}
void HGEImpl::Channel_SetPos(HCHANNEL chn, float seconds) {
  Ready(this, *audio_).SetPos(chn, seconds);
}
void HGEImpl::Channel_SlideTo(HCHANNEL channel, float time, int volume, int pan,
                              float pitch) {
  Ready(this, *audio_).SlideTo(channel, time, volume, pan, pitch);
}
bool HGEImpl::Channel_IsSliding(HCHANNEL channel) {
  return Ready(this, *audio_).IsSliding(channel);
}
