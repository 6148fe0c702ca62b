// The audio system with and without an output device, and the engine's
// sound operations on top of it.
#include "audio/audio_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/hge.h"

namespace platform {
namespace {

// Reads the whole file as bytes. A missing or unreadable file gives an empty vector, so the
// failure shows up later as a zero handle from the loader.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TEST_DATA_DIR is a macro naming the test data folder. Every audio test here loads the same
// one-second Ogg Vorbis tone.
std::vector<uint8_t> Tone() {
  return ReadFile(std::string(TEST_DATA_DIR) + "/audio/tone_1s.ogg");
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // had_ is what lets the destructor choose between restoring the old value and removing the
  // variable; a variable that was set to an empty value still counts as present. Passing 1 to
  // setenv overwrites any existing value.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(AudioSystem, WithoutADeviceRunsSilentlyAndKeepsTime) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  AudioSystem audio;
  std::vector<std::string> log = audio.Poll();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("No audio device"), std::string::npos);
  EXPECT_FALSE(audio.HasDevice());

  std::vector<uint8_t> tone = Tone();
  std::string error;
  uint32_t effect = audio.LoadEffect(tone.data(), tone.size(), &error);
  ASSERT_NE(effect, 0u) << error;
  uint32_t channel = audio.PlayEffect(effect, 100, 0, 1.0f, false);
  ASSERT_NE(channel, 0u);
  EXPECT_NEAR(audio.GetMixer().GetLength(channel), 1.0f, 0.001);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(audio.Poll().empty());
  EXPECT_GE(audio.GetMixer().GetPos(channel), 0.15f);
  EXPECT_TRUE(audio.GetMixer().IsPlaying(channel));
}

// The dummy driver gives a device that discards its output. Playing a stream that is already
// playing returns the same channel and only changes its volume from 100 to 50. After FreeStream
// the channel stops, and the freed handle plays nothing, so PlayStream returns 0.
TEST(AudioSystem, StreamsKeepOneChannelAndBrokenFilesAreRefused) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem audio;
  audio.Poll();
  std::vector<uint8_t> tone = Tone();
  std::string error;
  uint32_t stream = audio.LoadStream(tone.data(), tone.size(), &error);
  ASSERT_NE(stream, 0u) << error;
  uint32_t first = audio.PlayStream(stream, true, 100);
  EXPECT_EQ(audio.PlayStream(stream, false, 50), first);
  EXPECT_FLOAT_EQ(audio.GetMixer().GetVolume(first), 50.0f);
  audio.FreeStream(stream);
  EXPECT_FALSE(audio.GetMixer().IsPlaying(first));
  EXPECT_EQ(audio.PlayStream(stream, true, 100), 0u);

  // Nine bytes of plain text that no decoder accepts, so both loaders return 0.
  const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
  EXPECT_EQ(audio.LoadStream(junk, sizeof junk, &error), 0u);
  EXPECT_EQ(audio.LoadEffect(junk, sizeof junk, &error), 0u);
  // An Ogg Vorbis file is no tracker module.
  EXPECT_EQ(audio.LoadMusic(tone.data(), tone.size(), &error), 0u);
  // error must be filled by the failed LoadMusic call.
  EXPECT_FALSE(error.empty());
}

// The disk driver writes what the device would play, so an effect that
// really reaches the output shows up in that file.
TEST(AudioSystem, PlayedEffectReachesTheDeviceOutput) {
  // The old output is removed first so that the size check reads only what this run wrote.
  std::string path = std::string(BINARY_DIR) + "/audio_disk_output.raw";
  std::remove(path.c_str());
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  {
    // The scope ends the AudioSystem before the file is read, so the disk driver has closed the
    // device before the file is examined.
    AudioSystem audio;
    audio.Poll();
    ASSERT_TRUE(audio.HasDevice());
    std::vector<uint8_t> tone = Tone();
    std::string error;
    uint32_t effect = audio.LoadEffect(tone.data(), tone.size(), &error);
    // Hard right: the left side must stay silent.
    audio.PlayEffect(effect, 100, 100, 1.0f, false);
    // 400 ms of playback must produce more than 8000 bytes of output, which is 1000 floats or 500
    // stereo frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  std::vector<uint8_t> raw = ReadFile(path);
  ASSERT_GT(raw.size(), 8000u);
  // The file holds interleaved 32-bit float pairs, left then right. The integer division drops any
  // trailing partial float, and the loop condition skips a final unpaired sample.
  std::vector<float> samples(raw.size() / sizeof(float));
  std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
  float left_peak = 0, right_peak = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    left_peak = std::max(left_peak, std::fabs(samples[i]));
    right_peak = std::max(right_peak, std::fabs(samples[i + 1]));
  }
  EXPECT_FLOAT_EQ(left_peak, 0.0f);
  // At volume 100 panned fully right, the left peak must be exactly zero and the right peak must
  // be within 0.05 of 0.5.
  EXPECT_NEAR(right_peak, 0.5f, 0.05f);
  std::remove(path.c_str());
}

// Through the engine interface, a missing file loads as 0. Handle 0 plays nothing and reports a
// length of -1. Effect_Load with a pointer and a size reads from memory, and a pitch of 2.0 leaves
// the reported length at one second.
TEST(EngineSound, LoadsFromFilesAndMemoryAndStaysSilentOnMissingFiles) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  HGE* hge = hgeCreate(HGE_VERSION);
  ASSERT_NE(hge, nullptr);
  EXPECT_EQ(hge->Effect_Load("tests/data/audio/missing.wav"), 0u);
  EXPECT_EQ(hge->Effect_Play(0), 0u);
  EXPECT_FALSE(hge->Channel_IsPlaying(0));
  EXPECT_FLOAT_EQ(hge->Channel_GetLength(0), -1.0f);

  std::vector<uint8_t> tone = Tone();
  HEFFECT from_memory =
      hge->Effect_Load(reinterpret_cast<const char*>(tone.data()),
                       static_cast<uint32_t>(tone.size()));
  ASSERT_NE(from_memory, 0u);
  HCHANNEL channel = hge->Effect_PlayEx(from_memory, 50, -30, 2.0f, false);
  EXPECT_TRUE(hge->Channel_IsPlaying(channel));
  EXPECT_NEAR(hge->Channel_GetLength(channel), 1.0f, 0.001);

  const std::string tone_file =
      std::string(TEST_DATA_DIR) + "/audio/tone_1s.ogg";
  HSTREAM stream = hge->Stream_Load(tone_file.c_str());
  ASSERT_NE(stream, 0u);
  HCHANNEL music = hge->Stream_Play(stream, true, 100);
  // Right after the slide starts it has not finished, so IsSliding is true. Channel_Stop then ends
  // playback, and Music_Load refuses the Ogg file because it is no tracker module.
  hge->Channel_SlideTo(music, 5.0f, 0);
  EXPECT_TRUE(hge->Channel_IsSliding(music));
  hge->Channel_Stop(music);
  EXPECT_FALSE(hge->Channel_IsPlaying(music));
  EXPECT_EQ(hge->Music_Load(tone_file.c_str()), 0u);
  hge->Stream_Free(stream);
  hge->Effect_Free(from_memory);
  hge->Release();
}

}  // namespace
}  // namespace platform
