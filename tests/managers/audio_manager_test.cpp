/*
 * Tests the audio manager against a fake engine that serves in-memory files and records channel
 * volumes, pans, loops, slides, plays and log lines. The fixture builds the manager lazily on the
 * first Manager() call, so a test can change the effects table or the engine's random hooks
 * beforehand, and resetting `manager` forces a fresh load. Run drives the music, ambient and
 * long-effect updates together in fixed steps, and the assertions read what the engine recorded.
 * The last test checks the screen timer's fire-once behaviour on its own.
 */
#include "managers/audio_manager.h"

#include <gtest/gtest.h>

#include "app/crush_exception.h"
#include "screens/ascreen_timer.h"
#include "support/fake_hge.h"

namespace {

const char kTable[] = "assets/audio/sound/effects.ini";
const char kAmbient[] = "assets/audio/ambient/";
const char kEnvironment[] = "assets/audio/environmental/";

struct AudioManagerTest : ::testing::Test {
  AudioManagerTest() {
    engine.read_disk = false;  // only the files a test gives
    // The default table mixes CRLF and LF endings and opens with a comment line. Any test that
    // leaves it alone therefore loads two entries: click, which plays at 80 and takes the music
    // down to 30, and pickup at 100.
    engine.files[kTable] =
        "; name, volume, duck time, duck music volume\r\n"
        "click v80 t0.5 m30\r\n"
        "pickup v100 t0 m100\n";
    // Each of these names gets a placeholder file so that loading succeeds; "nope", "missing" and
    // "missing.ogg" have none, so they take the failure paths.
    for (const char* sound : {"music.ogg", "click", "pickup", "door", "hello"})
      engine.files[sound] = "x";
  }
  // The manager is built only here, on first use. Engine fields set before the first call are what
  // the constructor sees, and a broken table throws from this call.
  AudioManager& Manager() {
    if (!manager)
      manager = std::make_unique<AudioManager>(&engine, kAmbient, kEnvironment,
                                               kTable);
    return *manager;
  }
  // Advances the per-frame updates in steps of dt for seconds.
  void Run(float seconds, float dt = 0.05f) {
    // The 1e-4 margin stops float drift from adding a step: with dt 0.05, Run(0.45f) takes nine
    // steps, not ten.
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      Manager().UpdateMusic(dt);
      Manager().UpdateAmbient(dt);
      Manager().UpdateLongEffects();
    }
  }
  // Returns the crush_exception text from construction, or an empty string when the build
  // succeeds. An existing manager is not rebuilt, so callers reset it before asking again.
  std::string CrushText() {
    try {
      Manager();
    } catch (const crush_exception& e) {
      return e.what();
    }
    return {};
  }

  FakeHge engine;
  std::unique_ptr<AudioManager> manager;
};

TEST_F(AudioManagerTest, SoundTableSkipsCommentsAndShortLinesAndLaterLinesWin) {
  engine.files[kTable] =
      ";click v1 t1 m1\n"
      "a v1\n"
      "  big door  v70 t1.5 m20\n"
      "click v80 t0.5 m30\n"
      "click v60 t0.25 m40\n";
  // Five lines give two entries. The ';' line and the two-field "a v1" are skipped, "big door"
  // keeps its inner space but loses the outer spaces, and the second click line overwrites the
  // first.
  const auto& table = Manager().GetEffectsTable();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("big door").volume, 70);
  EXPECT_FLOAT_EQ(table.at("big door").duck_time, 1.5f);
  EXPECT_EQ(table.at("big door").duck_volume, 20);
  EXPECT_EQ(table.at("click").volume, 60);
  EXPECT_FLOAT_EQ(table.at("click").duck_time, 0.25f);
}

TEST_F(AudioManagerTest, BrokenSoundTableIsFatalWithItsLineNumber) {
  engine.files[kTable] = "; sounds\nok v1 t1 m1\nclick 80 0.5 30\n";
  EXPECT_NE(CrushText().find("can't parse 'assets/audio/sound/effects.ini' "
                             "line: 3"),
            std::string::npos);
  manager.reset();
  engine.files.erase(kTable);
  EXPECT_NE(CrushText().find("can't open 'assets/audio/sound/effects.ini'."),
            std::string::npos);
  // A table with nothing but comments is not fatal: construction succeeds and only a log line
  // reports it.
  engine.files[kTable] = "; nothing\n";
  EXPECT_EQ(CrushText(), "");
  EXPECT_EQ(engine.log.back(),
            "not found any effects datum in file: "
            "'assets/audio/sound/effects.ini'.");
}

TEST_F(AudioManagerTest, TableEffectDucksTheMusicForItsTimeThenRestoresIt) {
  engine.int_states[HGE_STREAMVOLUME] = 70;
  Manager().PlayMusic("music.ogg");
  HCHANNEL music = Manager().GetMusicChannel();
  ASSERT_NE(music, 0u);
  EXPECT_EQ(engine.channels[music].volume, 70);

  // The click plays at its table volume 80, and the music channel gets one slide down to the
  // table's 30 over 0.3 s.
  HCHANNEL click = Manager().PlayEffect("click");
  EXPECT_EQ(engine.channels[click].volume, 80);
  ASSERT_EQ(engine.slides.size(), 1u);
  EXPECT_EQ(engine.slides[0].channel, music);
  EXPECT_FLOAT_EQ(engine.slides[0].time, 0.3f);
  EXPECT_EQ(engine.slides[0].volume, 30);
  // Nine steps reach 0.45 s, still inside the 0.5 s duck time. Two more steps pass it, and the
  // music slides back to the stream volume 70.
  Run(0.45f);
  EXPECT_EQ(engine.slides.size(), 1u);
  Run(0.1f);
  ASSERT_EQ(engine.slides.size(), 2u);
  EXPECT_FLOAT_EQ(engine.slides[1].time, 0.3f);
  EXPECT_EQ(engine.slides[1].volume, 70);

  // Not louder than the stream volume: no ducking.
  engine.int_states[HGE_STREAMVOLUME] = 30;
  Manager().PlayEffect("click");
  EXPECT_EQ(engine.slides.size(), 2u);
}

TEST_F(AudioManagerTest, EffectsOutsideTheTableAndMissingEffects) {
  // "door" is not in the table, so it plays at 100 and unlooped unless asked.
  HCHANNEL plain = Manager().PlayEffect("door");
  EXPECT_EQ(engine.channels[plain].volume, 100);
  EXPECT_FALSE(engine.channels[plain].loop);
  HCHANNEL looped = Manager().PlayEffect("door", true);
  EXPECT_TRUE(engine.channels[looped].loop);
  engine.lengths["door"] = 2.5f;
  EXPECT_FLOAT_EQ(Manager().PlayEffectGetLength("door"), 2.5f);

  // A missing effect returns channel 0 and logs a warning, while the length variant returns -1.
  EXPECT_EQ(Manager().PlayEffect("nope"), 0u);
  EXPECT_EQ(engine.log.back(), "Warning: not found sound(PlayEffect):  nope");
  EXPECT_FLOAT_EQ(Manager().PlayEffectGetLength("nope"), -1.0f);
  Manager().StopEffect(looped);
  EXPECT_FALSE(engine.channels[looped].playing);
}

TEST_F(AudioManagerTest, MusicPlayStopFadeAndMissingMusic) {
  engine.int_states[HGE_STREAMVOLUME] = 60;
  // The explicit volume 40 wins over the stream volume 60 on the first play.
  Manager().PlayMusic("music.ogg", 40, false);
  HCHANNEL music = Manager().GetMusicChannel();
  EXPECT_EQ(engine.channels[music].volume, 40);
  EXPECT_EQ(Manager().GetMusicName(), "music.ogg");
  // The same stream comes back on the same channel, which slides to volume.
  Manager().PlayMusic("music.ogg");
  EXPECT_EQ(Manager().GetMusicChannel(), music);
  ASSERT_EQ(engine.slides.size(), 1u);
  EXPECT_EQ(engine.slides[0].volume, 60);

  Manager().FadeOutMusic();
  EXPECT_EQ(engine.slides.back().volume, -1);
  EXPECT_EQ(engine.slides.back().pan, -101);
  EXPECT_FLOAT_EQ(engine.slides.back().pitch, -1.0f);
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.5f);

  // A missing stream stops the old channel and clears the channel to 0, yet the requested name is
  // still stored.
  Manager().PlayMusic("missing.ogg");
  EXPECT_EQ(engine.log.back(), "can't play music with alies: missing.ogg.");
  EXPECT_FALSE(engine.channels[music].playing);
  EXPECT_EQ(Manager().GetMusicChannel(), 0u);
  EXPECT_EQ(Manager().GetMusicName(), "missing.ogg");

  // Channel 0 is refused with a log line; a nonzero channel is taken without one, and StopMusic
  // clears it again.
  Manager().SetMusic(0, 5);
  EXPECT_EQ(engine.log.back(), "can't set music channel.");
  Manager().SetMusic(7, 5);
  Manager().StopMusic();
  EXPECT_EQ(Manager().GetMusicChannel(), 0u);
}

TEST_F(AudioManagerTest, MusicCyclesThroughPlayFadeAndPause) {
  engine.int_states[HGE_STREAMVOLUME] = 80;
  Manager().PlayMusic("music.ogg");
  HCHANNEL music = Manager().GetMusicChannel();
  // The timeline below reads these as 10 s of play, a 2 s fade and a 5 s pause. The fade starts
  // near 10 s, the music is paused at 12 s and resumes near 17 s.
  Manager().SetPlayData(10, 2, 5);
  Run(9.9f, 0.1f);
  EXPECT_TRUE(engine.slides.empty());
  Run(0.2f, 0.1f);  // play time over: fade out (and stop)
  ASSERT_EQ(engine.slides.size(), 1u);
  EXPECT_EQ(engine.slides[0].volume, -2);
  EXPECT_FLOAT_EQ(engine.slides[0].time, 2.0f);
  Run(2.0f, 0.1f);  // faded: paused
  EXPECT_TRUE(engine.channels[music].paused);
  Run(4.8f, 0.1f);
  EXPECT_TRUE(engine.channels[music].paused);
  Run(0.3f, 0.1f);  // pause over: back at the stream volume
  EXPECT_TRUE(engine.channels[music].playing);
  ASSERT_EQ(engine.slides.size(), 2u);
  EXPECT_EQ(engine.slides[1].volume, 80);
  EXPECT_FLOAT_EQ(engine.slides[1].time, 2.0f);
  // The next fade comes after the play time plus the fade-in.
  Run(11.8f, 0.1f);
  EXPECT_EQ(engine.slides.size(), 2u);
  // Resumed near 17.0 s, the next fade is due 12 s later at about 29 s. 17.2 + 11.8 stays short of
  // it, and the next 0.3 s crosses it.
  Run(0.3f, 0.1f);
  EXPECT_EQ(engine.slides.size(), 3u);
}

TEST_F(AudioManagerTest, AmbientDelayRangeStartsTheSoundInsideTheRange) {
  // delay=2/4 gives the start range; volume 0.5 and pan -0.25 show up on the channel as 50 and
  // -25.
  engine.files["assets/audio/environmental/room.ini"] =
      "[tick]\ndelay=2/4\nvolume=0.5\npan=-0.25\n";
  engine.files["assets/audio/ambient/tick.ogg"] = "x";
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "drawn at max" : "drawn at min");
    manager.reset();
    // The random hook returns the bound itself, so the start lands on 2 s or 4 s. It is checked
    // 0.05 s before and 0.05 s after.
    engine.random_float = [late](float min, float max) {
      return late ? max : min;
    };
    const std::string tick = "assets/audio/ambient/tick.ogg";
    // Play counts are compared relative to this value because the engine keeps them across both
    // rounds.
    int plays = engine.PlayCount(tick);
    Manager().AmbientLoad("room", "");
    Manager().AmbientPlay();
    Run(late ? 3.95f : 1.95f);
    EXPECT_EQ(engine.PlayCount(tick), plays);
    Run(0.1f);
    EXPECT_EQ(engine.PlayCount(tick), plays + 1);
    HCHANNEL channel = engine.ChannelOf(tick);
    EXPECT_EQ(engine.channels[channel].volume, 50);
    EXPECT_EQ(engine.channels[channel].pan, -25);
  }
}

TEST_F(AudioManagerTest, AmbientPauseAlternativesCountFromThePreviousStart) {
  engine.files["assets/audio/environmental/room.ini"] =
      "[drip]\ndelay=1\npause=10,20\n";
  engine.files["assets/audio/ambient/drip.wav"] = "x";
  const std::string drip = "assets/audio/ambient/drip.wav";
  for (int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    manager.reset();
    // random_int picks the index into pause=10,20, which gives 10 s for choice 0 and 20 s for
    // choice 1.
    engine.random_int = [choice](int, int) { return choice; };
    float pause = choice ? 20.0f : 10.0f;
    Manager().AmbientLoad("room", "");
    Manager().AmbientPlay();
    int plays = engine.PlayCount(drip);
    Run(1.05f);
    ASSERT_EQ(engine.PlayCount(drip), plays + 1);
    Run(0.5f);
    // Ending the sound early at 1.55 s shows that the pause counts from the previous start. With a
    // 10 s pause the second play comes at about 11 s, not at 11.55 s.
    engine.End(engine.ChannelOf(drip));  // shorter than the pause
    Run(pause - 0.5f - 0.15f);
    EXPECT_EQ(engine.PlayCount(drip), plays + 1);
    Run(0.15f);
    EXPECT_EQ(engine.PlayCount(drip), plays + 2);
    Manager().AmbientUnload();
  }
}

TEST_F(AudioManagerTest, AmbientLoopFadesInAndPlaytimeEndsItForGood) {
  engine.files["assets/audio/environmental/room.ini"] =
      "; rain loops\n[rain]\nloop=1\nvolume=0.6\npan=0.5\nfade=3\n"
      "playtime=5\n[wind]\n";
  engine.files["assets/audio/ambient/rain.ogg"] = "x";
  // [wind] has no file, so loading logs it and carries on with rain alone.
  Manager().AmbientLoad("room", "");
  EXPECT_EQ(engine.log.back(),
            "can't load file: assets/audio/ambient/wind.ogg");
  Manager().AmbientPlay();
  HCHANNEL rain = engine.ChannelOf("assets/audio/ambient/rain.ogg");
  ASSERT_NE(rain, 0u);
  EXPECT_TRUE(engine.channels[rain].loop);
  ASSERT_EQ(engine.slides.size(), 1u);
  EXPECT_FLOAT_EQ(engine.slides[0].time, 3.0f);
  EXPECT_EQ(engine.slides[0].volume, 60);
  EXPECT_EQ(engine.slides[0].pan, 50);
  // playtime=5 stops the loop between 4.9 s and 5.1 s, and the next 30 s never start it again.
  Run(4.9f);
  EXPECT_TRUE(engine.channels[rain].playing);
  Run(0.2f);
  EXPECT_FALSE(engine.channels[rain].playing);
  Run(30);
  EXPECT_EQ(engine.PlayCount("assets/audio/ambient/rain.ogg"), 1);
  // A second play while playing does nothing; unload frees the sounds.
  Manager().AmbientPlay();
  Manager().AmbientUnload();
  EXPECT_TRUE(Manager().IsAmbientStopped());
  EXPECT_EQ(engine.freed_sounds,
            std::vector<std::string>{"assets/audio/ambient/rain.ogg"});
}

TEST_F(AudioManagerTest, AmbientFilesFromAPathOrFolderAndMissingIni) {
  // A bare name is looked up as <environmental folder><name>.ini; the missing file is only logged.
  Manager().AmbientLoad("nope", "");
  EXPECT_EQ(engine.log.back(),
            "can't find ini file: assets/audio/environmental/nope.ini\".");
  engine.files["levels/cellar.ini"] = "[drip]\n";
  engine.files["sounds/drip.ogg"] = "x";
  // A name carrying its own folder is used as it stands, and a non-empty second argument replaces
  // the ambient folder where the section's sound is looked up.
  Manager().AmbientLoad("levels/cellar.ini", "sounds/");
  Manager().AmbientPlay();
  EXPECT_EQ(engine.PlayCount("sounds/drip.ogg"), 1);
}

TEST_F(AudioManagerTest, LongEffectsAreTrackedAndFadedOut) {
  HCHANNEL a = Manager().PlayLongEffect("door");
  HCHANNEL b = Manager().PlayLongEffect("door");
  HCHANNEL c = Manager().PlayLongEffect("door");
  // A missing sound returns 0 and is not tracked, so the count stays at three.
  EXPECT_EQ(Manager().PlayLongEffect("nope"), 0u);
  EXPECT_EQ(Manager().GetLongEffectCount(), 3u);
  engine.End(a);
  // UpdateLongEffects drops channels the engine reports as ended.
  Manager().UpdateLongEffects();
  EXPECT_EQ(Manager().GetLongEffectCount(), 2u);
  // Fading one out slides it and stops tracking it. FadeOutLongEffects then slides each remaining
  // one over the given time and empties the list.
  Manager().FadeOutLongEffect(b, 1.5f);
  EXPECT_EQ(engine.slides.back().channel, b);
  EXPECT_EQ(engine.slides.back().volume, -2);
  EXPECT_EQ(Manager().GetLongEffectCount(), 1u);
  Manager().FadeOutLongEffect(999, 1.0f);
  Manager().FadeOutLongEffects(0.4f);
  EXPECT_EQ(engine.slides.back().channel, c);
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.4f);
  EXPECT_EQ(Manager().GetLongEffectCount(), 0u);
}

TEST_F(AudioManagerTest, ReplicaPlaysAtCharactersVolumeAndResumes) {
  Manager().SetCharactersVolume(55.9f);
  engine.lengths["hello"] = 3.0f;
  EXPECT_FLOAT_EQ(Manager().PlayReplica("hello"), 3.0f);
  HCHANNEL replica = engine.ChannelOf("hello");
  // 55.9 is stored as 55, and the replica plays at that volume.
  EXPECT_EQ(engine.channels[replica].volume, 55);
  Manager().PauseReplica();
  EXPECT_FALSE(engine.channels[replica].playing);
  // An empty name resumes the paused replica and returns -1; an unknown name also returns -1.
  EXPECT_FLOAT_EQ(Manager().PlayReplica(""), -1.0f);
  EXPECT_TRUE(engine.channels[replica].playing);
  EXPECT_FLOAT_EQ(Manager().PlayReplica("missing"), -1.0f);
  Manager().FadeOutReplica();
  EXPECT_EQ(engine.slides.back().volume, -2);
  EXPECT_FLOAT_EQ(engine.slides.back().time, 0.4f);
}

TEST_F(AudioManagerTest, CharactersVolumeIsTruncatedAndClamped) {
  const std::pair<float, int> cases[] = {
      {150, 100}, {-3, 0}, {42.7f, 42}, {100, 100}, {1e30f, 100}};
  for (const auto& [given, stored] : cases) {
    Manager().SetCharactersVolume(given);
    EXPECT_EQ(Manager().GetCharactersVolume(), stored) << given;
  }
}

TEST(AScreenTimer, FiresOnceWhenItsTimeRunsOutAndStaysFired) {
  struct Counting : AScreenTimer {
    using AScreenTimer::AScreenTimer;
    void OnFire() override { ++fired; }
    int fired = 0;
  };
  // Update returns true from the moment the time is used up (0.6 + 0.4) and keeps doing so, while
  // OnFire runs only on the first.
  Counting timer(1.0f);
  EXPECT_FALSE(timer.Update(0.6f));
  EXPECT_TRUE(timer.Update(0.4f));
  EXPECT_TRUE(timer.Update(0.1f));
  EXPECT_EQ(timer.fired, 1);
  for (float off : {-1.0f, 0.0f}) {
    // A zero or negative time switches the timer off: no dt makes it fire.
    timer.Set(off);
    EXPECT_FALSE(timer.Update(100.0f)) << off;
  }
  EXPECT_EQ(timer.fired, 1);
  // Setting a positive time re-arms it, and it fires a second time.
  timer.Set(0.5f);
  EXPECT_TRUE(timer.Update(0.5f));
  EXPECT_EQ(timer.fired, 2);
}

}  // namespace
