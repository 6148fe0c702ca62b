// Runs a fuzz harness without a fuzzer: every file named on the command line
// (folders are walked), then truncations and bit flips of each, go through
// the harness's entry once. The normal and sanitizer builds run every
// harness this way over its seeds and the regression inputs of past finds,
// so a harness always builds and its promises hold on known inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Inputs above this size are cut: the replay stays quick.
constexpr size_t kMaxInput = 1 << 20;

void Feed(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()),
                         bytes.size());
}

// The file whole, then a few cuts and flipped bytes, deterministically.
int Replay(std::string bytes) {
  if (bytes.size() > kMaxInput) bytes.resize(kMaxInput);
  int runs = 0;
  Feed(bytes), ++runs;
  for (size_t cut : {bytes.size() / 2, bytes.size() * 9 / 10,
                     bytes.size() > 0 ? bytes.size() - 1 : 0})
    Feed(bytes.substr(0, cut)), ++runs;
  for (int flip = 0; flip < 16 && !bytes.empty(); ++flip) {
    std::string changed = bytes;
    const size_t at = (static_cast<size_t>(flip) * 7919u + 13u) % bytes.size();
    changed[at] = static_cast<char>(changed[at] ^ (1 << (flip % 8)));
    Feed(changed), ++runs;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  Feed(std::string()), ++runs;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_directory(argv[i], error)) {
      for (const auto& entry :
           std::filesystem::recursive_directory_iterator(argv[i], error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(argv[i], error)) {
      files.push_back(argv[i]);
    }
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      runs += Replay(std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  std::printf("%d inputs replayed\n", runs);
  return 0;
}
