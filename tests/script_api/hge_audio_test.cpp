// The sound functions of the script library over the fake engine.
#include <gtest/gtest.h>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "managers/audio_manager.h"
#include "script/lua_support.h"
#include "script_api/common_interface.h"
#include "support/script_fixture.h"

namespace {

class HgeAudioTest : public ScriptTest {
 protected:
  void SetUp() override {
    hge.read_disk = false;  // only the files a test gives
    // Gives the effect settings for click, a file for each sound name, and hello a length of 2.5
    // seconds.
    hge.files["assets/audio/sound/effects.ini"] = "click v80 t0.5 m30\n";
    for (const char* sound : {"calm.ogg", "click", "door", "hello"})
      hge.files[sound] = "x";
    hge.lengths["hello"] = 2.5f;
    ScriptTest::SetUp();
    // The harness starts with audio, and manager points at the audio manager it owns.
    harness_.Start(GameHarness::Options().Audio());
    manager = harness_.audio.get();
  }
  // Runs a chunk through the engine's protected call.
  void Run(const std::string& code) {
    ASSERT_EQ(0, luaL_loadstring(L, code.c_str()));
    // A load or call error fails the test and shows the message left on the stack.
    ASSERT_EQ(0, script::protected_call(L, 0, 0)) << lua_tostring(L, -1);
  }
  // Reads a numeric global and restores the stack height.
  double Number(const char* global) {
    lua_getglobal(L, global);
    double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  AudioManager* manager = nullptr;
};

TEST_F(HgeAudioTest, MusicFunctionsDriveTheManager) {
  // With no volume given, music plays at the stream volume of 60 and loops. Explicit arguments
  // then set volume 40 and no loop on the same channel.
  hge.int_states[HGE_STREAMVOLUME] = 60;
  Run("hge.music_play('calm.ogg')");
  HCHANNEL music = manager->GetMusicChannel();
  ASSERT_NE(music, 0u);
  EXPECT_EQ(hge.channels[music].volume, 60);
  EXPECT_TRUE(hge.channels[music].loop);
  Run("hge.music_play('calm.ogg', 40, 5, false) name = hge.music_get_name()");
  EXPECT_EQ(hge.channels[music].volume, 40);
  EXPECT_FALSE(hge.channels[music].loop);

  // Setting the stream volume slides the playing music to it.
  Run("hge.set_stream_volume(25)");
  // A new stream volume slides the music channel to it over 0.3 seconds.
  EXPECT_EQ(hge.slides.back().channel, music);
  EXPECT_EQ(hge.slides.back().volume, 25);
  EXPECT_FLOAT_EQ(hge.slides.back().time, 0.3f);

  Run("hge.music_fade_out()");
  // Fading out slides the channel to volume -1.
  EXPECT_EQ(hge.slides.back().volume, -1);
  Run("hge.music_set_play_data({play_time = 3}) hge.music_stop()");
  // After stopping there is no music channel.
  EXPECT_EQ(manager->GetMusicChannel(), 0u);
}

TEST_F(HgeAudioTest, EffectFunctionsReturnChannelsAndLengths) {
  Run("a = hge.effect_play('door') b = hge.effect_play('door', true) "
      "c = hge.effect_play('door', true, 1) "
      "len = hge.effect_play_get_length('door') "
      "missing = hge.effect_play_get_length('nope')");
  // Channels come back to the script as numbers; a, played with one argument, does not loop.
  HCHANNEL a = static_cast<HCHANNEL>(Number("a"));
  EXPECT_FALSE(hge.channels[a].loop);
  EXPECT_TRUE(hge.channels[static_cast<HCHANNEL>(Number("b"))].loop);
  // The loop flag counts only with exactly two arguments.
  EXPECT_FALSE(hge.channels[static_cast<HCHANNEL>(Number("c"))].loop);
  // door has no length in the fake engine and reads as 1, while a name without a file gives -1.
  EXPECT_DOUBLE_EQ(Number("len"), 1.0);
  EXPECT_DOUBLE_EQ(Number("missing"), -1.0);
  Run("hge.effect_stop(a) l = hge.long_effect_play('door') "
      "hge.long_effect_fadeout(l, 0.7)");
  // effect_stop halts channel a, and long_effect_fadeout slides channel l over the given 0.7
  // seconds.
  EXPECT_FALSE(hge.channels[a].playing);
  EXPECT_EQ(hge.slides.back().channel, static_cast<HCHANNEL>(Number("l")));
  EXPECT_FLOAT_EQ(hge.slides.back().time, 0.7f);
}

TEST_F(HgeAudioTest, ReplicaLengthComesFromTheScriptsWhenThereIsNoSound) {
  Run("function GetReplicLength(name) asked = name return 4 end "
      "known = hge.effect_play_replic('hello') "
      "unknown = hge.effect_play_replic('silent_line') "
      "hge.set_charecters_volume(150) hge.effect_fadeout_replic()");
  // hello has a sound and returns its length, 2.5. silent_line has none, so the scripts'
  // GetReplicLength is asked for it and answers 4.
  EXPECT_DOUBLE_EQ(Number("known"), 2.5);
  EXPECT_DOUBLE_EQ(Number("unknown"), 4.0);
  lua_getglobal(L, "asked");
  EXPECT_STREQ(lua_tostring(L, -1), "silent_line");
  lua_pop(L, 1);
  // A characters' volume of 150 is kept at 100, and the replica fade lasts 0.4 seconds.
  EXPECT_EQ(manager->GetCharactersVolume(), 100);
  EXPECT_FLOAT_EQ(hge.slides.back().time, 0.4f);
}

TEST_F(HgeAudioTest, WithoutAManagerTheFunctionsAnswerSilence) {
  // With the global manager cleared, nothing plays: the name is empty, a channel is 0, a length is
  // -1, and the replica length still comes from the scripts.
  g_audio_manager = nullptr;
  Run("function GetReplicLength(name) return 3 end "
      "hge.music_play('calm.ogg') hge.ambient_load('rain') hge.ambient_play() "
      "hge.set_stream_volume(25) hge.music_fade_out() hge.music_stop() "
      "name = hge.music_get_name() e = hge.effect_play('door') "
      "l = hge.long_effect_play('door') hge.long_effect_fadeout(l, 1) "
      "len = hge.effect_play_get_length('door') "
      "replica = hge.effect_play_replic('hello') hge.effect_stop_replic()");
  EXPECT_TRUE(hge.channels.empty()) << "nothing played";
  EXPECT_TRUE(hge.slides.empty());
  lua_getglobal(L, "name");
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
  EXPECT_DOUBLE_EQ(Number("e"), 0.0);
  EXPECT_DOUBLE_EQ(Number("len"), -1.0);
  EXPECT_DOUBLE_EQ(Number("replica"), 3.0) << "the scripts' length";
}

// A missing name argument is fatal and leaves the protected call as a crush_exception.
TEST_F(HgeAudioTest, MissingNameIsTheNilValueFatalError) {
  ASSERT_EQ(0, luaL_loadstring(L, "hge.effect_play()"));
  try {
    script::protected_call(L, 0, 0);
    FAIL() << "no fatal error";
  } catch (const crush_exception& error) {
    EXPECT_NE(std::string(error.what()).find("Nil value occure"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
