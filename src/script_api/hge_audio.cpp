// Sound functions of the `hge` library: the engine's global volumes and the
// audio manager's music, ambient sets, effects and replicas. Before the
// audio manager exists (the first script runs earlier) the do-nothing
// manager answers.
#include "app/globals.h"
#include "managers/audio_manager.h"
#include "script/call_results.h"
#include "script/lua_support.h"
#include "script_api/binding.h"
#include "script_api/script_families.h"

namespace {

// The time over which the music channel slides to a new stream volume.
constexpr float kVolumeSlide = 0.3f;

// Reads a channel handle from a number. Values outside 1 to 4294967295 give channel 0, and so does
// NaN, since both comparisons fail; 12.7 gives 12.
HCHANNEL arg_channel(lua_State* L, int position) {
  double number = script::arg_number(L, position);
  return number > 0 && number < 4294967296.0 ? static_cast<HCHANNEL>(number)
                                             : 0;
}

// Without the engine (g_hge null) nothing is written, and argument 1 is not even read.
int set_state(lua_State* L, hgeIntState state) {
  if (g_hge) g_hge->System_SetState(state, script::arg_int(L, 1));
  return 0;
}

// Pushes the engine state, or 0 before the engine exists.
int push_state(lua_State* L, hgeIntState state) {
  lua_pushinteger(L, g_hge ? g_hge->System_GetState(state) : 0);
  return 1;
}

// The music and sound volumes are only the engine's own states; the stream volume below also moves
// the playing music.
int hge_set_music_volume(lua_State* L) { return set_state(L, HGE_MUSVOLUME); }
int hge_get_music_volume(lua_State* L) { return push_state(L, HGE_MUSVOLUME); }
int hge_set_sound_volume(lua_State* L) { return set_state(L, HGE_FXVOLUME); }
int hge_get_sound_volume(lua_State* L) { return push_state(L, HGE_FXVOLUME); }
int hge_get_stream_volume(lua_State* L) {
  return push_state(L, HGE_STREAMVOLUME);
}

// Besides storing the volume, slides the playing music channel to it over kVolumeSlide, so the
// change reaches music that is already playing. Channel 0 means no music and is skipped. The
// target is read back from the engine, not taken from the argument.
int hge_set_stream_volume(lua_State* L) {
  set_state(L, HGE_STREAMVOLUME);
  if (g_hge && g_audio_manager->GetMusicChannel())
    g_hge->Channel_SlideTo(g_audio_manager->GetMusicChannel(), kVolumeSlide,
                           g_hge->System_GetState(HGE_STREAMVOLUME));
  return 0;
}

int hge_set_charecters_volume(lua_State* L) {
  g_audio_manager->SetCharactersVolume(
      static_cast<float>(script::arg_number(L, 1)));
  return 0;
}

// music_play(name [, count, time [, loop]]): the count is the volume code
// of the manager (-1: the stream volume); the time is accepted and unused.
int hge_music_play(lua_State* L) {
  std::string name = script::arg_string(L, 1, "music_play");
  int count = -1;
  bool loop = true;
  // A count passed alone as argument 2 is ignored, because the count and the loop flag are read
  // only when there are at least three arguments.
  if (script::arg_count(L) >= 3) {
    count = script::arg_int(L, 2);
    if (script::arg_count(L) >= 4) loop = script::arg_bool(L, 4);
  }
  g_audio_manager->PlayMusic(name, count, loop);
  return 0;
}

int hge_music_set_play_data(lua_State* L) {
  // The defaults apply to fields missing from the table, and to every field when argument 1 is not
  // a table; {play_time=5} gives (5, 0.5, -1).
  float play_time = -1.0f, fadeout_time = 0.5f, pause_time = -1.0f;
  if (lua_istable(L, 1)) {
    script::StackGuard guard(L);
    // The readers take their table from the stack top, so a copy of argument 1 is pushed there;
    // the guard removes it again.
    lua_pushvalue(L, 1);
    play_time = lua_get_float(L, "play_time", play_time);
    fadeout_time = lua_get_float(L, "fadeout_time", fadeout_time);
    pause_time = lua_get_float(L, "pause_time", pause_time);
  }
  g_audio_manager->SetPlayData(play_time, fadeout_time, pause_time);
  return 0;
}

int hge_music_get_name(lua_State* L) {
  script::push_text(L, g_audio_manager->GetMusicName());
  return 1;
}

int hge_music_stop(lua_State*) {
  g_audio_manager->StopMusic();
  return 0;
}

int hge_music_fade_out(lua_State*) {
  g_audio_manager->FadeOutMusic();
  return 0;
}

int hge_ambient_load(lua_State* L) {
  std::string name = script::arg_string(L, 1, "ambient_load");
  // lua_isstring also accepts numbers; a folder argument that is missing, or is neither a string
  // nor a number, gives the empty folder.
  std::string folder =
      script::arg_count(L) >= 2 && lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
  g_audio_manager->AmbientLoad(name, folder);
  return 0;
}

int hge_ambient_play(lua_State*) {
  g_audio_manager->AmbientPlay();
  return 0;
}

int hge_ambient_unload(lua_State*) {
  g_audio_manager->AmbientUnload();
  return 0;
}

int hge_effect_play(lua_State* L) {
  std::string name = script::arg_string(L, 1, "effect_play");
  // Looping needs exactly two arguments; with three or more, argument 2 is ignored.
  bool loop = script::arg_count(L) == 2 && script::arg_bool(L, 2);
  lua_pushnumber(L, g_audio_manager->PlayEffect(name, loop));
  return 1;
}

int hge_effect_stop(lua_State* L) {
  g_audio_manager->StopEffect(arg_channel(L, 1));
  return 0;
}

int hge_long_effect_play(lua_State* L) {
  std::string name = script::arg_string(L, 1, "long_effect_play");
  lua_pushnumber(L, g_audio_manager->PlayLongEffect(name));
  return 1;
}

// The channel goes through arg_channel, so a handle out of range becomes 0.
int hge_long_effect_fadeout(lua_State* L) {
  g_audio_manager->FadeOutLongEffect(
      arg_channel(L, 1), static_cast<float>(script::arg_number(L, 2)));
  return 0;
}

int hge_effect_play_get_length(lua_State* L) {
  std::string name = script::arg_string(L, 1, "effect_play_get_length");
  lua_pushnumber(L, g_audio_manager->PlayEffectGetLength(name));
  return 1;
}

int hge_effect_play_replic(lua_State* L) {
  std::string name = script::arg_string(L, 1, "effect_play_replic");
  // Only a length of exactly -1 leads to the script fallback below; any other value, including
  // other negative ones, is returned as it is.
  double length = g_audio_manager->PlayReplica(name);
  // The scripts know the length of a replica that has no sound.
  if (length == -1.0)
    length = script::call_global<double>("GetReplicLength", "s>d", name);
  lua_pushnumber(L, length);
  return 1;
}

int hge_effect_fadeout_replic(lua_State* L) {
  // With no argument, 0.4 is used.
  float seconds = script::arg_count(L) >= 1
                      ? static_cast<float>(script::arg_number(L, 1))
                      : 0.4f;
  g_audio_manager->FadeOutReplica(seconds);
  return 0;
}

int hge_effect_stop_replic(lua_State*) {
  g_audio_manager->StopReplica();
  return 0;
}

}  // namespace

// Joined into the `hge` library through kFamilies. The closing null entry ends this family's part
// of the gathered list.
const luaL_Reg kHgeAudioFunctions[] = {
    HGE_SCRIPT_FUNCTION("set_music_volume", hge_set_music_volume),
    HGE_SCRIPT_FUNCTION("get_music_volume", hge_get_music_volume),
    HGE_SCRIPT_FUNCTION("set_sound_volume", hge_set_sound_volume),
    HGE_SCRIPT_FUNCTION("get_sound_volume", hge_get_sound_volume),
    HGE_SCRIPT_FUNCTION("set_stream_volume", hge_set_stream_volume),
    HGE_SCRIPT_FUNCTION("get_stream_volume", hge_get_stream_volume),
    HGE_SCRIPT_FUNCTION("set_charecters_volume", hge_set_charecters_volume),
    HGE_SCRIPT_FUNCTION("music_play", hge_music_play),
    HGE_SCRIPT_FUNCTION("music_set_play_data", hge_music_set_play_data),
    HGE_SCRIPT_FUNCTION("music_get_name", hge_music_get_name),
    HGE_SCRIPT_FUNCTION("music_stop", hge_music_stop),
    HGE_SCRIPT_FUNCTION("music_fade_out", hge_music_fade_out),
    HGE_SCRIPT_FUNCTION("ambient_load", hge_ambient_load),
    HGE_SCRIPT_FUNCTION("ambient_play", hge_ambient_play),
    HGE_SCRIPT_FUNCTION("ambient_unload", hge_ambient_unload),
    HGE_SCRIPT_FUNCTION("effect_play", hge_effect_play),
    HGE_SCRIPT_FUNCTION("effect_stop", hge_effect_stop),
    HGE_SCRIPT_FUNCTION("long_effect_play", hge_long_effect_play),
    HGE_SCRIPT_FUNCTION("long_effect_fadeout", hge_long_effect_fadeout),
    HGE_SCRIPT_FUNCTION("effect_play_get_length", hge_effect_play_get_length),
    HGE_SCRIPT_FUNCTION("effect_play_replic", hge_effect_play_replic),
    HGE_SCRIPT_FUNCTION("effect_fadeout_replic", hge_effect_fadeout_replic),
    HGE_SCRIPT_FUNCTION("effect_stop_replic", hge_effect_stop_replic),
    {nullptr, nullptr}};
