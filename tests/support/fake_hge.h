// The engine object of unit tests, over the do-nothing NullHge: files from
// memory (then the disk) and listings of those in memory, textures with the
// sizes and pixels a test chooses, recorded quads, transforms and log lines,
// chosen random numbers, sounds playing on recorded channels, engine states
// that read back what was set, and mouse and keyboard input set frame by
// frame. Installs itself as g_hge for its lifetime.
#pragma once

#include <array>
#include <bitset>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/null_hge.h"

class FakeHge : public NullHge {
 public:
  struct Texture {
    std::string file;           // "" for made textures, "<target>" for targets
    int width = 0, height = 0;  // as stored
    int original_width = 0, original_height = 0;  // as loaded
    std::vector<uint32_t> pixels;                 // ARGB, row by row
    bool mipmap = false;
  };
  struct Channel {
    std::string sound;  // file name of the effect or stream
    int volume = 0;
    int pan = 0;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = true;
    bool paused = false;
    float position = 0.0f;  // seconds, as Channel_GetPos reports it
    int stops = 0;          // Channel_Stop calls
  };
  struct Slide {
    HCHANNEL channel;
    float time;
    int volume;
    int pan;
    float pitch;
  };

  FakeHge() : previous_(g_hge) {
    g_hge = this;
    int_states[HGE_STREAMVOLUME] = 100;
  }
  ~FakeHge() override { g_hge = previous_; }
  FakeHge(const FakeHge&) = delete;
  FakeHge& operator=(const FakeHge&) = delete;

  // Files and textures -----------------------------------------------------

  // A file the loaders find.
  void AddFile(const std::string& name, const std::string& content) {
    files[name] = content;
  }
  // An image file whose texture has this size and these pixels (white when
  // none are given).
  void AddImage(const std::string& name, int width, int height,
                std::vector<uint32_t> pixels = {}) {
    if (pixels.empty()) pixels.assign(width * height, 0xFFFFFFFF);
    images[name] = MakeRecord(name, width, height, 0, 0, std::move(pixels));
    files[name] = "image";
  }
  // A texture of no file; its original size (as loaded) may differ from the
  // stored one.
  HTEXTURE MakeTexture(int width, int height, int original_width = 0,
                       int original_height = 0) {
    HTEXTURE tex = ++next_handle_;
    textures[tex] =
        MakeRecord("", width, height, original_width, original_height,
                   std::vector<uint32_t>(width * height, 0));
    return tex;
  }
  int LoadCount(const std::string& file) const {
    auto it = load_counts.find(file);
    return it == load_counts.end() ? 0 : it->second;
  }
  const Texture* TextureOf(HTEXTURE tex) const {
    auto it = textures.find(tex);
    return it == textures.end() ? nullptr : &it->second;
  }

  std::map<std::string, std::string> files;
  // Files missing from `files` are read from the disk.
  bool read_disk = true;
  // Resource_Load of this file throws, as a broken loader might.
  std::string throw_on_load;
  // Names Resource_EnumFiles lists besides the files in memory (files that
  // vanish between listing and loading).
  std::vector<std::string> listed_only;
  std::vector<std::string> enum_patterns;  // Resource_EnumFiles patterns
  std::map<std::string, Texture> images;
  std::map<uint32_t, Texture> textures;  // live textures and targets
  std::map<std::string, int> load_counts;
  std::vector<HTEXTURE> freed_textures;
  bool fail_lock = false;

  // Drawing, log, random numbers, states ----------------------------------

  std::vector<hgeQuad> quads;
  // Called with every drawn quad, to watch the order of drawing.
  std::function<void(const hgeQuad&)> on_quad;
  std::vector<std::array<float, 7>> transforms;  // Gfx_SetTransform calls
  struct Line {
    float x1, y1, x2, y2;
    uint32_t color;
  };
  std::vector<Line> lines;
  std::vector<std::string> log;
  // Random_Int and Random_Float: the numbers and how many were drawn.
  std::function<int(int, int)> random_int = [](int min, int) { return min; };
  std::function<float(float, float)> random_float = [](float min, float) {
    return min;
  };
  int random_draws = 0;
  std::map<int, bool> bool_states;
  std::map<int, int> int_states;  // the stream volume starts at 100
  std::string clipboard;
  int work_area_width = 1024, work_area_height = 768;  // System_GetWorkAreaSize

  // Sounds -----------------------------------------------------------------

  // The last channel started for a sound, 0 when none.
  HCHANNEL ChannelOf(const std::string& sound) const {
    HCHANNEL found = 0;
    for (const auto& [id, channel] : channels)
      if (channel.sound == sound) found = id;
    return found;
  }
  int PlayCount(const std::string& sound) const {
    auto it = plays_.find(sound);
    return it == plays_.end() ? 0 : it->second;
  }
  // The files of the effects asked to play, in order ("" for handles that
  // were never loaded).
  std::vector<std::string> PlayedSounds() const {
    std::vector<std::string> names;
    for (HEFFECT effect : played) {
      auto it = sounds.find(effect);
      names.push_back(it == sounds.end() ? "" : it->second);
    }
    return names;
  }
  // A sound that ends by itself.
  void End(HCHANNEL channel) { channels[channel].playing = false; }

  std::map<uint32_t, std::string> sounds;  // effects, music, streams
  std::map<std::string, float> lengths;    // seconds per sound, default 1
  std::map<HCHANNEL, Channel> channels;
  std::vector<Slide> slides;    // recorded, and applied at once
  std::vector<HEFFECT> played;  // every effect asked to play
  std::vector<std::string> freed_sounds;
  std::map<uint32_t, int> amplification;

  // Input ------------------------------------------------------------------

  // Starts a frame: forgets the last frame's presses, releases, wheel and
  // keyboard events; held buttons and keys stay held.
  void NextFrame() {
    pressed_.reset();
    released_.reset();
    wheel_ = 0;
    last_key_ = last_char_ = 0;
    events_.clear();
  }
  void MoveTo(float x, float y) {
    mouse_x = x;
    mouse_y = y;
  }
  // A mouse button (HGEK_LBUTTON, HGEK_RBUTTON) or a key goes down or up.
  void Press(int key) {
    pressed_[key] = held_[key] = true;
    if (key > HGEK_RBUTTON) {
      last_key_ = key;
      AddEvent(INPUT_KEYDOWN, key, 0);
    }
  }
  using NullHge::Release;  // the engine's own, beside the key's
  void Release(int key) {
    held_[key] = false;
    released_[key] = true;
    if (key > HGEK_RBUTTON) AddEvent(INPUT_KEYUP, key, 0);
  }
  void Wheel(int notches) { wheel_ += notches; }
  void Type(int chr) {
    last_char_ = chr;
    AddEvent(INPUT_CHAR, 0, chr);
  }
  // Flags (HGEINP_*) of the keyboard events that follow.
  void SetFlags(int flags) { flags_ = flags; }

  float mouse_x = 0.0f, mouse_y = 0.0f;
  bool mouse_over = true;
  int mouse_sets = 0;  // Input_SetMousePos calls

  // The engine interface ---------------------------------------------------

  bool System_Initiate() override { return true; }
  bool System_Start() override { return true; }
  void System_Log(const char* format, ...) override {
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log.push_back(line);
  }
  void System_SetState(hgeBoolState state, bool value) override {
    bool_states[state] = value;
  }
  void System_SetState(hgeIntState state, int value) override {
    int_states[state] = value;
  }
  using NullHge::System_SetState;
  bool System_GetState(hgeBoolState state) override {
    auto it = bool_states.find(state);
    return it != bool_states.end() && it->second;
  }
  int System_GetState(hgeIntState state) override {
    auto it = int_states.find(state);
    return it == int_states.end() ? 0 : it->second;
  }
  using NullHge::System_GetState;
  std::string System_GetClipboard() override { return clipboard; }
  void System_GetWorkAreaSize(int* width, int* height) override {
    *width = work_area_width;
    *height = work_area_height;
  }
  void System_SetClipboard(const char* text) override {
    clipboard = text ? text : "";
  }

  void* Resource_Load(const char* filename, uint32_t* size) override {
    if (throw_on_load == filename) throw std::runtime_error("disk on fire");
    std::string content;
    if (!ReadFile(filename, &content)) return nullptr;
    char* data = new char[content.size() + 1];
    std::memcpy(data, content.data(), content.size());
    if (size) *size = static_cast<uint32_t>(content.size());
    return data;
  }
  void Resource_Free(void* res) override { delete[] static_cast<char*>(res); }
  // Lists the names below the pattern's folder ("folder/*.ext", or one
  // file's path) of the files in memory, then `listed_only`; null ends the
  // list.
  const char* Resource_EnumFiles(const char* pattern) override {
    if (pattern) {
      enum_patterns.push_back(pattern);
      const std::string text = pattern;
      const size_t star = text.find('*');
      const std::string folder = text.substr(
          0, star == std::string::npos ? text.rfind('/') + 1 : star);
      const std::string end = star == std::string::npos
                                  ? text.substr(folder.size())
                                  : text.substr(star + 1);
      listing_.clear();
      for (const auto& [path, content] : files) {
        if (path.size() < folder.size() + end.size() ||
            path.compare(0, folder.size(), folder) != 0 ||
            path.compare(path.size() - end.size(), end.size(), end) != 0)
          continue;
        if (star == std::string::npos && path != text) continue;
        listing_.push_back(path.substr(folder.size()));
      }
      listing_.insert(listing_.end(), listed_only.begin(), listed_only.end());
      next_listed_ = 0;
    }
    return next_listed_ < listing_.size() ? listing_[next_listed_++].c_str()
                                          : nullptr;
  }

  int Random_Int(int min, int max) override {
    ++random_draws;
    return random_int(min, max);
  }
  float Random_Float(float min, float max) override {
    ++random_draws;
    return random_float(min, max);
  }
  int Timer_GetFPS() override { return 60; }

  HEFFECT Effect_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Effect_Free(HEFFECT effect) override { FreeSound(effect); }
  HCHANNEL Effect_Play(HEFFECT effect) override {
    return Effect_PlayEx(effect, 100, 0, 1.0f, false);
  }
  HCHANNEL Effect_PlayEx(HEFFECT effect, int volume, int pan, float pitch,
                         bool loop) override {
    played.push_back(effect);
    auto sound = sounds.find(effect);
    if (sound == sounds.end()) return 0;
    plays_[sound->second]++;
    channels[next_channel_] = {sound->second, volume, pan, pitch, loop};
    return next_channel_++;
  }
  HMUSIC Music_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Music_Free(HMUSIC music) override { FreeSound(music); }
  void Music_SetAmplification(HMUSIC music, int amplify) override {
    amplification[music] = amplify;
  }
  HSTREAM Stream_Load(const char* filename, uint32_t) override {
    return LoadSound(filename);
  }
  void Stream_Free(HSTREAM stream) override { FreeSound(stream); }
  // Like the real engine: one channel per stream, restarted by a new play.
  HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume) override {
    auto sound = sounds.find(stream);
    if (sound == sounds.end()) return 0;
    plays_[sound->second]++;
    HCHANNEL& id = stream_channels_[stream];
    if (!id) id = next_channel_++;
    channels[id] = {sound->second, volume, 0, 1.0f, loop};
    return id;
  }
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
  void Channel_Stop(HCHANNEL c) override {
    if (!channels.count(c)) return;
    channels[c].playing = false;
    ++channels[c].stops;
  }
  bool Channel_IsPlaying(HCHANNEL c) override {
    return channels.count(c) && channels[c].playing;
  }
  float Channel_GetPos(HCHANNEL c) override {
    return channels.count(c) ? channels[c].position : 0.0f;
  }
  float Channel_GetLength(HCHANNEL c) override {
    if (!channels.count(c)) return -1.0f;
    auto it = lengths.find(channels[c].sound);
    return it == lengths.end() ? 1.0f : it->second;
  }
  void Channel_SlideTo(HCHANNEL c, float time, int volume, int pan,
                       float pitch) override {
    slides.push_back({c, time, volume, pan, pitch});
    if (!channels.count(c)) return;
    Channel& channel = channels[c];
    channel.volume = volume >= 0 ? volume : 0;
    if (volume == -2) channel.playing = false;
    if (pan != -101) channel.pan = pan;
  }

  void Input_GetMousePos(float* x, float* y) override {
    *x = mouse_x;
    *y = mouse_y;
  }
  void Input_SetMousePos(float x, float y) override {
    MoveTo(x, y);
    ++mouse_sets;
  }
  bool Input_IsMouseOver() override { return mouse_over; }
  int Input_GetMouseWheel() override { return wheel_; }
  bool Input_KeyDown(int key) override { return pressed_[key]; }
  bool Input_KeyUp(int key) override { return released_[key]; }
  bool Input_GetKeyState(int key) override { return held_[key]; }
  int Input_GetKey() override { return last_key_; }
  int Input_GetChar() override { return last_char_; }
  const hgeInputEventList* Input_GetFrameEvents() override {
    for (size_t i = 0; i < events_.size(); ++i)
      events_[i].next = i + 1 < events_.size() ? &events_[i + 1] : nullptr;
    return events_.empty() ? nullptr : &events_[0];
  }

  bool Gfx_BeginScene(HTARGET) override { return true; }
  void Gfx_RenderQuad(const hgeQuad* quad) override {
    quads.push_back(*quad);
    if (on_quad) on_quad(*quad);
  }
  void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color,
                      float) override {
    lines.push_back({x1, y1, x2, y2, color});
  }
  void Gfx_SetTransform(float x, float y, float dx, float dy, float rot,
                        float hscale, float vscale) override {
    transforms.push_back({x, y, dx, dy, rot, hscale, vscale});
  }

  HTARGET Target_Create(int width, int height, bool) override {
    HTARGET target = ++next_handle_;
    textures[target] = MakeRecord("<target>", width, height, 0, 0, {});
    return target;
  }
  void Target_Free(HTARGET target) override { FreeTexture(target); }
  HTEXTURE Target_GetTexture(HTARGET target) override { return target; }
  HTEXTURE Texture_Create(int width, int height) override {
    return MakeTexture(width, height);
  }
  HTEXTURE Texture_Load(const char* filename, uint32_t, bool mipmap) override {
    load_counts[filename]++;
    auto it = images.find(filename);
    if (it == images.end()) return 0;
    HTEXTURE tex = ++next_handle_;
    textures[tex] = it->second;
    textures[tex].mipmap = mipmap;
    return tex;
  }
  void Texture_Free(HTEXTURE tex) override { FreeTexture(tex); }
  int Texture_GetWidth(HTEXTURE tex, bool original) override {
    const Texture* t = TextureOf(tex);
    return t ? (original ? t->original_width : t->width) : 0;
  }
  int Texture_GetHeight(HTEXTURE tex, bool original) override {
    const Texture* t = TextureOf(tex);
    return t ? (original ? t->original_height : t->height) : 0;
  }
  uint32_t* Texture_Lock(HTEXTURE tex, bool, int left, int top, int,
                         int) override {
    auto it = textures.find(tex);
    if (fail_lock || it == textures.end() || it->second.pixels.empty())
      return nullptr;
    return it->second.pixels.data() + top * it->second.width + left;
  }

 private:
  static Texture MakeRecord(const std::string& file, int width, int height,
                            int original_width, int original_height,
                            std::vector<uint32_t> pixels) {
    return Texture{file,
                   width,
                   height,
                   original_width ? original_width : width,
                   original_height ? original_height : height,
                   std::move(pixels),
                   false};
  }
  bool ReadFile(const std::string& name, std::string* content) const {
    auto it = files.find(name);
    if (it != files.end()) {
      *content = it->second;
      return true;
    }
    if (!read_disk) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *content = out.str();
    return true;
  }
  uint32_t LoadSound(const char* filename) {
    load_counts[filename]++;
    std::string content;
    if (!ReadFile(filename, &content)) return 0;
    sounds[++next_handle_] = filename;
    return next_handle_;
  }
  void FreeSound(uint32_t handle) {
    auto it = sounds.find(handle);
    if (it != sounds.end()) freed_sounds.push_back(it->second);
  }
  void FreeTexture(uint32_t handle) {
    if (textures.erase(handle)) freed_textures.push_back(handle);
  }
  void AddEvent(int type, int key, int chr) {
    hgeInputEventList item{};
    item.event.type = type;
    item.event.key = key;
    item.event.chr = chr;
    item.event.flags = flags_;
    item.event.x = mouse_x;
    item.event.y = mouse_y;
    events_.push_back(item);
  }

  HGE* previous_;
  uint32_t next_handle_ = 0;
  HCHANNEL next_channel_ = 100;
  std::map<HSTREAM, HCHANNEL> stream_channels_;
  std::vector<std::string> listing_;
  size_t next_listed_ = 0;
  std::map<std::string, int> plays_;
  std::bitset<256> held_, pressed_, released_;
  int wheel_ = 0;
  int last_key_ = 0;
  int last_char_ = 0;
  int flags_ = 0;
  std::vector<hgeInputEventList> events_;
};
