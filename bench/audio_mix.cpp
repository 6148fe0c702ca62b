// Mixing cost: 32 playing channels (8 Ogg Vorbis streams decoding while
// they play, 24 effects) with varied pitch and pan, for 60 s of audio, in
// device-sized blocks. Prints the time spent as a share of real time.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/mixer.h"
#include "audio/vorbis_decoder.h"

using platform::Mixer;

namespace {

platform::SoundBytes Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_shared<const std::vector<uint8_t>>(
      std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main() {
  const char* streams[] = {"assets/audio/music/calm.ogg",
                           "assets/audio/music/tense.ogg",
                           "assets/audio/ambient/rain.ogg"};
  const char* effects[] = {
      "assets/audio/sound/door.wav", "assets/audio/sound/pickup.wav",
      "assets/audio/sound/wrong.wav", "assets/audio/ambient/creak.ogg"};
  Mixer mixer;
  for (int i = 0; i < 8; ++i) {
    auto decoder = platform::VorbisDecoder::Open(Read(streams[i % 3]), nullptr);
    if (!decoder) {
      std::fprintf(stderr, "run from the repository root (missing %s)\n",
                   streams[i % 3]);
      return 1;
    }
    uint32_t channel = mixer.PlayDecoder(
        std::move(decoder), platform::SoundKind::kStream, 60, true);
    mixer.SetPitch(channel, 0.8f + 0.05f * static_cast<float>(i));
  }
  for (int i = 0; i < 24; ++i) {
    auto bytes = Read(effects[i % 4]);
    auto sound =
        platform::PcmSound::Decode(bytes->data(), bytes->size(), nullptr);
    if (!sound) return 1;
    mixer.Play(sound, 40 + i * 2, -90 + i * 8, 0.5f + 0.06f * i, true);
  }
  if (mixer.ChannelCount() != 32) return 1;

  constexpr int kBlock = 1024;
  constexpr double kSeconds = 60.0;
  const int blocks = static_cast<int>(kSeconds * Mixer::kDefaultRate / kBlock);
  std::vector<float> out(kBlock * 2);
  double checksum = 0;
  auto start = std::chrono::steady_clock::now();
  std::clock_t cpu_start = std::clock();
  for (int b = 0; b < blocks; ++b) {
    // A slide now and then, as the game does.
    if (b % 200 == 0) mixer.SlideTo(1 + b / 200 % 32, 0.5f, 70, 0, -1.0f);
    mixer.Mix(out.data(), kBlock);
    checksum += out[b % (kBlock * 2)];
  }
  double spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  double audio = static_cast<double>(blocks) * kBlock / Mixer::kDefaultRate;
  std::printf("channels: 32 (8 streams, 24 effects)\n");
  std::printf("audio mixed: %.1f s\n", audio);
  std::printf("mixing time: %.3f s wall, %.3f s processor\n", spent, cpu);
  // Processor time, so that other programs on a busy machine do not count.
  std::printf("share of real time: %.2f%% of one core (target < 2%%)\n",
              100.0 * cpu / audio);
  std::printf("checksum: %.3f\n", checksum);
  return 0;
}
