// An engine object for audio manager tests: files from a map, sound
// channels as plain records (slides are recorded and applied at once),
// a chosen stream volume and chosen random numbers.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "support/logging_hge.h"

// Extends LoggingHge, so System_Log lines are kept in `log`. Engine calls that neither this class
// nor LoggingHge overrides answer as NullHge does, with zero, false or empty values.
class FakeSoundEngine final : public LoggingHge {
 public:
  // The state left by the calls made on one channel. Every play writes a whole new record, so a
  // replayed stream comes back with playing true and paused false.
  struct Channel {
    std::string sound;  // file name of the effect or stream
    int volume = 0;
    int pan = 0;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = true;
    bool paused = false;
  };
  // One Channel_SlideTo call exactly as it was made. It is kept even for an unknown channel, so a
  // test can check a fade by its arguments.
  struct Slide {
    HCHANNEL channel;
    float time;
    int volume;
    int pan;
    float pitch;
  };

  // File name to file contents. Resource_Load, Resource_EnumFiles, Effect_Load and Stream_Load
  // only see names present here.
  std::map<std::string, std::string> files;
  std::map<std::string, float> lengths;  // seconds per sound, default 1
  // Channel id to record. Records are never erased, so a stopped or ended channel still shows its
  // last volume and pan.
  std::map<HCHANNEL, Channel> channels;
  // In call order.
  std::vector<Slide> slides;
  // File names passed to Effect_Free or Stream_Free, in call order. names_ keeps the handle, so
  // freeing the same handle twice lists its name twice.
  std::vector<std::string> freed;
  // Read by System_GetState(HGE_STREAMVOLUME) and written by System_SetState for that state.
  int stream_volume = 100;
  // Both defaults return the lower bound, so the code under test takes its first choice unless a
  // test replaces the function.
  std::function<int(int, int)> random_int = [](int min, int) { return min; };
  std::function<float(float, float)> random_float = [](float min, float) {
    return min;
  };

  // The last channel started for a sound, 0 when none.
  HCHANNEL ChannelOf(const std::string& sound) const {
    // The map iterates in ascending id order and each match overwrites found, so the largest
    // matching id wins.
    HCHANNEL found = 0;
    for (const auto& [id, channel] : channels)
      if (channel.sound == sound) found = id;
    return found;
  }
  int PlayCount(const std::string& sound) const {
    // Checks with count first, so asking about an unplayed sound inserts nothing and gives 0.
    return plays_.count(sound) ? plays_.at(sound) : 0;
  }
  // A sound that ends by itself.
  void End(HCHANNEL channel) { channels[channel].playing = false; }

  // Only the stream volume is reported; every other int state reads 0.
  int System_GetState(hgeIntState state) override {
    return state == HGE_STREAMVOLUME ? stream_volume : 0;
  }
  // Copies the text into a new block one byte longer than the text, which Resource_Free releases
  // with delete[]. An unknown name gives nullptr and leaves *size unchanged.
  void* Resource_Load(const char* name, uint32_t* size) override {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    char* data = new char[it->second.size() + 1];
    std::memcpy(data, it->second.data(), it->second.size());
    if (size) *size = static_cast<uint32_t>(it->second.size());
    return data;
  }
  void Resource_Free(void* data) override { delete[] static_cast<char*>(data); }
  // Treats the wildcard as an exact file name with no pattern matching, and returns the caller's
  // own pointer.
  const char* Resource_EnumFiles(const char* wildcard) override {
    return wildcard && files.count(wildcard) ? wildcard : nullptr;
  }
  int Random_Int(int min, int max) override { return random_int(min, max); }
  float Random_Float(float min, float max) override {
    return random_float(min, max);
  }

  HEFFECT Effect_Load(const char* name, uint32_t) override {
    return Load(name);
  }
  // names_ is not erased, so the handle can still be played after this.
  void Effect_Free(HEFFECT effect) override { freed.push_back(names_[effect]); }
  HCHANNEL Effect_Play(HEFFECT effect) override {
    // Plays at volume 100, pan 0 and pitch 1, without looping.
    return Effect_PlayEx(effect, 100, 0, 1.0f, false);
  }
  HCHANNEL Effect_PlayEx(HEFFECT effect, int volume, int pan, float pitch,
                         bool loop) override {
    // An unknown handle gets channel 0 and counts no play.
    if (!names_.count(effect)) return 0;
    plays_[names_[effect]]++;
    // Each effect play takes a fresh id. For example, the first play stores id 100 and returns
    // 100, and next_ becomes 101.
    channels[next_++] = {names_[effect], volume, pan, pitch, loop};
    return next_ - 1;
  }
  HSTREAM Stream_Load(const char* name, uint32_t) override {
    return Load(name);
  }
  void Stream_Free(HSTREAM stream) override { freed.push_back(names_[stream]); }
  // Like the real engine: one channel per stream, restarted by a new play.
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override {
    if (!names_.count(stream)) return 0;
    plays_[names_[stream]]++;
    // The first play finds 0 here and takes a fresh id. Later plays of the same stream reuse that
    // id and overwrite its record.
    HCHANNEL& id = stream_channels_[stream];
    if (!id) id = next_++;
    channels[id] = {names_[stream], volume, 0, 1.0f, loop};
    return id;
  }
  // Clearing playing as well makes Channel_IsPlaying report false while paused. Unknown ids are
  // not created.
  void Channel_Pause(HCHANNEL c) override {
    if (!channels.count(c)) return;
    channels[c].paused = true;
    channels[c].playing = false;
  }
  void Channel_Resume(HCHANNEL c) override {
    if (!channels.count(c)) return;
    channels[c].paused = false;
    channels[c].playing = true;
  }
  // Leaves paused as it was.
  void Channel_Stop(HCHANNEL c) override {
    if (channels.count(c)) channels[c].playing = false;
  }
  // Checking count first keeps operator[] from inserting an unknown id.
  bool Channel_IsPlaying(HCHANNEL c) override {
    return channels.count(c) && channels[c].playing;
  }
  // Unknown channels give -1. Otherwise the length is looked up by the channel's sound name, with
  // 1 second when lengths has no entry.
  float Channel_GetLength(HCHANNEL c) override {
    if (!channels.count(c)) return -1.0f;
    auto it = lengths.find(channels[c].sound);
    return it == lengths.end() ? 1.0f : it->second;
  }
  // The call is recorded before the id is checked, and its effect is applied at once whatever the
  // time. Pitch is never applied.
  void Channel_SlideTo(HCHANNEL c, float time, int volume, int pan,
                       float pitch) override {
    slides.push_back({c, time, volume, pan, pitch});
    if (!channels.count(c)) return;
    Channel& channel = channels[c];
    if (volume >= 0) channel.volume = volume;
    // Any negative volume becomes 0; -2 also stops the channel on the next line.
    if (volume < 0) channel.volume = 0;
    if (volume == -2) channel.playing = false;
    // -101 leaves the pan unchanged.
    if (pan != -101) channel.pan = pan;
  }

  std::string System_GetErrorMessage() override { return {}; }
  // Only HGE_STREAMVOLUME is stored; other int states are dropped.
  void System_SetState(hgeIntState state, int value) override {
    if (state == HGE_STREAMVOLUME) stream_volume = value;
  }
  std::string System_GetClipboard() override { return {}; }
  // The Ini readers return the caller's defaults, so the code under test runs on its own default
  // settings.
  int Ini_GetInt(const char*, const char*, int def) override { return def; }
  float Ini_GetFloat(const char*, const char*, float def) override {
    return def;
  }
  std::string Ini_GetString(const char*, const char*,
                            const char* def) override {
    return def ? def : "";
  }
  void Input_GetMousePos(float* x, float* y) override { *x = *y = 0; }
  void Gfx_GetVisibleArea(float*, float*, float*, float*) override {}

 private:
  // One counter serves effects and streams, so the two kinds never share a handle. Loading the
  // same name twice gives two handles; 0 means the name is not in files.
  uint32_t Load(const char* name) {
    if (!files.count(name)) return 0;
    names_[next_handle_] = name;
    return next_handle_++;
  }

  std::map<uint32_t, std::string> names_;
  // Stream handle to its one channel id.
  std::map<HSTREAM, HCHANNEL> stream_channels_;
  std::map<std::string, int> plays_;
  uint32_t next_handle_ = 1;
  // Channel ids count from 100, so 0 stays free for "no channel".
  HCHANNEL next_ = 100;
};
