// The mixer pulled directly, without a device.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "audio/mixer.h"
#include "audio/vorbis_decoder.h"

namespace platform {
namespace {

// Serves both as the rate of the test sounds and as the output rate Pull uses to turn seconds into
// frames.
constexpr int kRate = 44100;

// A mono sound whose samples all equal value. With a constant signal, each output sample shows the
// channel's gain directly.
std::shared_ptr<const PcmSound> Constant(float value, int frames,
                                         int rate = kRate) {
  return std::make_shared<PcmSound>(rate, 1, std::vector<float>(frames, value));
}

// Pulls seconds of output and returns it (interleaved stereo).
std::vector<float> Pull(Mixer& mixer, double seconds) {
  // The frame count is seconds times kRate, truncated, and is doubled for left and right. For
  // example, 0.01 s gives 441 frames, or 882 floats. Mix takes the frame count.
  std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
  mixer.Mix(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

// A file that does not open gives an empty byte vector. The missing.ogg case relies on this.
SoundBytes ReadFile(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/audio/" + name,
                   std::ios::binary);
  return std::make_shared<const std::vector<uint8_t>>(
      std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Mixer, VolumePanAndGlobalVolumeFollowTheBalanceLaw) {
  // Gain is volume/100 times global/100. Pan only lowers the far side. For pan 50, right stays at
  // 0.5 and left is 0.5 * 0.5 = 0.25; pan -25 gives right 0.5 * 0.75 = 0.375. Volume 150 acts as
  // 100, and volume 80 at global 50 gives 0.5 * 0.8 * 0.5 = 0.2.
  struct Case {
    int volume, pan, global;
    float left, right;
  } cases[] = {
      {100, 0, 100, 0.5f, 0.5f},   {50, 0, 100, 0.25f, 0.25f},
      {100, 100, 100, 0.0f, 0.5f}, {100, -100, 100, 0.5f, 0.0f},
      {100, 50, 100, 0.25f, 0.5f}, {100, -25, 100, 0.5f, 0.375f},
      {80, 0, 50, 0.2f, 0.2f},     {150, 0, 100, 0.5f, 0.5f},
      {0, 0, 100, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.SetGlobalVolume(SoundKind::kEffect, c.global);
    // Play takes the sound, volume, pan, pitch and loop, in that order.
    mixer.Play(Constant(0.5f, kRate), c.volume, c.pan, 1.0f, false);
    std::vector<float> out = Pull(mixer, 0.01);
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan "
                                      << c.pan << " global " << c.global);
    // Indices 100 and 101 are the left and right samples of frame 50.
    EXPECT_NEAR(out[100], c.left, 1e-5);
    EXPECT_NEAR(out[101], c.right, 1e-5);
  }
}

TEST(Mixer, SumOfChannelsIsClipped) {
  Mixer mixer;
  // Each channel puts 0.5 on each side at full volume and centre pan. Three of them sum to 1.5,
  // which must come out clipped to 1.
  for (int i = 0; i < 3; ++i) mixer.Play(Constant(0.5f, kRate), 100, 0, 1, 0);
  EXPECT_FLOAT_EQ(Pull(mixer, 0.01)[10], 1.0f);
}

TEST(Mixer, PitchTwoHalvesThePlayingTimeAndRatesAreConverted) {
  Mixer mixer;
  // At pitch 2 the one-second sound ends after 0.5 s of output. GetLength still reports the
  // sound's own second, and GetPos runs in sound time, so 0.49 s of output reads as 0.98.
  uint32_t fast = mixer.Play(Constant(0.5f, kRate), 100, 0, 2.0f, false);
  // A 22050 Hz sound of 22050 frames lasts one second at pitch 1.
  uint32_t slow = mixer.Play(Constant(0.5f, 22050, 22050), 100, 0, 1, false);
  EXPECT_NEAR(mixer.GetLength(fast), 1.0f, 1e-6);
  Pull(mixer, 0.49);
  EXPECT_TRUE(mixer.IsPlaying(fast));
  EXPECT_NEAR(mixer.GetPos(fast), 0.98f, 0.001);
  // The total of 0.51 s passes the fast channel's 0.5 s end.
  Pull(mixer, 0.02);
  EXPECT_FALSE(mixer.IsPlaying(fast));
  EXPECT_TRUE(mixer.IsPlaying(slow));
  // The 22050 Hz sound, converted to the output rate, is still playing at 0.99 s and has stopped
  // at 1.01 s.
  Pull(mixer, 0.48);
  EXPECT_TRUE(mixer.IsPlaying(slow));
  Pull(mixer, 0.02);
  EXPECT_FALSE(mixer.IsPlaying(slow));
  // Ended effects are gone.
  EXPECT_EQ(mixer.ChannelCount(), 0);
  // Asking about a channel that has been removed yields -1.
  EXPECT_FLOAT_EQ(mixer.GetPos(fast), -1.0f);
}

TEST(Mixer, SlideReachesItsTargetAtItsTime) {
  Mixer mixer;
  uint32_t ch = mixer.Play(Constant(0.5f, kRate * 5), 100, 0, 1, false);
  // The slide moves volume from 100 to 20 over 0.5 s, so it is 60 halfway through.
  mixer.SlideTo(ch, 0.5f, 20, Mixer::kKeepPan, Mixer::kKeepPitch);
  EXPECT_TRUE(mixer.IsSliding(ch));
  Pull(mixer, 0.25);
  EXPECT_NEAR(mixer.GetVolume(ch), 60.0f, 0.5f);
  Pull(mixer, 0.25);
  EXPECT_FLOAT_EQ(mixer.GetVolume(ch), 20.0f);
  EXPECT_FALSE(mixer.IsSliding(ch));
  std::vector<float> out = Pull(mixer, 0.01);
  // Volume 20 scales 0.5 down to 0.1 on both sides at centre pan.
  EXPECT_NEAR(out[0], 0.1f, 1e-5);
  EXPECT_NEAR(out[1], 0.1f, 1e-5);

  // Pan and pitch slide too; -1 then keeps the reached pitch.
  mixer.SlideTo(ch, 0.1f, 20, 100, 2.0f);
  Pull(mixer, 0.1);
  // The first slide has moved pan to 100 and pitch to 2. The keep codes leave them there, so left
  // is silent and 0.1 s of output advances the position by 0.2 s.
  mixer.SlideTo(ch, 0.1f, 20, Mixer::kKeepPan, Mixer::kKeepPitch);
  Pull(mixer, 0.1);
  out = Pull(mixer, 0.01);
  EXPECT_NEAR(out[0], 0.0f, 1e-5);
  EXPECT_NEAR(out[1], 0.1f, 1e-5);
  double before = mixer.GetPos(ch);
  Pull(mixer, 0.1);
  EXPECT_NEAR(mixer.GetPos(ch) - before, 0.2, 0.002);
}

TEST(Mixer, FadeCodesStopOrSilenceTheChannel) {
  Mixer mixer;
  uint32_t stopped = mixer.Play(Constant(0.5f, kRate * 5), 100, 0, 1, true);
  uint32_t silenced = mixer.Play(Constant(0.5f, kRate * 5), 100, 0, 1, true);
  // The fade codes go in the volume slot. Both channels fade over 0.3 s; then one stops and the
  // other stays playing at volume 0. Both loop, so only the fade can end them.
  mixer.SlideTo(stopped, 0.3f, Mixer::kFadeAndStop, Mixer::kKeepPan,
                Mixer::kKeepPitch);
  mixer.SlideTo(silenced, 0.3f, Mixer::kFadeToSilence, Mixer::kKeepPan,
                Mixer::kKeepPitch);
  Pull(mixer, 0.29);
  EXPECT_TRUE(mixer.IsPlaying(stopped));
  Pull(mixer, 0.02);
  EXPECT_FALSE(mixer.IsPlaying(stopped));
  EXPECT_TRUE(mixer.IsPlaying(silenced));
  EXPECT_FLOAT_EQ(mixer.GetVolume(silenced), 0.0f);
  std::vector<float> out = Pull(mixer, 0.01);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  // A silenced channel comes back with a slide.
  mixer.SlideTo(silenced, 0.0f, 100, Mixer::kKeepPan, Mixer::kKeepPitch);
  // A zero-time slide back to 100 takes effect at once, so the next pull is at the full 0.5 again.
  EXPECT_NEAR(Pull(mixer, 0.01)[0], 0.5f, 1e-5);
}

TEST(Mixer, LoopedEffectRepeatsWithoutASeam) {
  // The 100 samples of the ramp all differ, so any sample skipped or repeated at the wrap shows as
  // a mismatch.
  std::vector<float> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = i / 100.0f;
  Mixer mixer;
  uint32_t ch =
      mixer.Play(std::make_shared<PcmSound>(kRate, 1, ramp), 100, 0, 1, true);
  std::vector<float> out(350 * 2);
  mixer.Mix(out.data(), 350);
  for (int i = 0; i < 350; ++i) ASSERT_FLOAT_EQ(out[i * 2], ramp[i % 100]) << i;
  EXPECT_TRUE(mixer.IsPlaying(ch));
  // 350 frames are three and a half loops, so the position is 50 frames into the sound.
  EXPECT_NEAR(mixer.GetPos(ch), 50.0 / kRate, 1e-7);
}

TEST(Mixer, StreamReportsPositionAndLengthAndLoops) {
  Mixer mixer;
  auto decoder = VorbisDecoder::Open(ReadFile("tone_1s.ogg"), nullptr);
  ASSERT_TRUE(decoder);
  uint32_t ch =
      mixer.PlayDecoder(std::move(decoder), SoundKind::kStream, 100, false);
  EXPECT_NEAR(mixer.GetLength(ch), 1.0f, 0.001);
  std::vector<float> out = Pull(mixer, 0.25);
  EXPECT_NEAR(mixer.GetPos(ch), 0.25f, 0.001);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  // Volume 100 at centre pan passes a 0.5 constant through unchanged, so this peak is the tone's
  // own.
  EXPECT_NEAR(peak, 0.5f, 0.05f);

  mixer.SetPos(ch, 0.8f);
  EXPECT_NEAR(mixer.GetPos(ch), 0.8f, 0.001);
  // Starting at 0.8 s, 0.3 s of output runs past the stream's one-second end.
  Pull(mixer, 0.3);
  // An ended stream stays (stopped) so it can be played again.
  EXPECT_FALSE(mixer.IsPlaying(ch));
  // Unlike an ended effect, an ended stream keeps its channel.
  EXPECT_EQ(mixer.ChannelCount(), 1);
  ASSERT_TRUE(mixer.Restart(ch, 100, true));
  // 2.5 s of looped play over a one-second stream lands at 0.5 s.
  Pull(mixer, 2.5);
  EXPECT_TRUE(mixer.IsPlaying(ch));
  EXPECT_NEAR(mixer.GetPos(ch), 0.5f, 0.002);
}

TEST(Mixer, StreamStoppedByAFadeResumesWhereItStopped) {
  Mixer mixer;
  uint32_t ch =
      mixer.PlayDecoder(VorbisDecoder::Open(ReadFile("tone_1s.ogg"), nullptr),
                        SoundKind::kMusic, 100, true);
  // The stream stops 0.2 s in. Resume continues from there, so 0.1 s more play reaches 0.3 s
  // rather than starting over.
  mixer.SlideTo(ch, 0.2f, Mixer::kFadeAndStop, Mixer::kKeepPan,
                Mixer::kKeepPitch);
  Pull(mixer, 0.5);
  EXPECT_FALSE(mixer.IsPlaying(ch));
  EXPECT_NEAR(mixer.GetPos(ch), 0.2f, 0.002);
  mixer.Resume(ch);
  mixer.SlideTo(ch, 0.1f, 100, Mixer::kKeepPan, Mixer::kKeepPitch);
  Pull(mixer, 0.1);
  EXPECT_TRUE(mixer.IsPlaying(ch));
  EXPECT_NEAR(mixer.GetPos(ch), 0.3f, 0.002);
}

TEST(Mixer, PauseAllFreezesEveryChannelAndResumeAllKeepsOwnPauses) {
  Mixer mixer;
  uint32_t a = mixer.Play(Constant(0.5f, kRate), 100, 0, 1, false);
  uint32_t b = mixer.Play(Constant(0.5f, kRate), 100, 0, 1, false);
  Pull(mixer, 0.1);
  // b is paused on its own before PauseAll, so ResumeAll brings back only a, and b still needs its
  // own Resume.
  mixer.Pause(b);
  mixer.PauseAll();
  std::vector<float> out = Pull(mixer, 0.5);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
  EXPECT_NEAR(mixer.GetPos(a), 0.1f, 0.001);
  // A channel frozen by PauseAll still reports that it is playing, even though its output is
  // silent.
  EXPECT_TRUE(mixer.IsPlaying(a));
  mixer.ResumeAll();
  Pull(mixer, 0.1);
  EXPECT_NEAR(mixer.GetPos(a), 0.2f, 0.001);
  EXPECT_NEAR(mixer.GetPos(b), 0.1f, 0.001);
  EXPECT_FALSE(mixer.IsPlaying(b));
  mixer.Resume(b);
  EXPECT_TRUE(mixer.IsPlaying(b));
  mixer.StopAll();
  Pull(mixer, 0.01);
  // After StopAll and one pull, no channel is left.
  EXPECT_EQ(mixer.ChannelCount(), 0);
}

TEST(Mixer, DamagedStreamsPlayWhatTheyHaveAndStop) {
  struct Case {
    const char* name;
    float min_pos, max_pos;
  } cases[] = {{"noise_truncated.ogg", 1.9f, 2.1f},
               {"noise_corrupt.ogg", 2.5f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoder = VorbisDecoder::Open(ReadFile(c.name), nullptr);
    ASSERT_TRUE(decoder);
    Mixer mixer;
    uint32_t ch =
        mixer.PlayDecoder(std::move(decoder), SoundKind::kStream, 100, false);
    // Five seconds is longer than either file lasts, so each must have stopped within its expected
    // range.
    Pull(mixer, 5.0);
    EXPECT_FALSE(mixer.IsPlaying(ch));
    EXPECT_GE(mixer.GetPos(ch), c.min_pos);
    EXPECT_LE(mixer.GetPos(ch), c.max_pos);
    // Looping a damaged stream repeats its good part.
    ASSERT_TRUE(mixer.Restart(ch, 100, true));
    Pull(mixer, 5.0);
    EXPECT_TRUE(mixer.IsPlaying(ch));
  }
  // Empty bytes make Open return null instead of a decoder.
  EXPECT_EQ(VorbisDecoder::Open(ReadFile("missing.ogg"), nullptr), nullptr);
}

TEST(PcmSound, DecodesWaveAndVorbisAndRefusesDamagedFiles) {
  auto wav = ReadFile("tone_stereo_22k.wav");
  std::string error;
  auto sound = PcmSound::Decode(wav->data(), wav->size(), &error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->Rate(), 22050);
  EXPECT_EQ(sound->Channels(), 2);
  // 11025 frames at 22050 Hz are half a second.
  EXPECT_EQ(sound->Frames(), 11025);

  auto ogg = ReadFile("tone_1s.ogg");
  sound = PcmSound::Decode(ogg->data(), ogg->size(), &error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->Frames(), 44100);

  // A WAVE cut inside its samples keeps what it has.
  sound = PcmSound::Decode(wav->data(), 44 + 400, &error);
  ASSERT_TRUE(sound) << error;
  // 44 header bytes plus 400 bytes of samples. 100 frames means 4 bytes per frame, that is two
  // 16-bit channels.
  EXPECT_EQ(sound->Frames(), 100);

  // The cases are empty input, a RIFF header with no chunks, a WAVE cut inside its header, an Ogg
  // capture pattern with no page, and a MIDI header. Each must fail with a message.
  const std::vector<std::vector<uint8_t>> broken = {
      {},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
      std::vector<uint8_t>(wav->begin(), wav->begin() + 30),
      {'O', 'g', 'g', 'S', 1, 2, 3},
      {'M', 'T', 'h', 'd', 0, 0, 0, 6},
  };
  for (const auto& bytes : broken) {
    error.clear();
    EXPECT_EQ(PcmSound::Decode(bytes.data(), bytes.size(), &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// A stream's length is the claim of its last page; a page that claims far
// more samples than the file can hold must not reserve memory for them.
TEST(PcmSound, LastPageClaimingHugeLengthDecodesWhatTheFileHolds) {
  const SoundBytes original = ReadFile("noise_corrupt.ogg");
  std::vector<uint8_t> bytes = *original;
  const std::string file(bytes.begin(), bytes.end());
  // The last Ogg page starts at the last "OggS" capture pattern.
  const size_t last = file.rfind("OggS");
  ASSERT_NE(last, std::string::npos);
  uint8_t* header = bytes.data() + last;
  // Byte 26 of an Ogg page header is its segment count. The header is 27 bytes plus that many
  // lacing values, and the body length is their sum.
  const long header_len = 27 + header[26];
  long body_len = 0;
  for (int i = 0; i < header[26]; ++i) body_len += header[27 + i];
  // Confirms the page is the file's last by checking that it ends exactly at the end of the file.
  ASSERT_EQ(last + header_len + body_len, bytes.size());
  for (int i = 0; i < 8; ++i)  // granule position 1e15, little-endian
    header[6 + i] = static_cast<uint8_t>(1000000000000000LL >> (8 * i));
  ogg_page page{header, header_len, header + header_len, body_len};
  // The page CRC covers header and body, so it must be recomputed after the edit. Without that,
  // the page would be refused as corrupt instead of read with its huge claim.
  ogg_page_checksum_set(&page);
  auto decoder = VorbisDecoder::Open(
      std::make_shared<const std::vector<uint8_t>>(bytes), nullptr);
  ASSERT_TRUE(decoder);
  ASSERT_GT(decoder->LengthFrames(), 1000000000000LL);

  std::string error;
  auto expected = PcmSound::Decode(original->data(), original->size(), &error);
  ASSERT_TRUE(expected) << error;
  auto sound = PcmSound::Decode(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(sound) << error;
  // The same samples; only the last packet is no longer cut to the claim.
  EXPECT_GE(sound->Frames(), expected->Frames());
  // Up to 4096 extra frames are allowed for the last packet, which is now decoded in full.
  EXPECT_LE(sound->Frames(), expected->Frames() + 4096);
}

}  // namespace
}  // namespace platform
