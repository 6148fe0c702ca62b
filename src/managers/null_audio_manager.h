// The audio manager of a game without one (before start-up built it, after
// teardown, in tests): every operation does nothing and every question gets
// the answer of silence.
#pragma once

#include <string>

#include "managers/iaudio_manager.h"

// Answers with the same values the interface gives for "nothing started", so callers handle it
// exactly as they would handle an idle real manager.
class NullAudioManager : public IAudioManager {
 public:
  // These default arguments match the interface's. A call takes its defaults from the static type,
  // so calls through either type behave the same.
  void PlayMusic(const std::string&, int = -1, bool = true) override {}
  void SetMusic(HSTREAM, HCHANNEL) override {}
  void StopMusic() override {}
  void FadeOutMusic() override {}
  const std::string& GetMusicName() const override { return no_music_; }
  HCHANNEL GetMusicChannel() const override { return 0; }
  void SetPlayData(float, float, float) override {}
  void DuckMusic(int, float) override {}

  void AmbientLoad(const std::string&, const std::string&) override {}
  void AmbientPlay() override {}
  void AmbientUnload() override {}

  // Channel 0 and length -1 are the interface's answers for an effect that did not start.
  HCHANNEL PlayEffect(const std::string&, bool = false) override { return 0; }
  float PlayEffectGetLength(const std::string&) override { return -1.0f; }
  void StopEffect(HCHANNEL) override {}
  HCHANNEL PlayLongEffect(const std::string&) override { return 0; }
  void FadeOutLongEffect(HCHANNEL, float) override {}
  void FadeOutLongEffects(float) override {}

  float PlayReplica(const std::string&) override { return -1.0f; }
  void PauseReplica() override {}
  void FadeOutReplica(float = 0.4f) override {}
  void StopReplica() override {}
  void SetCharactersVolume(float) override {}
  // A fixed 100, whatever SetCharactersVolume was given.
  int GetCharactersVolume() const override { return 100; }

  void UpdateMusic(float) override {}
  void UpdateAmbient(float) override {}
  void UpdateLongEffects() override {}

 private:
  // A member is needed because GetMusicName returns a reference, which a temporary would not
  // outlive. It stays empty, so every caller sees no music name.
  const std::string no_music_;
};
