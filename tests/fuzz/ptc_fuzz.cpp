// Fuzz harness of the particle file reader and the text description reader:
// whatever the input, reading never crashes, hangs or allocates beyond the
// bounds, and what reads runs through the simulation and reads back the
// same. In the normal build a test replays the demo's files and
// deterministic mutations of them through the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "particles/particle_library.h"
#include "particles/ptc_file.h"
#include "particles/ptc_text.h"

namespace {

// Reports the broken promise before stopping, for the fuzzer's log.
#define CHECK_PROMISE(condition)                                          \
  do {                                                                    \
    if (!(condition)) {                                                   \
      std::fprintf(stderr, "ptc_fuzz: broken promise: %s\n", #condition); \
      std::abort();                                                       \
    }                                                                     \
  } while (0)

// Runs every emitter a little, without an engine.
void Simulate(const std::string& bytes) {
  ParticleLibrary library(nullptr);
  const int file = library.OpenData(bytes.data(), bytes.size(), "fuzz", "");
  CHECK_PROMISE(file != 0);
  for (const std::string& path : library.EmitterPaths(file)) {
    auto emitter = library.LoadEmitter(file, path);
    CHECK_PROMISE(emitter != nullptr);
    // Running far ahead is allowed but slow; the fuzzer needs speed.
    if (emitter->GetFirstIntervalStart() > 1000) continue;
    emitter->SetLoop(true);
    emitter->Start();
    for (int i = 0; i < 3; ++i) {
      emitter->Advance(40);
      emitter->SetPosition(static_cast<float>(i * 10), 5);
      CHECK_PROMISE(emitter->Draw(nullptr) == emitter->GetParticleCount());
    }
    emitter->Interrupt();
    emitter->Advance(100);
  }
}

// A description that reads must survive both round trips unchanged.
void RoundTrip(const ParticleFileDesc& desc) {
  const std::string bytes = PtcFile::Encode(desc);
  ParticleFileDesc from_file;
  CHECK_PROMISE(
      PtcFile::Decode(bytes.data(), bytes.size(), &from_file, nullptr));
  CHECK_PROMISE(PtcFile::Encode(from_file) == bytes);
  const std::string text = PtcText::Format(desc);
  ParticleFileDesc from_text;
  CHECK_PROMISE(PtcText::Parse(text, &from_text, nullptr));
  CHECK_PROMISE(PtcText::Format(from_text) == text);
  Simulate(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParticleFileDesc desc;
  std::string error;
  if (PtcFile::Decode(data, size, &desc, &error)) RoundTrip(desc);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (PtcText::Parse(text, &desc, &error)) RoundTrip(desc);
  return 0;
}

#if !defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) && \
    __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()),
                         input.size());
}

TEST(PtcFuzz, ReplaysTheDemoFilesAndTheirMutations) {
  std::vector<std::string> seeds;
  for (const char* name : {"sparks", "glow_trail", "dust_loop"}) {
    seeds.push_back(ReadFile(std::string(SOURCE_DIR) + "/assets/particles/" +
                             name + ".ptc"));
    seeds.push_back(ReadFile(std::string(SOURCE_DIR) + "/tools/particles/" +
                             name + ".txt"));
  }
  uint32_t random = 12345;
  auto next = [&random] {
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random;
  };
  for (const std::string& seed : seeds) {
    ASSERT_FALSE(seed.empty());
    Feed(seed);
    for (int i = 0; i < 300; ++i) {
      std::string input = seed;
      for (int flips = 1 + next() % 4; flips > 0; --flips) {
        const size_t at = next() % input.size();
        switch (next() % 4) {
          case 0:
            input[at] = static_cast<char>(next());
            break;
          case 1:
            input.erase(at, 1 + next() % 8);
            break;
          case 2:
            input.insert(at, 1, static_cast<char>(next()));
            break;
          default:
            input.resize(at);
        }
        if (input.empty()) break;
      }
      Feed(input);
    }
  }
}

}  // namespace
#endif
