// Everything the game hears: one music track (with an optional play, fade
// and pause cycle, and ducking while some effects play), an ambient set
// described by an INI file, effects with their volumes from the sound table
// "effects.ini", long effects that are faded out when a screen is left, and
// character speech (replicas) on its own volume.
//
// Game thread only. Sounds are looked up by name through Resources (the
// resource manager's effects and streams).
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "app/object.h"
#include "platform/hge.h"
#include "screens/ascreen_timer.h"

class AudioManager : public Object {
 public:
  // Lookups of sounds by name; 0 when there is none. Left empty, the
  // resource manager answers once it exists; before that a name is loaded
  // as a file of that name through the engine and kept until the manager
  // goes.
  struct Resources {
    std::function<HEFFECT(const std::string&)> effect;
    std::function<HSTREAM(const std::string&)> stream;
  };

  // Reads the sound table; a table that cannot be opened or a broken line
  // is fatal (crush_exception).
  AudioManager(HGE* hge, const std::string& ambient_folder,
               const std::string& environmental_folder,
               const std::string& effects_table, Resources resources = {});
  ~AudioManager() override;

  // Music.
  // volume -1 plays at the engine's stream volume.
  void PlayMusic(const std::string& alias, int volume = -1, bool loop = true);
  // Takes over a stream that already plays (the loading splash's music).
  void SetMusic(HSTREAM stream, HCHANNEL channel);
  void StopMusic();
  void FadeOutMusic();
  const std::string& GetMusicName() const { return music_alias_; }
  HCHANNEL GetMusicChannel() const { return music_channel_; }
  // With play_time > 0 the music plays that long, fades out over
  // fade_time, stays paused for pause_time and comes back, over and over.
  void SetPlayData(float play_time, float fade_time, float pause_time);
  // Lowers the music to volume for at least seconds (when that is below
  // the stream volume).
  void DuckMusic(int volume, float seconds);

  // Ambient sets.
  void AmbientLoad(const std::string& name, const std::string& folder);
  void AmbientPlay();
  void AmbientUnload();

  // Effects.
  HCHANNEL PlayEffect(const std::string& name, bool loop = false);
  // Length in seconds of the started effect, -1 when nothing started.
  float PlayEffectGetLength(const std::string& name);
  void StopEffect(HCHANNEL channel);
  HCHANNEL PlayLongEffect(const std::string& name);
  void FadeOutLongEffect(HCHANNEL channel, float seconds);
  void FadeOutLongEffects(float seconds);

  // Replicas. PlayReplica with a name returns the replica's length (or -1);
  // with an empty name it resumes a paused replica and returns -1.
  float PlayReplica(const std::string& name);
  void PauseReplica();
  void FadeOutReplica(float seconds = 0.4f);
  void StopReplica();
  void SetCharactersVolume(float volume);
  int GetCharactersVolume() const { return characters_volume_; }

  // Per frame, from the current screen.
  void UpdateMusic(float dt);
  void UpdateAmbient(float dt);
  void UpdateLongEffects();

  struct EffectEntry {
    int volume = 100;
    float duck_time = 0.0f;
    int duck_volume = 100;
  };
  // The sound table as read; for tools and tests.
  const std::map<std::string, EffectEntry>& GetEffectsTable() const {
    return effects_;
  }
  bool IsAmbientStopped() const { return ambient_stopped_; }
  size_t GetLongEffectCount() const { return long_effects_.size(); }

 private:
  class AmbientParameter;
  class AmbientSound;

  void ReadEffectsTable(const std::string& path);
  int StreamVolume() const;
  HEFFECT FindEffect(const std::string& name);
  HSTREAM FindStream(const std::string& name);
  void StartAmbient(AmbientSound& sound);

  HGE* hge_;
  Resources resources_;
  std::map<std::string, HEFFECT> own_effects_;
  std::map<std::string, HSTREAM> own_streams_;

  std::string default_ambient_folder_;
  std::string sound_folder_;
  std::string environmental_folder_;
  std::string ambient_name_;
  std::map<std::string, std::unique_ptr<AmbientSound>> ambient_;
  bool ambient_stopped_ = true;

  HSTREAM music_stream_ = 0;
  HCHANNEL music_channel_ = 0;
  std::string music_alias_;
  bool ducked_ = false;
  float duck_time_ = -1.0f;
  float play_time_ = -1.0f;
  float fade_time_ = 0.5f;
  float pause_time_ = -1.0f;
  AScreenTimer play_timer_;
  AScreenTimer fade_timer_;
  AScreenTimer pause_timer_;

  std::map<std::string, EffectEntry> effects_;

  HCHANNEL replica_channel_ = 0;
  bool replica_paused_ = false;
  int characters_volume_ = 100;

  std::list<HCHANNEL> long_effects_;
};

// The process-wide audio manager, set by the game window at start-up.
extern AudioManager* g_audio_manager;
