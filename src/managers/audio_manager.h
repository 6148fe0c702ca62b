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

#include "app/globals.h"
#include "app/object.h"
#include "managers/iaudio_manager.h"
#include "platform/hge.h"
#include "screens/ascreen_timer.h"

class AudioManager : public Object, public IAudioManager {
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

  // IAudioManager
  void PlayMusic(const std::string& alias, int volume = -1,
                 bool loop = true) override;
  void SetMusic(HSTREAM stream, HCHANNEL channel) override;
  void StopMusic() override;
  void FadeOutMusic() override;
  const std::string& GetMusicName() const override { return music_alias_; }
  HCHANNEL GetMusicChannel() const override { return music_channel_; }
  void SetPlayData(float play_time, float fade_time, float pause_time) override;
  void DuckMusic(int volume, float seconds) override;
  void AmbientLoad(const std::string& name, const std::string& folder) override;
  void AmbientPlay() override;
  void AmbientUnload() override;
  HCHANNEL PlayEffect(const std::string& name, bool loop = false) override;
  float PlayEffectGetLength(const std::string& name) override;
  void StopEffect(HCHANNEL channel) override;
  HCHANNEL PlayLongEffect(const std::string& name) override;
  void FadeOutLongEffect(HCHANNEL channel, float seconds) override;
  void FadeOutLongEffects(float seconds) override;
  float PlayReplica(const std::string& name) override;
  void PauseReplica() override;
  void FadeOutReplica(float seconds = 0.4f) override;
  void StopReplica() override;
  void SetCharactersVolume(float volume) override;
  int GetCharactersVolume() const override { return characters_volume_; }
  void UpdateMusic(float dt) override;
  void UpdateAmbient(float dt) override;
  void UpdateLongEffects() override;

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
