// What the game asks of its sound: the operations of the audio manager that
// screens, controls and the script library call. The real manager
// (audio_manager.h) plays through the engine; the do-nothing one
// (null_audio_manager.h) stands in while there is none, so that callers
// never test for it.
#pragma once

#include <string>

#include "platform/hge.h"

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;

  // Music. volume -1 plays at the engine's stream volume.
  virtual void PlayMusic(const std::string& alias, int volume = -1,
                         bool loop = true) = 0;
  // Takes over a stream that already plays (the loading splash's music).
  virtual void SetMusic(HSTREAM stream, HCHANNEL channel) = 0;
  virtual void StopMusic() = 0;
  virtual void FadeOutMusic() = 0;
  virtual const std::string& GetMusicName() const = 0;
  // 0 when no music plays.
  virtual HCHANNEL GetMusicChannel() const = 0;
  // With play_time > 0 the music plays that long, fades out over
  // fade_time, stays paused for pause_time and comes back, over and over.
  virtual void SetPlayData(float play_time, float fade_time,
                           float pause_time) = 0;
  // Lowers the music to volume for at least seconds (when that is below
  // the stream volume).
  virtual void DuckMusic(int volume, float seconds) = 0;

  // Ambient sets.
  virtual void AmbientLoad(const std::string& name,
                           const std::string& folder) = 0;
  virtual void AmbientPlay() = 0;
  virtual void AmbientUnload() = 0;

  // Effects. The channel is 0 when nothing started.
  virtual HCHANNEL PlayEffect(const std::string& name, bool loop = false) = 0;
  // Length in seconds of the started effect, -1 when nothing started.
  virtual float PlayEffectGetLength(const std::string& name) = 0;
  virtual void StopEffect(HCHANNEL channel) = 0;
  virtual HCHANNEL PlayLongEffect(const std::string& name) = 0;
  virtual void FadeOutLongEffect(HCHANNEL channel, float seconds) = 0;
  virtual void FadeOutLongEffects(float seconds) = 0;

  // Replicas. PlayReplica with a name returns the replica's length (or -1);
  // with an empty name it resumes a paused replica and returns -1.
  virtual float PlayReplica(const std::string& name) = 0;
  virtual void PauseReplica() = 0;
  virtual void FadeOutReplica(float seconds = 0.4f) = 0;
  virtual void StopReplica() = 0;
  virtual void SetCharactersVolume(float volume) = 0;
  virtual int GetCharactersVolume() const = 0;

  // Per frame, from the current screen.
  virtual void UpdateMusic(float dt) = 0;
  virtual void UpdateAmbient(float dt) = 0;
  virtual void UpdateLongEffects() = 0;
};
