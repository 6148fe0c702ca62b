/*
 * Drives the game's sound, which has four parts: one music channel with a timed play, fade and
 * pause cycle and temporary ducking; ambient sets read from INI files; effects whose volume and
 * ducking come from a sound table read at construction; and speech replicas at their own volume.
 * Sounds are resolved by name through the injected lookups first, then the global resource
 * manager, then files loaded here and freed in the destructor. UpdateMusic, UpdateAmbient and
 * UpdateLongEffects advance the timed state by dt. Ambient sounds advance only between AmbientPlay
 * and AmbientUnload.
 */
#include "managers/audio_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/crush_exception.h"
#include "engine/resource_file.h"
#include "managers/resourse_manager.h"

namespace {

// Seconds for every slide into and out of ducking, also used by PlayMusic when the same channel
// comes back.
constexpr float kDuckSlide = 0.3f;
constexpr int kFadeAndStop = -2;
constexpr int kFadeToSilence = -1;
constexpr int kKeepPan = -101;
constexpr float kKeepPitch = -1.0f;

// Float to int without overflow for values read from files and scripts.
int ToInt(float value) {
  // NaN has no integer value, so it maps to 0. The clamp keeps the cast defined: 3e9 becomes
  // 1000000.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -1e6f, 1e6f));
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  // All-blank text has no first non-blank character, so an empty string is returned.
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

// Sections of an INI text in file order, each with its keys.
using IniSections =
    std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

// Lines are trimmed, and blank lines and lines starting with ';' or '#' are skipped. A '[' line
// opens a new section, and a repeated section name gives a second entry. Key lines before any
// section or without '=' are dropped, and a repeated key keeps its last value. So "[rain]"
// followed by "volume = 0.5" gives one section "rain" with volume "0.5".
IniSections ParseIni(const std::string& text) {
  IniSections sections;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // Without a ']' the position is npos, and the substring simply runs to the end of the line.
      size_t close = line.find(']');
      sections.emplace_back(Trim(line.substr(1, close - 1)),
                            std::map<std::string, std::string>{});
      continue;
    }
    size_t equals = line.find('=');
    if (equals == std::string::npos || sections.empty()) continue;
    sections.back().second[Trim(line.substr(0, equals))] =
        Trim(line.substr(equals + 1));
  }
  return sections;
}

}  // namespace

// One key of an ambient sound: alternatives separated by ",", each a number
// or a "min/max" range.
class AudioManager::AmbientParameter {
 public:
  // Each comma-separated piece becomes one alternative. atof stops at the '/', so "0.2/0.8" is the
  // range 0.2 to 0.8 and "1" is the fixed value 1. Text with no pieces still yields one
  // alternative of 0.
  explicit AmbientParameter(const std::string& text) {
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) {
      Alternative alternative;
      size_t slash = piece.find('/');
      alternative.min = static_cast<float>(std::atof(piece.c_str()));
      alternative.max = alternative.min;
      if (slash != std::string::npos) {
        alternative.range = true;
        alternative.max =
            static_cast<float>(std::atof(piece.c_str() + slash + 1));
      }
      alternatives_.push_back(alternative);
    }
    if (alternatives_.empty()) alternatives_.push_back({});
  }

  // With several alternatives, one is picked at random on the first read and reused until
  // Rechoose. A range then gives a fresh random value on every read, and a fixed value gives its
  // min. For "1,2/4", the first read picks one of the two, and later reads repeat that pick.
  float Read(HGE* hge) {
    size_t index = 0;
    if (alternatives_.size() > 1) {
      if (chosen_ < 0)
        chosen_ =
            hge->Random_Int(0, static_cast<int>(alternatives_.size()) - 1);
      // The clamp keeps the index inside the list whatever Random_Int returns.
      index = static_cast<size_t>(
          std::clamp(chosen_, 0, static_cast<int>(alternatives_.size()) - 1));
    }
    const Alternative& a = alternatives_[index];
    return a.range ? hge->Random_Float(a.min, a.max) : a.min;
  }

  // The next read chooses an alternative anew.
  void Rechoose() { chosen_ = -1; }

 private:
  struct Alternative {
    float min = 0.0f;
    float max = 0.0f;
    bool range = false;
  };
  std::vector<Alternative> alternatives_;
  int chosen_ = -1;
};

// One sound of an ambient set: its effect, one parameter per Key taken from its section or a
// default, and the channel and timing state that UpdateAmbient drives.
class AudioManager::AmbientSound {
 public:
  // kKeys counts the keys and sizes kDefaults. parameters is indexed by these values, so this
  // order must match the order of kDefaults.
  enum Key { kVolume, kPan, kPause, kLoop, kPlaytime, kFade, kDelay, kKeys };

  AmbientSound(HEFFECT effect, const std::map<std::string, std::string>& keys)
      : effect(effect) {
    static const std::array<std::pair<const char*, const char*>, kKeys>
        kDefaults = {{{"volume", "1"},
                      {"pan", "0"},
                      {"pause", "0"},
                      {"loop", "0"},
                      {"playtime", "-1"},
                      {"fade", "0"},
                      {"delay", "0"}}};
    // Parameters are pushed in Key order, which lets Read index them directly. Keys of the section
    // that are not listed here are ignored.
    for (const auto& [key, fallback] : kDefaults) {
      auto it = keys.find(key);
      parameters.emplace_back(it != keys.end() ? it->second : fallback);
    }
  }

  float Read(Key key, HGE* hge) { return parameters[key].Read(hge); }

  HEFFECT effect;
  std::vector<AmbientParameter> parameters;
  HCHANNEL channel = 0;
  // Stays true until the delay has first elapsed in UpdateAmbient.
  bool waiting_for_delay = true;
  bool started = false;
  // Set once playtime has run out; a finished sound is never started again.
  bool finished = false;
  // Seconds since the last start, less the delay or pause already consumed.
  float time = 0.0f;
};

AudioManager::AudioManager(HGE* hge, const std::string& ambient_folder,
                           const std::string& environmental_folder,
                           const std::string& effects_table,
                           Resources resources)
    : Object("AudioManager"),
      hge_(hge),
      resources_(std::move(resources)),
      default_ambient_folder_(ambient_folder),
      sound_folder_(ambient_folder),
      environmental_folder_(environmental_folder) {
  ReadEffectsTable(effects_table);
}

AudioManager::~AudioManager() {
  // AmbientUnload frees the ambient effects. Only the effects and streams loaded by this manager
  // are freed here, skipping failed loads, which are stored as 0.
  AmbientUnload();
  for (auto& [name, effect] : own_effects_)
    if (effect) hge_->Effect_Free(effect);
  for (auto& [name, stream] : own_streams_)
    if (stream) hge_->Stream_Free(stream);
}

void AudioManager::ReadEffectsTable(const std::string& path) {
  std::string text;
  if (!ReadResourceFile(hge_, path.c_str(), &text))
    CRUSH("can't open '" + path + "'.");
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Tables written on Windows end their lines with a carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines of five characters or fewer and ';' comments are skipped. Every other line needs " v",
    // " t" and " m" in that order. So "door v80 t1.5 m40" gives name "door", volume 80, duck time
    // 1.5 s and duck volume 40. A later line with the same name replaces the earlier one.
    if (line.size() <= 5 || line[0] == ';') continue;
    size_t v = line.find(" v");
    // Each marker is searched only after the previous one, and npos is carried forward, so a
    // single check catches any missing marker.
    size_t t = v == std::string::npos ? v : line.find(" t", v + 2);
    size_t m = t == std::string::npos ? t : line.find(" m", t + 2);
    if (m == std::string::npos)
      CRUSH("can't parse '" + path + "' line: " + std::to_string(number));
    EffectEntry entry;
    entry.volume = std::atoi(line.substr(v + 2, t - v - 2).c_str());
    entry.duck_time =
        static_cast<float>(std::atof(line.substr(t + 2, m - t - 2).c_str()));
    entry.duck_volume = std::atoi(line.substr(m + 2).c_str());
    effects_[Trim(line.substr(0, v))] = entry;
  }
  if (effects_.empty())
    hge_->System_Log("not found any effects datum in file: '%s'.",
                     path.c_str());
}

int AudioManager::StreamVolume() const {
  return hge_->System_GetState(HGE_STREAMVOLUME);
}

// A file load is cached by name even when it fails (0), so a missing file is not retried.
HEFFECT AudioManager::FindEffect(const std::string& name) {
  if (resources_.effect) return resources_.effect(name);
  if (g_resource_manager) return g_resource_manager->GetEffect(name);
  auto it = own_effects_.find(name);
  if (it == own_effects_.end())
    it = own_effects_.emplace(name, hge_->Effect_Load(name.c_str())).first;
  return it->second;
}

// Same lookup order and caching as FindEffect, for streams.
HSTREAM AudioManager::FindStream(const std::string& name) {
  if (resources_.stream) return resources_.stream(name);
  if (g_resource_manager) return g_resource_manager->GetStream(name);
  auto it = own_streams_.find(name);
  if (it == own_streams_.end())
    it = own_streams_.emplace(name, hge_->Stream_Load(name.c_str())).first;
  return it->second;
}

// Music.

void AudioManager::PlayMusic(const std::string& alias, int volume, bool loop) {
  // -1 stands for the current stream volume setting.
  if (volume == -1) volume = StreamVolume();
  // Starting a track ends any ducking.
  ducked_ = false;
  duck_time_ = -1.0f;
  music_alias_ = alias;
  // The old channel is saved before StopMusic clears it. When the engine returns that same handle
  // for the new track, the volume is also slid to the target.
  HCHANNEL previous = music_channel_;
  StopMusic();
  HSTREAM stream = FindStream(alias);
  // On a failed lookup, the old music is already stopped and the alias stays recorded.
  if (!stream) {
    hge_->System_Log("can't play music with alies: %s.", alias.c_str());
    return;
  }
  music_stream_ = stream;
  music_channel_ = hge_->Stream_Play(stream, loop, volume);
  if (music_channel_ && music_channel_ == previous)
    hge_->Channel_SlideTo(music_channel_, kDuckSlide, volume);
}

void AudioManager::SetMusic(HSTREAM stream, HCHANNEL channel) {
  ducked_ = false;
  duck_time_ = -1.0f;
  // Zero handles are logged but still stored.
  if (!stream || !channel) hge_->System_Log("can't set music channel.");
  music_stream_ = stream;
  music_channel_ = channel;
}

void AudioManager::StopMusic() {
  if (music_channel_) hge_->Channel_Stop(music_channel_);
  music_stream_ = 0;
  music_channel_ = 0;
}

void AudioManager::FadeOutMusic() {
  if (music_channel_)
    hge_->Channel_SlideTo(music_channel_, 0.5f, kFadeToSilence, kKeepPan,
                          kKeepPitch);
}

void AudioManager::SetPlayData(float play_time, float fade_time,
                               float pause_time) {
  play_time_ = play_time;
  fade_time_ = fade_time;
  pause_time_ = pause_time;
  // Only a positive play time restarts the cycle at its play phase; the fade and pause timers are
  // then set to -1.
  if (play_time > 0.0f) {
    play_timer_.Set(play_time);
    fade_timer_.Set(-1.0f);
    pause_timer_.Set(-1.0f);
  }
}

void AudioManager::DuckMusic(int volume, float seconds) {
  // Ducking only ever lowers the music: a target at or above the stream volume is ignored.
  // Overlapping ducks keep the longer time, so 2 s left plus a new 1 s duck still leaves 2 s.
  if (volume >= StreamVolume()) return;
  if (music_channel_) hge_->Channel_SlideTo(music_channel_, kDuckSlide, volume);
  duck_time_ = std::max(duck_time_, seconds);
  ducked_ = true;
}

void AudioManager::UpdateMusic(float dt) {
  if (music_channel_) {
    // The cycle runs play, fade, pause, then play again. When play time ends, the channel slides
    // out over fade_time_. When the fade ends, it is paused. When the pause ends, it resumes,
    // slides back to the stream volume, and the next play period is lengthened by that fade-in.
    // The else chain allows at most one phase change per call.
    if (play_timer_.Update(dt)) {
      hge_->Channel_SlideTo(music_channel_, fade_time_, kFadeAndStop);
      play_timer_.Set(-1.0f);
      fade_timer_.Set(fade_time_);
    } else if (fade_timer_.Update(dt)) {
      hge_->Channel_Pause(music_channel_);
      fade_timer_.Set(-1.0f);
      pause_timer_.Set(pause_time_);
    } else if (pause_timer_.Update(dt)) {
      hge_->Channel_Resume(music_channel_);
      hge_->Channel_SlideTo(music_channel_, fade_time_, StreamVolume());
      pause_timer_.Set(-1.0f);
      play_timer_.Set(play_time_ + fade_time_);
    }
  }
  // The duck counts down even without a channel; when it runs out, the music slides back to the
  // stream volume.
  if (ducked_) {
    duck_time_ -= dt;
    if (duck_time_ <= 0.0f) {
      if (music_channel_)
        hge_->Channel_SlideTo(music_channel_, kDuckSlide, StreamVolume());
      ducked_ = false;
      duck_time_ = -1.0f;
    }
  }
}

// Ambient sets.

void AudioManager::AmbientLoad(const std::string& name,
                               const std::string& folder) {
  ambient_name_ = name;
  sound_folder_ = folder.empty() ? default_ambient_folder_ : folder;
  // The name is tried first as a path as given, then as environmental_folder_ + name + ".ini".
  std::string path = name;
  std::string text;
  if (!ReadResourceFile(hge_, path.c_str(), &text)) {
    path = environmental_folder_ + name + ".ini";
    if (!ReadResourceFile(hge_, path.c_str(), &text)) {
      hge_->System_Log("can't find ini file: %s\".", path.c_str());
      return;
    }
  }
  for (const auto& [section, keys] : ParseIni(text)) {
    // Each section names a sound in sound_folder_: the .wav file when the engine finds it,
    // otherwise the .ogg. For section "rain" and folder "sfx/", that is "sfx/rain.wav" or else
    // "sfx/rain.ogg".
    std::string sound_path = sound_folder_ + section + ".wav";
    if (!hge_->Resource_EnumFiles(sound_path.c_str()))
      sound_path = sound_folder_ + section + ".ogg";
    HEFFECT effect = hge_->Effect_Load(sound_path.c_str());
    if (!effect) {
      hge_->System_Log("%s", ("can't load file: " + sound_path).c_str());
      continue;
    }
    auto& slot = ambient_[section];
    // A section already loaded, whether in this set or an earlier one, has its channel stopped and
    // its effect freed before it is replaced. Sections not named in this file stay loaded.
    if (slot) {
      if (slot->channel) hge_->Channel_Stop(slot->channel);
      hge_->Effect_Free(slot->effect);
    }
    slot = std::make_unique<AmbientSound>(effect, keys);
  }
}

void AudioManager::StartAmbient(AmbientSound& sound) {
  // Volume and pan are read as fractions and scaled by 100: 0.5 gives 50 and -0.3 gives -30.
  int volume = ToInt(sound.Read(AmbientSound::kVolume, hge_) * 100);
  int pan = ToInt(sound.Read(AmbientSound::kPan, hge_) * 100);
  // A looping sound starts silent and slides up to its volume over the fade time. A one-shot
  // starts at its volume at once.
  if (ToInt(sound.Read(AmbientSound::kLoop, hge_)) == 1) {
    sound.channel = hge_->Effect_PlayEx(sound.effect, 0, pan, 1.0f, true);
    hge_->Channel_SlideTo(sound.channel, sound.Read(AmbientSound::kFade, hge_),
                          volume, pan);
  } else {
    sound.channel = hge_->Effect_PlayEx(sound.effect, volume, pan, 1.0f, false);
  }
  // Because chosen_ is reset after the start, the next read of each key, such as playtime in
  // UpdateAmbient, picks again, and that pick holds until the following start.
  for (AmbientParameter& parameter : sound.parameters) parameter.Rechoose();
}

void AudioManager::AmbientPlay() {
  // Does nothing unless stopped, so repeated calls do not restart sounds. Sounds with no delay
  // start here; the rest wait for UpdateAmbient.
  if (!ambient_stopped_) return;
  for (auto& [name, sound] : ambient_)
    if (sound->Read(AmbientSound::kDelay, hge_) <= 0.0f) StartAmbient(*sound);
  ambient_stopped_ = false;
}

void AudioManager::AmbientUnload() {
  for (auto& [name, sound] : ambient_) {
    if (sound->channel && hge_->Channel_IsPlaying(sound->channel))
      hge_->Channel_Stop(sound->channel);
    hge_->Effect_Free(sound->effect);
  }
  ambient_.clear();
  // Marking the set stopped makes the next AmbientPlay start the newly loaded sounds.
  ambient_stopped_ = true;
}

void AudioManager::UpdateAmbient(float dt) {
  if (ambient_stopped_) return;
  for (auto& [name, entry] : ambient_) {
    AmbientSound& sound = *entry;
    // time also grows while the sound plays, so delay and pause count from the last start, not
    // from its end. With pause 5 and a 3 s sound, the sound starts again 5 s after its previous
    // start, which is 2 s after it ended.
    sound.time += dt;
    if (sound.channel && hge_->Channel_IsPlaying(sound.channel)) {
      // A positive playtime stops the sound for good once it has played
      // that long since its (re)start.
      float playtime = sound.Read(AmbientSound::kPlaytime, hge_);
      if (playtime > 0.0f && sound.time >= playtime) {
        hge_->Channel_Stop(sound.channel);
        sound.finished = true;
      }
      continue;
    }
    if (sound.finished) continue;
    if (sound.waiting_for_delay) {
      float delay = sound.Read(AmbientSound::kDelay, hge_);
      if (delay <= sound.time) {
        // Subtracting instead of zeroing keeps the overshoot, so uneven update steps do not make
        // the schedule drift.
        sound.time -= delay;
        sound.waiting_for_delay = false;
        StartAmbient(sound);
        sound.started = true;
      }
    } else if (sound.started) {
      float pause = sound.Read(AmbientSound::kPause, hge_);
      if (pause <= sound.time) {
        sound.time -= pause;
        sound.started = false;
        StartAmbient(sound);
        sound.started = true;
      }
    }
  }
}

// Effects.

HCHANNEL AudioManager::PlayEffect(const std::string& name, bool loop) {
  HEFFECT effect = FindEffect(name);
  if (!effect) {
    hge_->System_Log("%s %s",
                     "Warning: not found sound(PlayEffect): ", name.c_str());
    return 0;
  }
  auto it = effects_.find(name);
  // A name in the sound table plays at its table volume and ducks the music to its duck volume for
  // its duck time. Other names play with the engine's default settings, or at volume 100 when
  // looping.
  if (it != effects_.end()) {
    DuckMusic(it->second.duck_volume, it->second.duck_time);
    return hge_->Effect_PlayEx(effect, it->second.volume, 0, 1.0f, loop);
  }
  return loop ? hge_->Effect_PlayEx(effect, 100, 0, 1.0f, true)
              : hge_->Effect_Play(effect);
}

float AudioManager::PlayEffectGetLength(const std::string& name) {
  HCHANNEL channel = PlayEffect(name, false);
  // -1 when nothing started playing.
  return channel ? hge_->Channel_GetLength(channel) : -1.0f;
}

void AudioManager::StopEffect(HCHANNEL channel) {
  if (channel) hge_->Channel_Stop(channel);
}

HCHANNEL AudioManager::PlayLongEffect(const std::string& name) {
  HCHANNEL channel = PlayEffect(name, false);
  // Only a started channel is tracked, so the fade-out functions act on real channels.
  if (channel) long_effects_.push_back(channel);
  return channel;
}

void AudioManager::FadeOutLongEffect(HCHANNEL channel, float seconds) {
  auto it = std::find(long_effects_.begin(), long_effects_.end(), channel);
  // An untracked channel is left alone. A tracked one that has already ended stays in the list
  // until UpdateLongEffects drops it.
  if (it == long_effects_.end() || !hge_->Channel_IsPlaying(channel)) return;
  hge_->Channel_SlideTo(channel, seconds, kFadeAndStop);
  long_effects_.erase(it);
}

void AudioManager::FadeOutLongEffects(float seconds) {
  for (HCHANNEL channel : long_effects_)
    if (hge_->Channel_IsPlaying(channel))
      hge_->Channel_SlideTo(channel, seconds, kFadeAndStop);
  // The list is emptied whether or not each channel was still playing.
  long_effects_.clear();
}

void AudioManager::UpdateLongEffects() {
  // Drops channels that have stopped, so the list does not keep finished effects.
  long_effects_.remove_if(
      [this](HCHANNEL channel) { return !hge_->Channel_IsPlaying(channel); });
}

// Replicas.

float AudioManager::PlayReplica(const std::string& name) {
  // An empty name resumes a replica paused by PauseReplica instead of starting one, and returns
  // -1.
  if (name.empty()) {
    if (replica_channel_ && replica_paused_) {
      hge_->Channel_Resume(replica_channel_);
      replica_paused_ = false;
    }
    return -1.0f;
  }
  HEFFECT effect = FindEffect(name);
  if (!effect) return -1.0f;
  // Replicas play at characters_volume_. The result is the channel length, or -1.
  replica_channel_ =
      hge_->Effect_PlayEx(effect, characters_volume_, 0, 1.0f, false);
  replica_paused_ = false;
  return replica_channel_ ? hge_->Channel_GetLength(replica_channel_) : -1.0f;
}

void AudioManager::PauseReplica() {
  if (replica_channel_) hge_->Channel_Pause(replica_channel_);
  replica_paused_ = true;
}

void AudioManager::FadeOutReplica(float seconds) {
  if (replica_channel_)
    hge_->Channel_SlideTo(replica_channel_, seconds, kFadeAndStop);
  // The channel is forgotten while it fades, so a later PlayReplica("") has nothing to resume.
  replica_channel_ = 0;
  replica_paused_ = false;
}

void AudioManager::StopReplica() {
  if (replica_channel_) hge_->Channel_Stop(replica_channel_);
  replica_channel_ = 0;
  replica_paused_ = false;
}

void AudioManager::SetCharactersVolume(float volume) {
  // ToInt truncates before the clamp: 42.9 gives 42, 150 gives 100, and -5 or NaN gives 0.
  characters_volume_ = std::clamp(ToInt(volume), 0, 100);
}
