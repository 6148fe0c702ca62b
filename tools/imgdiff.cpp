// Compares two pictures pixel by pixel: the end-to-end tests check their
// screenshots against reference pictures with it.
//
//   imgdiff ACTUAL EXPECTED [--tolerance N] [--max-share F] [--diff OUT.png]
//
// A pixel differs when one of its channels (red, green, blue, alpha; a
// picture without alpha is opaque) differs by more than N (0 to 255,
// default 0). The pictures match when at most the share F (0 to 1, default
// 0) of their pixels differ. One line tells how many pixels differ, where,
// and the largest channel difference; when they do not match, OUT (if
// given) shows the expected picture dimmed with the differing pixels red.
// Exit status: 0 they match, 1 they do not, 2 a picture cannot be read or
// the sizes differ.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr,
                                                       stbi_image_free};
};

bool Load(const char* path, Picture* picture) {
  int channels = 0;
  picture->rgba.reset(
      stbi_load(path, &picture->width, &picture->height, &channels, 4));
  if (picture->rgba) return true;
  std::fprintf(stderr, "imgdiff: can't read %s: %s\n", path,
               stbi_failure_reason());
  return false;
}

bool ParseNumber(const char* text, double min, double max, double* value) {
  char* end = nullptr;
  errno = 0;
  *value = std::strtod(text, &end);
  return errno == 0 && end != text && *end == '\0' && *value >= min &&
         *value <= max;
}

int Usage() {
  std::fprintf(stderr,
               "usage: imgdiff ACTUAL EXPECTED [--tolerance 0..255] "
               "[--max-share 0..1] [--diff OUT.png]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  double tolerance = 0, max_share = 0;
  std::string diff_path;
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    if (option == "--tolerance") {
      if (!ParseNumber(argv[i + 1], 0, 255, &tolerance)) return Usage();
    } else if (option == "--max-share") {
      if (!ParseNumber(argv[i + 1], 0, 1, &max_share)) return Usage();
    } else if (option == "--diff") {
      diff_path = argv[i + 1];
    } else {
      return Usage();
    }
  }

  Picture actual, expected;
  if (!Load(argv[1], &actual) || !Load(argv[2], &expected)) return 2;
  if (actual.width != expected.width || actual.height != expected.height) {
    std::printf("sizes differ: %d x %d, expected %d x %d\n", actual.width,
                actual.height, expected.width, expected.height);
    return 2;
  }

  const int width = expected.width, height = expected.height;
  const long total = static_cast<long>(width) * height;
  const unsigned char* a = actual.rgba.get();
  const unsigned char* e = expected.rgba.get();
  std::string marked(static_cast<size_t>(total) * 4, '\0');
  long differing = 0;
  int max_difference = 0;
  int left = width, top = height, right = -1, bottom = -1;
  for (long p = 0; p < total; ++p) {
    int worst = 0;
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(a[p * 4 + c] - e[p * 4 + c]));
    max_difference = std::max(max_difference, worst);
    unsigned char* out = reinterpret_cast<unsigned char*>(&marked[p * 4]);
    if (worst > tolerance) {
      ++differing;
      const int x = static_cast<int>(p % width),
                y = static_cast<int>(p / width);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      out[0] = 255;
      out[1] = out[2] = 0;
    } else {
      const int grey = (e[p * 4] + e[p * 4 + 1] + e[p * 4 + 2]) / 9;
      out[0] = out[1] = out[2] = static_cast<unsigned char>(grey);
    }
    out[3] = 255;
  }

  const bool match = differing <= max_share * total;
  std::printf("%ld of %ld pixels differ by more than %g", differing, total,
              tolerance);
  if (differing > 0)
    std::printf(" (in %d,%d - %d,%d)", left, top, right, bottom);
  std::printf(", max channel difference %d: %s\n", max_difference,
              match ? "match" : "NO MATCH");
  if (!match && !diff_path.empty() &&
      !stbi_write_png(diff_path.c_str(), width, height, 4, marked.data(),
                      width * 4)) {
    std::fprintf(stderr, "imgdiff: can't write %s\n", diff_path.c_str());
  }
  return match ? 0 : 1;
}
