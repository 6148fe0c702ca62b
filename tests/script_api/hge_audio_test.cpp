// The sound functions of the script library over a fake engine.
#include <gtest/gtest.h>

#include "app/crush_exception.h"
#include "app/globals.h"
#include "managers/audio_manager.h"
#include "script/lua_support.h"
#include "script_api/common_interface.h"
#include "support/fake_sound_engine.h"

namespace {

class HgeAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.files["assets/audio/sound/effects.ini"] = "click v80 t0.5 m30\n";
    for (const char* sound : {"calm.ogg", "click", "door", "hello"})
      engine.files[sound] = "x";
    engine.lengths["hello"] = 2.5f;
    g_hge = &engine;
    manager = std::make_unique<AudioManager>(&engine, "assets/audio/ambient/",
                                             "assets/audio/environmental/",
                                             "assets/audio/sound/effects.ini");
    g_audio_manager = manager.get();
    L = luaL_newstate();
    luaL_openlibs(L);
    register_hge_library(L);
    g_lua_state = L;
  }
  void TearDown() override {
    lua_close(L);
    g_lua_state = nullptr;
    g_audio_manager = nullptr;
    g_hge = nullptr;
  }
  void Run(const std::string& code) {
    ASSERT_EQ(0, luaL_loadstring(L, code.c_str()));
    ASSERT_EQ(0, script::protected_call(L, 0, 0)) << lua_tostring(L, -1);
  }
  double Number(const char* global) {
    lua_getglobal(L, global);
    double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  FakeSoundEngine engine;
  std::unique_ptr<AudioManager> manager;
  lua_State* L = nullptr;
};

TEST_F(HgeAudioTest, MusicFunctionsDriveTheManager) {
  engine.stream_volume = 60;
  Run("hge.music_play('calm.ogg')");
  HCHANNEL music = manager->GetMusicChannel();
  ASSERT_NE(music, 0u);
  EXPECT_EQ(engine.channels[music].volume, 60);
  EXPECT_TRUE(engine.channels[music].loop);
  Run("hge.music_play('calm.ogg', 40, 5, false) name = hge.music_get_name()");
  EXPECT_EQ(engine.channels[music].volume, 40);
  EXPECT_FALSE(engine.channels[music].loop);

  // Setting the stream volume slides the playing music to it.
  Run("hge.set_stream_volume(25)");
  EXPECT_EQ(engine.slides.back().channel, music);
  EXPECT_EQ(engine.slides.back().volume, 25);
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.3f);

  Run("hge.music_fade_out()");
  EXPECT_EQ(engine.slides.back().volume, -1);
  Run("hge.music_set_play_data({play_time = 3}) hge.music_stop()");
  EXPECT_EQ(manager->GetMusicChannel(), 0u);
}

TEST_F(HgeAudioTest, EffectFunctionsReturnChannelsAndLengths) {
  Run("a = hge.effect_play('door') b = hge.effect_play('door', true) "
      "c = hge.effect_play('door', true, 1) "
      "len = hge.effect_play_get_length('door') "
      "missing = hge.effect_play_get_length('nope')");
  HCHANNEL a = static_cast<HCHANNEL>(Number("a"));
  EXPECT_FALSE(engine.channels[a].loop);
  EXPECT_TRUE(engine.channels[static_cast<HCHANNEL>(Number("b"))].loop);
  // The loop flag counts only with exactly two arguments.
  EXPECT_FALSE(engine.channels[static_cast<HCHANNEL>(Number("c"))].loop);
  EXPECT_DOUBLE_EQ(Number("len"), 1.0);
  EXPECT_DOUBLE_EQ(Number("missing"), -1.0);
  Run("hge.effect_stop(a) l = hge.long_effect_play('door') "
      "hge.long_effect_fadeout(l, 0.7)");
  EXPECT_FALSE(engine.channels[a].playing);
  EXPECT_EQ(engine.slides.back().channel, static_cast<HCHANNEL>(Number("l")));
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.7f);
}

TEST_F(HgeAudioTest, ReplicaLengthComesFromTheScriptsWhenThereIsNoSound) {
  Run("function GetReplicLength(name) asked = name return 4 end "
      "known = hge.effect_play_replic('hello') "
      "unknown = hge.effect_play_replic('silent_line') "
      "hge.set_charecters_volume(150) hge.effect_fadeout_replic()");
  EXPECT_DOUBLE_EQ(Number("known"), 2.5);
  EXPECT_DOUBLE_EQ(Number("unknown"), 4.0);
  lua_getglobal(L, "asked");
  EXPECT_STREQ(lua_tostring(L, -1), "silent_line");
  lua_pop(L, 1);
  EXPECT_EQ(manager->GetCharactersVolume(), 100);
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.4f);
}

TEST_F(HgeAudioTest, WithoutAManagerTheFunctionsAnswerSilence) {
  g_audio_manager = nullptr;
  Run("function GetReplicLength(name) return 3 end "
      "hge.music_play('calm.ogg') hge.ambient_load('rain') hge.ambient_play() "
      "hge.set_stream_volume(25) hge.music_fade_out() hge.music_stop() "
      "name = hge.music_get_name() e = hge.effect_play('door') "
      "l = hge.long_effect_play('door') hge.long_effect_fadeout(l, 1) "
      "len = hge.effect_play_get_length('door') "
      "replica = hge.effect_play_replic('hello') hge.effect_stop_replic()");
  EXPECT_TRUE(engine.channels.empty()) << "nothing played";
  EXPECT_TRUE(engine.slides.empty());
  lua_getglobal(L, "name");
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
  EXPECT_DOUBLE_EQ(Number("e"), 0.0);
  EXPECT_DOUBLE_EQ(Number("len"), -1.0);
  EXPECT_DOUBLE_EQ(Number("replica"), 3.0) << "the scripts' length";
}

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
